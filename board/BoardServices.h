#pragma once
// Small services the board reaches without knowing the screens that own them: the progress flags
// of the save (tutorial done, game finished), popups opened on top, and the sound manager.
#include <memory>
#include <string>

namespace bramblewick {

class DataMap;
class GameCore;
class UIPopup;

namespace board_services {

// The gameplay core, or none (no game running).
GameCore* Core();
// The save's flags; false while no save is loaded.
bool HasFinishedTutorial();
bool HasFinishedGame();
// Marks the game finished and saves at once.
void FinishGame();
// Opens a popup on top of everything; a screen whose template is not in the game is named on
// stderr instead (nothing is opened, none is returned).
UIPopup* DisplayOnTop(const std::string& prefabName, std::shared_ptr<DataMap> dataMap);
// The localized text of a key; the key itself while no texts are loaded.
std::string Localize(const std::string& key);
// Lifts the cloud upload hold-back, when the frame has plugged it in.
void AllowUpload();

}  // namespace board_services
}  // namespace bramblewick
