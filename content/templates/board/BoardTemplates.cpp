/*
 * Builds the board's world objects in code: backdrop, clouds, tiles, the arena with its gameplay
 * controller, and the template for an element's view. BuildBoardLayout assembles the scene once,
 * while RegisterBoardTemplates hands the registry a builder for element views. The animation
 * tracks address children by path, such as Body/Egg/Picture, so the names given in the builders
 * and the paths in the clips must change together. Sounds are looked up while objects are being
 * built, so the sound manager has to exist by then for them to be heard.
 */
#include "content/templates/board/BoardTemplates.h"

#include <cstdio>
#include <memory>
#include <random>

#include "board/ArenaDisplayer.h"
#include "board/ArenaTile.h"
#include "board/BoardCameraFit.h"
#include "board/ClickableColliderHandler.h"
#include "board/CloudAnimationController.h"
#include "board/DragableColliderHandler.h"
#include "board/GameplayController.h"
#include "board/NewArenaElement.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "services/ComponentSingleton.h"
#include "services/sound/SoundComponent.h"
#include "services/sound/SoundManager.h"

namespace bramblewick {

namespace board_layout {

// Pads to two digits, so index 7 gives Tile_07.
std::string TileName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "Tile_%02d", index);
    return name;
}

// Indices run row by row from the top left: x grows with the column, while y falls with the row
// because world y points up.
Vector3 TileWorldPosition(int index) {
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    // The grid is centred across the screen and in the board band (screen y 440..1620).
    const float left = (10.8f - TILE_PITCH_X * static_cast<float>(COLUMNS - 1)) * 0.5f;
    // The middle of the band is (440 + 1620) / 2 = 1030 screen units, which is 10.30 in world
    // units. Half the grid's height above it is the centre of the top row.
    const float top = 10.30f + TILE_PITCH_Y * static_cast<float>(ROWS - 1) * 0.5f;
    return {left + TILE_PITCH_X * static_cast<float>(column), top - TILE_PITCH_Y * static_cast<float>(row), 0.0f};
}

Vector2 TileScreenPosition(int index) { return TileWorldPosition(index).XY() * SCREEN_UNITS_PER_WORLD_UNIT; }

}  // namespace board_layout

