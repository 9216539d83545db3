#pragma once
// Plays one clip at a time through the mixer: volume (0..1), pitch (playback rate), loop, the
// play position in seconds, and whether it is playing. Play starts from the current position
// (0 after Stop or once a clip has played out); Pause keeps the position. Disabling the
// component stops it.
#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Mixer.h"

namespace bramblewick {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClipPtr& GetClip() const { return _clip; }
    // A new clip starts at its beginning.
    void SetClip(AudioClipPtr clip);
    float GetVolume() const { return _state.volume; }
    void SetVolume(float volume);
    float GetPitch() const { return _state.pitch; }
    void SetPitch(float pitch);
    bool GetLoop() const { return _state.loop; }
    void SetLoop(bool loop);
    float GetTime() const;
    void SetTime(float seconds);
    bool IsPlaying() const;

    void Play();
    void Stop();
    void Pause();
    void UnPause();

protected:
    void Awake() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

private:
    template <class Fn>
    void Change(Fn&& edit);

    AudioClipPtr _clip;
    VoiceState _state;  // settings kept here too, so reads of them need no lock
    Mixer* _mixer = nullptr;
    Mixer::VoiceId _voice = 0;
};

}  // namespace bramblewick
