#pragma once
// The soundtrack popup: one row per playlist track; tapping a row plays that track, tapping the
// playing one again stops it. The playlist rests while the list is open.
#include <cstddef>
#include <string>
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/popups/IUiSound.h"
#include "ui/popups/UISwitcher.h"

namespace bramblewick {

class UiScrollView;

class UIOstTrack : public Component {
public:
    void SetMusicClip(const IUiSound::Track& clip, std::size_t playlistIndex) {
        _musicClip = clip;
        _playlistIndex = playlistIndex;
    }
    const IUiSound::Track& GetMusicClip() const { return _musicClip; }
    std::size_t GetPlaylistIndex() const { return _playlistIndex; }
    UISwitcher* GetSwitcher() const { return _switcherButton.Get(); }

    Ref<UISwitcher> _switcherButton;
    Ref<Text> _musicNameDisabledText;
    Ref<Text> _musicNameEnabledText;

protected:
    void Start() override;

private:
    IUiSound::Track _musicClip;
    std::size_t _playlistIndex = 0;
};

class UIOst : public IUiPopupContainer {
public:
    static constexpr const char* TRACK_PREFAB_PATH = "Prefabs/UI/MainMenu/UIPlaylistTrack";

    void OnMusicTrackSelected(UISwitcher& button);
    void Hide() override;

    Ref<GameObject> _playlistScrollerContent;
    Ref<UiScrollView> _scrollView;
    Ref<UISwitcherGroup> _switcherGroup;
    float _marginY = 100.0f;
    float _initMargin = 40.0f;

protected:
    void Start() override;
    void Update() override;

private:
    // The rows share one font size, the largest at which every name fits its row, so that the
    // list reads evenly rather than with each row at its own size.
    bool ShareRowFontSize();

    bool init = false;
    bool _rowFontShared = false;
};

}  // namespace bramblewick
