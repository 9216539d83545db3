#pragma once
// The sound operations the screens ask for, carried out by the sound manager of the game-systems
// object. The screens know only the interface, so they run silently in tests.
#include "ui/popups/IUiSound.h"

namespace bramblewick {

class UiSoundBridge final : public IUiSound {
public:
    static constexpr const char* CLICK_SOUND = "button_click";

    std::vector<Track> GetPlaylist() const override;
    void StopMusic() override;
    void PlayPlaylistTrack(std::size_t index, float volume) override;
    void PlayMainMenuMusic() override;
    void SetPlaylistEnabled(bool enabled) override;
    void PlayClickSound() override;
};

}  // namespace bramblewick
