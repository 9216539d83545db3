/*
 * Declares a switcher and its group, linked by callbacks: a switcher reports a click to its
 * ClickAction, and a group that has taken that slot reports the settled choice through
 * OptionChanged.
 */
#pragma once
// A two-state button with one visual per state, a group of them of which one is selected, and
// the language a language switcher stands for.
#include <cstdint>
#include <functional>
#include <vector>
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class UISwitcher : public Component {
public:
    using ClickAction = std::function<void(UISwitcher&)>;

    void OnClick();
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return _enabled; }
    // Holds one action: setting another replaces it, so a switcher that joins a group loses its
    // own.
    void SetOnClickAction(ClickAction onClick) { _onClick = std::move(onClick); }
    void RefreshVisuals();

    Ref<GameObject> _enabledVisual;
    Ref<GameObject> _disabledVisual;

protected:
    void Awake() override;
    void Start() override { RefreshVisuals(); }

private:
    bool _enabled = false;
    ClickAction _onClick;
};

class UISwitcherGroup : public Component {
public:
    using OptionChanged = std::function<void(UISwitcher&)>;

    void AddSwitcher(UISwitcher* switcher);
    void SwitchOptionByIndex(int index);
    int GetIndexSelected() const;
    // Called after the group has settled a click, also when the selected switcher is tapped again.
    void SetOnOptionChanged(OptionChanged onOptionChanged) { _onOptionChanged = std::move(onOptionChanged); }
    void OnClick(UISwitcher& clicked);
    const std::vector<Ref<UISwitcher>>& GetSwitchers() const { return _switcherGroup; }

    // The position is the index SwitchOptionByIndex and GetIndexSelected use; destroyed entries
    // keep their slot.
    std::vector<Ref<UISwitcher>> _switcherGroup;
    // When true, tapping the selected switcher leaves none selected.
    bool _allowNoneSelection = false;

protected:
    void Awake() override;

private:
    void Bind(UISwitcher& switcher);
    OptionChanged _onOptionChanged;
};

class UISwitcherLanguage : public Component {
public:
    int32_t _language = 0;
};

}  // namespace bramblewick
