#pragma once
// What the screens need from the application frame, plugged in by the composition root: the game
// canvas, the scene changes of the main menu, quitting, the account state and the sound. Each hook
// may be left empty; the screens then skip the call (a test plugs in only what it checks).
#include <functional>

namespace bramblewick {

class GameObject;
class IUiSound;

struct UiServices {
    // The object of the game canvas that popups are spawned under.
    std::function<GameObject*()> getGameCanvas;
    // The main menu's start button: go to the game scene.
    std::function<void()> startGame;
    // The HUD's home button: back to the main menu scene.
    std::function<void()> goToMainMenu;
    // The main menu's exit button: save, then quit.
    std::function<void()> exitGame;
    std::function<bool()> isAuthenticated;
    // Registers the popup manager with the scene manager; the frame calls the listener whenever a
    // scene is unloaded.
    std::function<void(std::function<void()>)> registerSceneListener;
    // Lifts the cloud save's hold-back so the next local save is uploaded at once (after a
    // purchase, a level-up, a learned skill).
    std::function<void()> allowUpload;
    IUiSound* sound = nullptr;  // not owned

    static UiServices& Get();
    // Back to all-empty (tests).
    static void Reset();
};

}  // namespace bramblewick