namespace {

using namespace board_layout;

// Sorting orders of the world sprites: the backdrop, the clouds, then tiles and elements in tree
// order.
constexpr int BACKDROP_ORDER = -100;
constexpr int CLOUD_ORDER = -50;
// The element looks are drawn at this share of their picture size, to sit on a tile; the egg and
// gift pictures fill more of their picture than a creature does, so they are drawn smaller.
constexpr float LOOK_SCALE = 0.74f;
constexpr float WRAPPED_SCALE = 0.82f;
// A creature stands on its ground point, this far below the tile's centre (in look units): there
// the part of its picture every creature is drawn inside (the art's tile box, 212 by 214 of its
// 256 pixels, 17 of them below the feet) lies on the tile's slab, its feet where the moss meets
// the earth. Placed lower, the biggest creatures would hang over the tile's front edge.
constexpr float CREATURE_GROUND_OFFSET = -0.945f;
constexpr float TILE_LOOK_SCALE = 0.95f;
// Smaller z is nearer the viewer: the backdrop lies at 10, the clouds at 2, the tiles at 0 and
// their content at -1.
constexpr float VIEW_Z = -1.0f;

SpriteRenderer& AddSprite(GameObject& object, const std::string& image, int sortingOrder = 0) {
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite(Engine::Current().GetImages().LoadSprite(image));
    sprite.SetSortingOrder(sortingOrder);
    return sprite;
}

// The sprite keeps sorting order 0, so among such sprites the order in which children are added
// decides which is drawn on top.
GameObject& AddSpriteChild(GameObject& parent, const std::string& name, const std::string& image,
                           Vector3 position = {}, float scale = 1.0f) {
    GameObject& child = parent.AddChild(name);
    child.SetLocalPosition(position);
    child.SetLocalScale({scale, scale, 1.0f});
    AddSprite(child, image);
    return child;
}

// The effect by the name the sound manager knows it; none without a sound manager (silent).
AudioClipPtr Sound(const std::string& name) {
    // A clip missing at this moment stays missing for the object being built, as nothing here
    // looks again. An unknown name gives null, just as a missing manager does.
    if (const SoundManager* manager = ComponentSingleton<SoundManager>::Get()) {
        for (const AudioClipPtr& clip : manager->GetAudioClips()) {
            if (clip && clip->GetName() == name) return clip;
        }
    }
    return nullptr;
}

std::vector<Keyframe> Keys(std::initializer_list<Keyframe> keys) { return keys; }

// The element view's clips: squash and stretch on the looks, a puff behind them on spawn.
std::shared_ptr<const AnimatorController> MakeElementController() {
    // The time 0.2 ties three things together: the puff is fully opaque, the looks' scale keys
    // begin, and the OnSpawnFXMaxSize event fires. Move them together when retiming.
    auto spawn = std::make_shared<AnimationClip>(NewArenaElement::SPAWN_FX_ANIMATION, 0.5f, false);
    spawn->AddTrack("Body/SpawnFX", AnimatedProperty::Scale, Keys({{0.0f, 0.25f}, {0.2f, 1.25f}, {0.5f, 1.55f}}))
        .AddTrack("Body/SpawnFX", AnimatedProperty::Rotation, Keys({{0.0f, 0.0f}, {0.5f, 90.0f}}))
        .AddTrack("Body/SpawnFX", AnimatedProperty::Alpha, Keys({{0.0f, 0.85f}, {0.2f, 1.0f}, {0.5f, 0.0f}}));
    // All three looks get the same keys, so the clip need not know which one is showing. Width and
    // height move against each other to keep the area about even: 1.2 * 0.85 = 1.02, then 0.92 *
    // 1.08 = 0.99.
    for (const char* look : {"Body/Animated", "Body/Egg", "Body/Gift"}) {
        spawn->AddTrack(look, AnimatedProperty::ScaleX, Keys({{0.2f, 0.5f}, {0.3f, 1.2f}, {0.4f, 0.92f}, {0.5f, 1.0f}}))
            .AddTrack(look, AnimatedProperty::ScaleY, Keys({{0.2f, 0.5f}, {0.3f, 0.85f}, {0.4f, 1.08f}, {0.5f, 1.0f}}));
    }
    spawn->AddEvent(0.2f, "OnSpawnFXMaxSize").AddEvent(0.5f, "OnSpawnFXFinished");

    auto gift = std::make_shared<AnimationClip>(NewArenaElement::GIFT_OPENING_ANIMATION, 0.6f, false);
    // The fade goes to the Picture child because the Gift group has no sprite of its own. The
    // single alpha key on the egg's picture holds it opaque, as the egg clip takes that same alpha
    // down to 0.
    gift->AddTrack("Body/Gift", AnimatedProperty::ScaleX,
                   Keys({{0.0f, 1.0f}, {0.12f, 1.15f}, {0.24f, 0.9f}, {0.36f, 1.3f}, {0.6f, 1.6f}}))
        .AddTrack("Body/Gift", AnimatedProperty::ScaleY,
                  Keys({{0.0f, 1.0f}, {0.12f, 0.82f}, {0.24f, 1.2f}, {0.36f, 1.3f}, {0.6f, 1.6f}}))
        .AddTrack("Body/Gift/Picture", AnimatedProperty::Alpha, Keys({{0.0f, 1.0f}, {0.3f, 1.0f}, {0.6f, 0.0f}}))
        .AddTrack("Body/Egg/Picture", AnimatedProperty::Alpha, Keys({{0.0f, 1.0f}}));
    // What was inside stays at 0.3 while the gift is still opaque, then grows past full size to
    // 1.12 as the gift fades, and settles at 1.
    for (const char* look : {"Body/Animated", "Body/Egg"}) {
        gift->AddTrack(look, AnimatedProperty::Scale, Keys({{0.0f, 0.3f}, {0.3f, 0.3f}, {0.45f, 1.12f}, {0.6f, 1.0f}}));
    }
    // Fires at 0.6, the clip's full length, when the gift's picture has reached alpha 0. A change
    // of length has to move this event too.
    gift->AddEvent(0.6f, "OnGiftOpenedAnimationFinished");

    auto egg = std::make_shared<AnimationClip>(NewArenaElement::EGG_OPENING_ANIMATION, 0.6f, false);
    // The egg rocks in shrinking swings until 0.38, then squashes and bursts outward. The creature
    // waits at 0.2 of its size until 0.4, hidden by an egg that stays opaque until 0.42, and is
    // back at scale 1 when the clip ends.
    egg->AddTrack("Body/Egg", AnimatedProperty::Rotation,
                  Keys({{0.0f, 0.0f}, {0.08f, -12.0f}, {0.16f, 12.0f}, {0.24f, -9.0f}, {0.32f, 6.0f}, {0.38f, 0.0f}}))
        .AddTrack("Body/Egg", AnimatedProperty::ScaleX, Keys({{0.0f, 1.0f}, {0.38f, 1.0f}, {0.45f, 1.15f}, {0.6f, 1.5f}}))
        .AddTrack("Body/Egg", AnimatedProperty::ScaleY, Keys({{0.0f, 1.0f}, {0.38f, 1.0f}, {0.45f, 0.85f}, {0.6f, 1.5f}}))
        .AddTrack("Body/Egg/Picture", AnimatedProperty::Alpha, Keys({{0.0f, 1.0f}, {0.42f, 1.0f}, {0.6f, 0.0f}}))
        .AddTrack("Body/Animated", AnimatedProperty::ScaleX, Keys({{0.0f, 0.2f}, {0.4f, 0.2f}, {0.5f, 1.15f}, {0.6f, 1.0f}}))
        .AddTrack("Body/Animated", AnimatedProperty::ScaleY, Keys({{0.0f, 0.2f}, {0.4f, 0.2f}, {0.5f, 0.9f}, {0.6f, 1.0f}}));
    egg->AddEvent(0.6f, "OnEggOpenedAnimationFinished");

    auto controller = std::make_shared<AnimatorController>();
    // Idle has no clip, so nothing is animated while a view rests.
    controller->AddState("Idle", nullptr);
    for (const auto& clip : {spawn, gift, egg}) {
        // States carry the clips' names, which are NewArenaElement's constants, so the view can
        // ask for a state by the same constant. The transition back to Idle lists no conditions.
        controller->AddState(clip->GetName(), clip);
        controller->AddTransition({clip->GetName(), "Idle", {}, true, 1.0f});
    }
    controller->SetDefaultState("Idle");
    return controller;
}

// The tile's wobble when a producing creature is pulled.
std::shared_ptr<const AnimatorController> MakeTileController() {
    auto wobble = std::make_shared<AnimationClip>(NewArenaElement::TILE_LOCK_DRAG_ANIMATION, 0.45f, false);
    const auto keys = Keys({{0.0f, 0.0f}, {0.07f, -8.0f}, {0.15f, 8.0f}, {0.23f, -6.0f}, {0.31f, 4.0f}, {0.38f, -2.0f}, {0.45f, 0.0f}});
    // Looks and ContentPivot are siblings, so each needs the keys for the element to turn along
    // with its tile. Both sit at the tile's centre and therefore share one turning point.
    wobble->AddTrack("Looks", AnimatedProperty::Rotation, keys).AddTrack("ContentPivot", AnimatedProperty::Rotation, keys);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", nullptr);
    controller->AddState(wobble->GetName(), wobble);
    controller->AddTransition({wobble->GetName(), "Idle", {}, true, 1.0f});
    controller->SetDefaultState("Idle");
    return controller;
}

// Children are added from back to front: the puff, the creature, the egg, the gift, and last the
// delete icon. The clips find them by these names, starting from the root that holds the Animator.
void BuildElementView(GameObject& root, const std::shared_ptr<const AnimatorController>& controller) {
    GameObject& body = root.AddChild("Body");
    body.SetLocalScale({LOOK_SCALE, LOOK_SCALE, 1.0f});
    GameObject& spawnFx = AddSpriteChild(body, "SpawnFX", "Images/Gameplay/spawn_fx");
    GameObject& animated = body.AddChild("Animated");
    // The group and its picture are separate objects because the clips overwrite the group's scale
    // and end the spawn at 1. WRAPPED_SCALE survives only because it sits on the child.
    GameObject& egg = body.AddChild("Egg");
    AddSpriteChild(egg, "Picture", "Images/Gameplay/egg_00", {}, WRAPPED_SCALE);
    GameObject& gift = body.AddChild("Gift");
    AddSpriteChild(gift, "Picture", "Images/Gameplay/gift_0", {}, WRAPPED_SCALE);
    // Hangs on the root instead of Body, so neither LOOK_SCALE nor the squash of the looks affects
    // its size or place.
    GameObject& deleteIcon = AddSpriteChild(root, "DeleteIcon", "Images/Gameplay/delete_icon", {0.55f, 0.55f, 0.0f});
    GameObject& pivot = root.AddChild("PivotProgressBar");
    pivot.SetLocalPosition({0.0f, 0.0f, 0.0f});

    auto& collider = root.AddComponent<CircleCollider2D>();
    collider.SetRadius(0.72f);
    root.AddComponent<Animator>().SetController(controller);
    root.AddComponent<DragableColliderHandler>();
    root.AddComponent<ClickableColliderHandler>();
    root.AddComponent<SoundComponent>();

    auto& view = root.AddComponent<NewArenaElement>();
    view._animatedGO = &animated;
    view._deleteIcon = &deleteIcon;
    view._pivotProgressBar = &pivot;
    view._egg = &egg;
    view._gift = &gift;
    view._spawnFX = &spawnFx;
    // Measured inside Body, so on the board it comes to 0.945 * 0.74, about 0.70 world units below
    // the tile's centre.
    view._creatureLookOffset = {0.0f, CREATURE_GROUND_OFFSET, 0.0f};
    view._mergeNotAllowed = Sound("merge_not_allowed");
    view._soundSpawn = Sound("spawn");
    view._moveNotAllowed = Sound("move_not_allowed");
    view._soundGiftOpen = Sound("gift_open");
    view._soundEggOpen = Sound("egg_hatch");
}

ArenaTile& BuildTile(GameObject& tiles, int index, const std::shared_ptr<const AnimatorController>& controller) {
    GameObject& tileObject = tiles.AddChild(TileName(index));
    tileObject.SetLocalPosition(TileWorldPosition(index));
    GameObject& looks = tileObject.AddChild("Looks");
    looks.SetLocalScale({TILE_LOOK_SCALE, TILE_LOOK_SCALE, 1.0f});
    auto& tile = tileObject.AddComponent<ArenaTile>();
    // Column plus row gives a checkerboard whatever the number of columns: column 2 in row 1 gives
    // 3 % 2 = 1, and its four direct neighbours all give 0.
    tile._variationIndex = (index % COLUMNS + index / COLUMNS) % 2;
    tile._activeGO = &AddSpriteChild(looks, "Moss0", "Images/Gameplay/tile_moss_0");
    tile._activeVariation2GO = &AddSpriteChild(looks, "Moss1", "Images/Gameplay/tile_moss_1");
    tile._unlockableGO = &AddSpriteChild(looks, "Locked0", "Images/Gameplay/tile_locked_0");
    tile._unlockableVariation2GO = &AddSpriteChild(looks, "Locked1", "Images/Gameplay/tile_locked_1");
    // The free and occupied markers hang on the tile itself, outside Looks, so they carry the
    // scale themselves and stay still during the wobble.
    tile._freeGO = &AddSpriteChild(tileObject, "Free", "Images/Gameplay/tile_free", {}, TILE_LOOK_SCALE);
    tile._occupiedGO = &AddSpriteChild(tileObject, "Occupied", "Images/Gameplay/tile_occupied", {}, TILE_LOOK_SCALE);
    // Every look starts hidden, so a fresh tile shows none of them until one is switched on. The
    // list reads the fields set just above and must come after them.
    for (GameObject* look : {tile._activeGO.Get(), tile._activeVariation2GO.Get(), tile._unlockableGO.Get(),
                             tile._unlockableVariation2GO.Get(), tile._freeGO.Get(), tile._occupiedGO.Get()}) {
        look->SetActive(false);
    }
    GameObject& pivot = tileObject.AddChild("ContentPivot");
    // In front of the tile, so a finger on an element finds the element first.
    pivot.SetLocalPosition({0.0f, 0.0f, VIEW_Z});
    // A child of its own keeps the touch area still while the looks wobble. The box is one pitch
    // wide and high, so neighbouring boxes meet without gap or overlap.
    GameObject& colliderObject = tileObject.AddChild("Collider");
    colliderObject.AddComponent<BoxCollider2D>().SetSize({TILE_PITCH_X, TILE_PITCH_Y});
    tile._contentPivot = &pivot;
    tileObject.AddComponent<Animator>().SetController(controller);
    return tile;
}

void BuildClouds(GameObject& board) {
    // Local units of the clouds' own space: they enter at x -14 and leave at 25.
    GameObject& clouds = board.AddChild("Clouds");
    constexpr float scale = 0.45f;
    // Puts local x 5.5, halfway between -14 and 25, on the middle of the 10.8 wide screen: 5.4 -
    // 0.45 * 5.5 = 2.925. The subtraction uses the scale, so the middle holds when the scale
    // changes.
    clouds.SetLocalPosition({5.4f - scale * 5.5f, 16.35f, 2.0f});
    clouds.SetLocalScale({scale, scale, 1.0f});
    // One height per cloud; the loop's count and the pictures cloud_0 to cloud_2 must match this
    // list.
    const float heights[] = {0.0f, 1.1f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        GameObject& cloud = clouds.AddChild("Cloud_" + std::to_string(i));
        cloud.SetLocalPosition({0.0f, heights[i], 0.0f});
        AddSprite(cloud, "Images/Gameplay/cloud_" + std::to_string(i), CLOUD_ORDER);
        auto& drift = cloud.AddComponent<CloudAnimationController>();
        drift._randomYPosVariation = 0.0f;
        // In the board's space these two are 2.925 - 5 * 0.45 = 0.675 and 2.925 + 18 * 0.45 =
        // 11.025.
        drift._minPosX = -5.0f;
        drift._maxPosX = 18.0f;
        // Local units per frame: a slow drift of 15 to 50 screen units a second.
        drift._minSpeed = 0.006f;
        // At 60 frames a second this is 0.018 * 0.45 * 60 = 0.486 world units a second.
        drift._maxSpeed = 0.018f;
    }
}

}  // namespace

