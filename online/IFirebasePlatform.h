#pragma once
// The cloud services as one platform: the dependency check that says whether they can be used at
// all, and then the Authentication, Storage and Database instances. Update runs once per frame from
// OnlineServices.Update and is where every completion of these services is handed over.
#include <functional>

#include "online/ICloudStorage.h"
#include "online/IFirebaseAuth.h"
#include "online/IRealtimeDatabase.h"

namespace bramblewick {

enum class DependencyStatus { Available, Unavailable };

class IFirebasePlatform {
public:
    using DependencyCompletion = std::function<void(DependencyStatus)>;

    virtual ~IFirebasePlatform() = default;

    // Completes once the services are ready, which includes restoring a player remembered from an
    // earlier run (or finding that this cannot be done now). Unavailable means the cloud cannot be
    // used in this run at all, for example because no cloud project is configured. May throw when
    // it cannot be started.
    virtual void CheckAndFixDependencies(DependencyCompletion onCompleted) = 0;

    // Valid once the check reported Available; nullptr before, and for services not configured.
    virtual IFirebaseAuth* GetAuth() = 0;
    virtual ICloudStorage* GetStorage() = 0;
    virtual IRealtimeDatabase* GetDatabase() = 0;

    // Frame loop: hands over finished calls.
    virtual void Update() = 0;
};

}  // namespace bramblewick
