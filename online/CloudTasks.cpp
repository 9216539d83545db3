/*
 * Builds the error aggregate of a failed call and flattens it into one text for the log.
 */
#include "online/CloudTasks.h"

namespace bramblewick {

const std::string& TaskError::Message() const {
    // Each alternative of the variant has a _message, which lets one generic lambda serve them; a
    // new alternative needs one too.
    return std::visit([](const auto& error) -> const std::string& { return error._message; }, _error);
}

std::shared_ptr<const AggregateException> AggregateException::Of(TaskError::Error error) {
    auto aggregate = std::make_shared<AggregateException>();
    aggregate->_innerExceptions.push_back(std::make_shared<const TaskError>(TaskError{std::move(error), nullptr}));
    return aggregate;
}

std::string AggregateException::Message() const {
    std::string text;
    for (const auto& inner : _innerExceptions) {
        // Follows each error down to its cause: "upload" wrapping "network" gives "upload /
        // network".
        for (const TaskError* error = inner.get(); error != nullptr; error = error->_innerException.get()) {
            if (!text.empty()) text += " / ";
            text += error->Message();
        }
    }
    return text.empty() ? std::string("(no message)") : text;
}

}  // namespace bramblewick
