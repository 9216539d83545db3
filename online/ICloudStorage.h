#pragma once
// What the storage connector needs from Cloud Storage for Firebase: whole objects by name.
// Requests go out as the signed-in player. Callbacks run on the frame loop (inside
// IFirebasePlatform::Update), exactly once, never inside the starting call. Failures carry a
// StorageException with the client library's storage error numbers as the first inner error: a
// missing object is -13010, an object over the size limit -13032.
#include <cstddef>
#include <functional>
#include <string>

#include "online/CloudTasks.h"

namespace bramblewick {

class ICloudStorage {
public:
    using DownloadCompletion = std::function<void(const TaskResult<std::string>&)>;
    using Completion = std::function<void(const TaskOutcome&)>;

    virtual ~ICloudStorage() = default;

    // The object's bytes; fails with -13032 as soon as it turns out larger than maxBytes.
    virtual void GetBytes(const std::string& objectName, std::size_t maxBytes, DownloadCompletion onCompleted) = 0;
    // Replaces the object with exactly these bytes.
    virtual void PutBytes(const std::string& objectName, std::string bytes, Completion onCompleted) = 0;
    virtual void Delete(const std::string& objectName, Completion onCompleted) = 0;
};

}  // namespace bramblewick
