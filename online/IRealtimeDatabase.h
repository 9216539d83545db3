#pragma once
// What the database connector needs from the Firebase Realtime Database: raw JSON values by path
// ("users/<user id>"). Requests go out as the signed-in player; callbacks run on the frame loop,
// exactly once, never inside the starting call.
#include <functional>
#include <optional>
#include <string>

#include "online/CloudTasks.h"

namespace bramblewick {

class IRealtimeDatabase {
public:
    // The node's raw JSON text; none when the node does not exist.
    using ReadCompletion = std::function<void(const TaskResult<std::optional<std::string>>&)>;
    using Completion = std::function<void(const TaskOutcome&)>;

    virtual ~IRealtimeDatabase() = default;

    virtual void GetValue(const std::string& path, ReadCompletion onCompleted) = 0;
    virtual void SetRawJsonValue(const std::string& path, std::string json, Completion onCompleted) = 0;
    virtual void RemoveValue(const std::string& path, Completion onCompleted) = 0;
};

}  // namespace bramblewick
