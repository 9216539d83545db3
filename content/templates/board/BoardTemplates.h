#pragma once
// The board of the game scene: the element view template ("Prefabs/Gameplay/NewArenaElement") and
// the world layout of the board (tiles, the arena display with its gameplay controller, clouds
// and the backdrop).
//
// World units: 1 world unit = 100 screen units, and the board's camera shows the world from
// (0, 0) at the bottom-left corner of the screen to (10.8, 19.2) at the top right, so a world
// point (x, y) lands on the screen point (100 x, 100 y).
//
//   Board                 BoardCameraFit (fits the main camera to the mapping above)
//     BoardBackdrop       the forest clearing behind everything
//     Clouds              Cloud_0.. drifting over the top of the board
//     Tiles               Tile_00 .. Tile_35, six by six, Tile_00 top left, in reading order
//       Tile_NN           ArenaTile, Animator ("TileLockDrag")
//         Looks/Moss0, Looks/Moss1, Looks/Locked0, Looks/Locked1, Free, Occupied,
//         ContentPivot (where the element view stands), Collider (BoxCollider2D)
//     ArenaDisplayer      ArenaDisplayer, GameplayController, SoundComponent
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateRegistry.h"

namespace bramblewick {

class GameObject;

namespace board_layout {
inline constexpr float SCREEN_UNITS_PER_WORLD_UNIT = 100.0f;
inline constexpr int COLUMNS = 6;
inline constexpr int ROWS = 6;
inline constexpr int TILE_COUNT = COLUMNS * ROWS;
// Distance between tile centres, in world units: across and down.
inline constexpr float TILE_PITCH_X = 1.76f;
inline constexpr float TILE_PITCH_Y = 1.88f;
inline constexpr const char* ELEMENT_PREFAB = "Prefabs/Gameplay/NewArenaElement";

// "Tile_07" for tile 7.
std::string TileName(int index);
// Centre of tile `index` in world units (also its screen point divided by 100).
Vector3 TileWorldPosition(int index);
Vector2 TileScreenPosition(int index);
}  // namespace board_layout

void RegisterBoardTemplates(TemplateRegistry& registry);
void BuildBoardLayout(SceneBuilder& scene, GameObject& canvas);

}  // namespace bramblewick
