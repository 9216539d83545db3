#pragma once
// The developer tools' hooks. The tools themselves are made only in debug builds (through
// Utils::SpawnIfDebug); what the rest of the game can call stays harmless in the shipped build.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

// Actions behind the command console's buttons.
class MobileCommands {
public:
    static void GoToGameScene();
    static void GoToMainScene();
    static void DisplayConsole() {}
    static void Test(KeyCode /*keycode*/) {}
    static void DisplayCommands(const std::string& /*keyCodeString*/) {}
};

// Shows or hides a performance overlay: on its key, or on the message "SwitchPermance".
class MemoryDisplayer : public Component {
public:

    void SwitchVisibility();

    Ref<GameObject> _displayer;
    KeyCode _toggleKeyCode = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _listening = false;
};

// Cheat panel pages; without behaviour in the shipped build.
class CheatPanel : public Component {};
class CheatPanelAIP : public CheatPanel {};
class CheatPanelElements : public CheatPanel {};
class CheatPanelOnline : public CheatPanel {};
class CheatPanelSystem : public CheatPanel {};
class CheatPanelUI : public CheatPanel {};

struct CheatPanelConfig {
    KeyCode _toggleKeyCode = 0;
    CheatPanel* _cheatPanelsBehavior = nullptr;
};

class CheatPanelController : public Component {
public:
    std::vector<CheatPanelConfig> _cheatPanels;
    Ref<GameObject> _background;
};

}  // namespace bramblewick
