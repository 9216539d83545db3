/*
 * Turns a direct call, the start, the destruction or a broadcast message into a one-shot effect
 * played by the SoundManager. The listener that Awake adds for a named message is taken off in
 * OnDestroy.
 */
#include "services/sound/SoundComponent.h"

#include "base/Callback.h"
#include "base/Messenger.h"
#include "services/ComponentSingleton.h"
#include "services/sound/SoundManager.h"

namespace bramblewick {

void SoundComponent::PlaySound() { PlaySoundAudioClip(_audioClip); }

void SoundComponent::PlaySoundAudioClip(const AudioClipPtr& clip) {
    // Without a manager the request is dropped silently.
    if (SoundManager* manager = ComponentSingleton<SoundManager>::Get()) manager->PlayFX(clip, false);
}

void SoundComponent::Awake() {
    if (!_playOnEvent.empty()) Messenger::AddListener(_playOnEvent, Callback<>::Make<&SoundComponent::PlaySound>(this));
}

void SoundComponent::Start() {
    if (_playOnStart) PlaySound();
}

void SoundComponent::OnDestroy() {
    if (_playOnDestroy) PlaySound();
    // The bus may have been cleared since (a scene reset); there is nothing left to remove then.
    if (!_playOnEvent.empty() && Messenger::HasEntry(_playOnEvent)) {
        try {
            // Removal looks under the current _playOnEvent, so that field must keep its value from
            // Awake onwards.
            Messenger::RemoveListener(_playOnEvent, Callback<>::Make<&SoundComponent::PlaySound>(this));
        } catch (const Messenger::ListenerException&) {
        }
    }
}

}  // namespace bramblewick
