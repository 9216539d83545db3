#include "platform/store/IStore.h"

namespace bramblewick {

void NoStore::InitiatePurchase(const std::string&) { ++_refusals; }

void NoStore::Update() {
    // A refusal asked for while these are told waits for the next frame.
    const int refusals = _refusals;
    _refusals = 0;
    for (int i = 0; i < refusals; ++i) {
        if (_listener != nullptr) _listener->OnStorePurchaseFailed(std::nullopt, PurchaseFailureReason::PurchasingUnavailable);
    }
}

}  // namespace bramblewick
