/*
 * Flips a switcher on each button click and lets a group turn that into a choice among several.
 * UISwitcher::OnClick changes the state, updates the visuals and calls the single action slot,
 * which Bind fills with the group's OnClick. SetEnabled does not call the action, so the group can
 * correct its members without starting another round.
 */
#include "ui/popups/UISwitcher.h"

#include "platform/engine/Button.h"
#include "platform/engine/Graphic.h"

namespace bramblewick {

void UISwitcher::Awake() {
    if (auto* button = GetGameObject().GetComponent<Button>()) {
        Ref<UISwitcher> self(this);
        button->OnClick().AddListener([self] {
            if (UISwitcher* s = self.Get()) s->OnClick();
        });
    }
}

void UISwitcher::OnClick() {
    _enabled = !_enabled;
    RefreshVisuals();
    if (_onClick) _onClick(*this);
}

void UISwitcher::SetEnabled(bool enabled) {
    _enabled = enabled;
    RefreshVisuals();
}

void UISwitcher::RefreshVisuals() {
    if (_enabledVisual) _enabledVisual->SetActive(_enabled);
    if (_disabledVisual) _disabledVisual->SetActive(!_enabled);
}

void UISwitcherGroup::Awake() {
    for (const auto& ref : _switcherGroup) {
        if (UISwitcher* s = ref.Get()) Bind(*s);
    }
}

void UISwitcherGroup::Bind(UISwitcher& switcher) {
    Ref<UISwitcherGroup> self(this);
    switcher.SetOnClickAction([self](UISwitcher& clicked) {
        if (UISwitcherGroup* g = self.Get()) g->OnClick(clicked);
    });
}

void UISwitcherGroup::AddSwitcher(UISwitcher* switcher) {
    if (switcher == nullptr) return;
    _switcherGroup.emplace_back(switcher);
    Bind(*switcher);
}

void UISwitcherGroup::OnClick(UISwitcher& clicked) {
    for (const auto& ref : _switcherGroup) {
        UISwitcher* s = ref.Get();
        if (s != nullptr && s != &clicked) s->SetEnabled(false);
    }
    // The clicked switcher has already flipped, so a tap on the selected one has just turned it
    // off; this turns it back on.
    if (!_allowNoneSelection) clicked.SetEnabled(true);
    if (_onOptionChanged) _onOptionChanged(clicked);
}

// An index outside the list, such as -1, switches every live member off. _onOptionChanged is not
// called.
void UISwitcherGroup::SwitchOptionByIndex(int index) {
    for (std::size_t i = 0; i < _switcherGroup.size(); ++i) {
        if (UISwitcher* s = _switcherGroup[i].Get()) s->SetEnabled(static_cast<int>(i) == index);
    }
}

// Returns 0 both for the first switcher and when none is on.
int UISwitcherGroup::GetIndexSelected() const {
    for (std::size_t i = 0; i < _switcherGroup.size(); ++i) {
        const UISwitcher* s = _switcherGroup[i].Get();
        if (s != nullptr && s->IsEnabled()) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace bramblewick
