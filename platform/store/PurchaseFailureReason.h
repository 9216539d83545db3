#pragma once
// Why a purchase did not complete, numbered as app stores number them.
#include <cstdint>

namespace bramblewick {

enum class PurchaseFailureReason : int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// The enumerator's name, "Unknown" for a value outside the list.
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

}  // namespace bramblewick