// The builder captures the shared pointer by value, so one controller serves every element view
// and lives as long as the builder does.
void RegisterBoardTemplates(TemplateRegistry& registry) {
    const std::shared_ptr<const AnimatorController> controller = MakeElementController();
    registry.Register(ELEMENT_PREFAB, [controller](GameObject& root) { BuildElementView(root, controller); });
}

void BuildBoardLayout(SceneBuilder& scene, GameObject& /*canvas*/) {
    GameObject& board = scene.AddRoot("Board");
    board.AddComponent<BoardCameraFit>()._screenUnitsPerWorldUnit = SCREEN_UNITS_PER_WORLD_UNIT;

    GameObject& backdrop = board.AddChild("BoardBackdrop");
    // The middle of a screen 10.8 by 19.2 world units in size, placed behind everything else.
    backdrop.SetLocalPosition({5.4f, 9.6f, 10.0f});
    AddSprite(backdrop, "Images/Backgrounds/forest_board", BACKDROP_ORDER);

    BuildClouds(board);

    GameObject& tiles = board.AddChild("Tiles");
    GameObject& arenaObject = board.AddChild("ArenaDisplayer");
    // Made before the ArenaDisplayer, which is given a pointer to it below.
    auto& gameplay = arenaObject.AddComponent<GameplayController>();
    gameplay._soundMerge = Sound("merge");
    gameplay._soundDeleteElement = Sound("delete_element");
    arenaObject.AddComponent<SoundComponent>();
    auto& arena = arenaObject.AddComponent<ArenaDisplayer>();
    arena._gameplayController = &gameplay;

    const std::shared_ptr<const AnimatorController> tileController = MakeTileController();
    // Tiles are appended in index order, so _tiles[i] is the tile at TileWorldPosition(i). All of
    // them share one wobble controller.
    for (int i = 0; i < TILE_COUNT; ++i) arena._tiles.emplace_back(&BuildTile(tiles, i, tileController));
}

}  // namespace bramblewick
