/*
 * Ties a component to its world: the engine is reached through the owning object, and changes of
 * the enabled flag are passed on.
 */
#include "platform/engine/Component.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace bramblewick {

Engine& Component::GetEngine() const {
    if (!_gameObject || !_gameObject->GetWorld()) {
        throw std::logic_error("component is not in the world yet");
    }
    return _gameObject->GetWorld()->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again ends here, so the world is not asked to refresh.
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject && _gameObject->GetWorld()) _gameObject->GetWorld()->RefreshEnabled(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->ActiveInHierarchy();
}

}  // namespace bramblewick
