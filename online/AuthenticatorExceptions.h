#pragma once
// Digs the typed error the screens choose their texts by out of a failed call.
#include <optional>

#include "online/CloudTasks.h"

namespace bramblewick {

class AuthenticatorExceptions {
public:
    // The Firebase error of the first inner error: that error itself, or the one it wraps.
    static std::optional<FirebaseException> GetException(const AggregateException* failure);
    static std::optional<StorageException> GetStorageException(const AggregateException* failure);
    static std::optional<GoogleSignInException> GetGoogleSignInException(const AggregateException* failure);
};

}  // namespace bramblewick
