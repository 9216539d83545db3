/*
 * Builds the soundtrack list from the sound service's playlist and plays the track whose row is
 * switched on. Start stops the music, suspends the playlist, creates the rows and connects the
 * switch group to OnMusicTrackSelected. Update then does what depends on finished rows: the common
 * font size and the first scroll position. Hide starts the menu music and enables the playlist
 * again.
 */
#include "ui/screens/menus/UIOst.h"

#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

#include <algorithm>
#include <vector>
#include "ui/popups/UiScrollView.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {

// The label is composed once from the clip, so SetMusicClip has to come first; UIOst::Start calls
// it straight after creating the row.
void UIOstTrack::Start() {
    const std::string label = _musicClip._name + " - " + _musicClip._author;
    if (_musicNameDisabledText) _musicNameDisabledText->SetText(label);
    if (_musicNameEnabledText) _musicNameEnabledText->SetText(label);
}

void UIOst::Start() {
    IUiSound* sound = UiServices::Get().sound;
    if (sound == nullptr) return;
    sound->StopMusic();
    sound->SetPlaylistEnabled(false);
    const std::vector<IUiSound::Track> playlist = sound->GetPlaylist();
    if (_playlistScrollerContent) {
        int rows = 0;
        for (std::size_t i = 0; i < playlist.size(); ++i) {
            // A track without a clip gets no row, but i still counts it. With clips at 0 and 2,
            // the second row stands in place 1 and plays playlist entry 2.
            if (!playlist[i]._hasClip) continue;
            GameObject& row = GetEngine().Instantiate(TRACK_PREFAB_PATH, _playlistScrollerContent.Get());
            auto* track = row.GetComponent<UIOstTrack>();
            if (track != nullptr) {
                track->SetMusicClip(playlist[i], i);
                if (_switcherGroup) _switcherGroup->AddSwitcher(track->GetSwitcher());
            }
            Vector3 position = row.GetLocalPosition();
            // With the default margins the rows move 40, 140 and 240 units down from the
            // template's position.
            position.y -= _initMargin + _marginY * static_cast<float>(rows);
            row.SetLocalPosition(position);
            ++rows;
        }
        if (auto* rect = _playlistScrollerContent->GetComponent<RectTransform>()) {
            rect->SetSize({rect->GetWidth(), _marginY + _marginY * static_cast<float>(playlist.size())});
        }
    }
    if (_switcherGroup) {
        Ref<UIOst> self(this);
        _switcherGroup->SetOnOptionChanged([self](UISwitcher& s) {
            if (UIOst* o = self.Get()) o->OnMusicTrackSelected(s);
        });
    }
}

void UIOst::Update() {
    // Tried again each frame until it reports true.
    if (!_rowFontShared) _rowFontShared = ShareRowFontSize();
    // The content's height is known only after the rows were laid out.
    if (init) return;
    init = true;
    if (_scrollView) _scrollView->ScrollToTop();
}

bool UIOst::ShareRowFontSize() {
    GameObject* content = _playlistScrollerContent.Get();
    // True here means that there is nothing to wait for, which ends the retries.
    if (content == nullptr) return true;
    std::vector<Text*> names;
    for (const UIOstTrack* track : content->GetComponentsInChildren<UIOstTrack>(true)) {
        for (Text* text : {track->_musicNameDisabledText.Get(), track->_musicNameEnabledText.Get()}) {
            if (text == nullptr) continue;
            // A row writes its name when it first becomes active; until then there is nothing to share.
            if (text->GetText().empty()) return false;
            names.push_back(text);
        }
    }
    float shared = 0.0f;
    for (const Text* text : names) {
        const float shown = text->GetShownFontSize();
        // Zero stands for "no size yet"; shown sizes of 24, 18 and 21 end at 18.
        shared = shared == 0.0f ? shown : std::min(shared, shown);
    }
    for (Text* text : names) text->SetFontSize(shared);
    return true;
}

void UIOst::OnMusicTrackSelected(UISwitcher& button) {
    IUiSound* sound = UiServices::Get().sound;
    if (sound == nullptr) return;
    // Stopping first serves both cases: a switched-off row needs nothing more, and a newly chosen
    // one starts from silence.
    sound->StopMusic();
    if (!button.IsEnabled()) return;
    if (auto* track = button.GetGameObject().GetComponentInParent<UIOstTrack>()) {
        sound->PlayPlaylistTrack(track->GetPlaylistIndex(), 1.0f);
    }
}

void UIOst::Hide() {
    // Undoes what Start did to the sound service; without it the playlist would stay disabled
    // after the list closes.
    if (IUiSound* sound = UiServices::Get().sound) {
        sound->PlayMainMenuMusic();
        sound->SetPlaylistEnabled(true);
    }
    OnCloseButtonClick();
}

}  // namespace bramblewick
