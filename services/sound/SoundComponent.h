#pragma once
// Lets any object play its effect on demand, when it first becomes active, when it is destroyed,
// or whenever a named message is broadcast.
#include <string>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"

namespace bramblewick {

class SoundComponent : public Component {
public:
    void PlaySound();
    void PlaySoundAudioClip(const AudioClipPtr& clip);

    // Layout, set by the template.
    AudioClipPtr _audioClip;
    bool _playOnStart = false;
    bool _playOnDestroy = false;
    std::string _playOnEvent;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace bramblewick
