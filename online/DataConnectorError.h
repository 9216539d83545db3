#pragma once
// What went wrong in a cloud or sign-in operation, as far as the game could tell. The screens pick
// the player's text from it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "online/CloudTasks.h"

namespace bramblewick {

struct DataConnectorError {
    enum class MiscError : int32_t {
        None = 0,
        // Refused because the device is offline.
        NoConnection = 1,
        // The e-mail typed to confirm a deletion is not the signed-in account's.
        WrongEmail = 2,
        // The save is larger than the cloud takes: it stays on this device only.
        SaveTooLarge = 3,
        // The account has no e-mail address, and the cloud keeps a player's save under it.
        NoEmail = 4,
    };

    std::shared_ptr<const AggregateException> _exception;
    std::optional<StorageException> _storageException;
    std::optional<FirebaseException> _fireBaseException;
    std::optional<GoogleSignInException> _googleSignInException;
    std::string _appleSignInError;
    MiscError _miscError = MiscError::None;
};

}  // namespace bramblewick
