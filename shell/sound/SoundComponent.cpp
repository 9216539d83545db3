/*
 * Forwards a clip to the sound manager's effect pool as a one-shot; without a manager nothing
 * happens. The message listener is added in Awake and removed in OnDestroy, so `_playOnEvent` must
 * keep its value in between.
 */
#include "shell/sound/SoundComponent.h"

#include "shell/base/Callback.h"
#include "shell/base/Messenger.h"
#include "shell/frame/ComponentSingleton.h"
#include "shell/sound/SoundManager.h"

namespace bramblewick {

void SoundComponent::PlaySound() { PlaySoundAudioClip(_audioClip); }

void SoundComponent::PlaySoundAudioClip(const AudioClipPtr& clip) {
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
        // The entry may exist with other listeners only; a refused removal is ignored so that
        // destruction can go on.
        try {
            Messenger::RemoveListener(_playOnEvent, Callback<>::Make<&SoundComponent::PlaySound>(this));
        } catch (const Messenger::ListenerException&) {
        }
    }
}

}  // namespace bramblewick
