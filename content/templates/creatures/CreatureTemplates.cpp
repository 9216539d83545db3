/*
 * Registers a builder for each creature level and for the two boosters, and assembles their
 * objects when a builder runs. For a creature, a layout file gives positions in picture pixels,
 * from which BuildCreature cuts the sprites and places body and eyes in world units. One animator
 * controller, made at registration, is shared by all levels. Its clips find their targets by the
 * paths Body and Body/Eyes, so clip paths and object names must change together. A missing or
 * malformed file throws when the creature is built, not at registration.
 */
#include "content/templates/creatures/CreatureTemplates.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "board/MonsterAnimatorController.h"
#include "board/MonsterEyesController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/files/RegularFile.h"

namespace bramblewick {

namespace creature_templates {
// Pads to two digits, so level 7 gives "Prefabs/Monsters/Monster_07". Registration uses this
// function too, so a path built with it matches the registered one.
std::string CreaturePath(int level) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "Prefabs/Monsters/Monster_%02d", level);
    return buffer;
}
}  // namespace creature_templates

namespace {

using namespace creature_templates;

constexpr float PPU = PIXELS_PER_UNIT;

// Where the art generator put the parts of one creature, in pixels of its picture (top left
// origin, y down).
struct CreatureLayout {
    // Full asset paths: ReadLayout puts the folder in front of the bare names in the file.
    std::string body, eyesOpen, eyesClosed, eyesHappy;
    float width = 0, height = 0;
    // The top left corner and size of the eye layer within the body's picture.
    float eyesX = 0, eyesY = 0, eyesWidth = 0, eyesHeight = 0;
    // Measured from the left of the body's picture, not of the eye layer; eyesX has to be
    // subtracted before use on the layer.
    float leftEyeX = 0, rightEyeX = 0;
    // The point the creature stands on, which becomes the origin of the built object.
    float groundX = 0, groundY = 0;
};

std::string MonsterFile(int level, const char* suffix) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Images/Monsters/monster_%02d%s", level, suffix);
    return buffer;
}

// A layout is a few hundred bytes.
constexpr std::size_t MAX_LAYOUT_FILE_BYTES = 64 * 1024;

// Throws naming the file when it cannot be read or is malformed.
CreatureLayout ReadLayout(int level) {
    const std::string path = MonsterFile(level, ".json");
    const AssetPaths& paths = Engine::Current().GetAssetPaths();
    const std::optional<std::filesystem::path> file = paths.Resolve(path);
    if (!file) throw std::runtime_error("creature layout " + path + " not found in " + paths.DescribeRoots());
    try {
        const nlohmann::json j = nlohmann::json::parse(ReadRegularFile(*file, MAX_LAYOUT_FILE_BYTES));
        // The at() calls throw on a missing key or index, so an incomplete file ends in the catch
        // below rather than as a layout with zeros.
        const nlohmann::json& eyes = j.at("eyes");
        CreatureLayout layout;
        const std::string folder = "Images/Monsters/";
        layout.body = folder + j.at("body").get<std::string>();
        layout.eyesOpen = folder + eyes.at("open").get<std::string>();
        layout.eyesClosed = folder + eyes.at("closed").get<std::string>();
        layout.eyesHappy = folder + eyes.at("happy").get<std::string>();
        layout.width = j.at("size").at(0).get<float>();
        layout.height = j.at("size").at(1).get<float>();
        layout.eyesX = eyes.at("x").get<float>();
        layout.eyesY = eyes.at("y").get<float>();
        layout.eyesWidth = eyes.at("width").get<float>();
        layout.eyesHeight = eyes.at("height").get<float>();
        // Only the x of each eye is read, because the layers are cut by a vertical line.
        layout.leftEyeX = eyes.at("left").at(0).get<float>();
        layout.rightEyeX = eyes.at("right").at(0).get<float>();
        layout.groundX = j.at("ground").at(0).get<float>();
        layout.groundY = j.at("ground").at(1).get<float>();
        return layout;
    } catch (const nlohmann::json::exception& error) {
        // Parse and read errors are both turned into runtime_error, the type the missing file
        // above throws, so a caller has one type to handle.
        throw std::runtime_error("creature layout " + file->string() + " is malformed: " + error.what());
    } catch (const FileReadError& error) {
        throw std::runtime_error(std::string("creature layout ") + error.what());
    }
}

// Throws rather than return null, so callers can ask the texture for its size at once.
std::shared_ptr<Texture> LoadTexture(const std::string& path) {
    std::shared_ptr<Texture> texture = Engine::Current().GetImages().LoadTexture(path);
    if (!texture) throw std::runtime_error("creature picture " + path + " not found");
    return texture;
}

// A region of a texture with its own pivot (0..1 from the bottom left of the region).
SpritePtr Region(const std::shared_ptr<Texture>& texture, int x, int width, Vector2 pivot) {
    // The region spans the texture's full height, so x and width, in texture pixels, are enough to
    // describe it. The sprite shares the texture, and the two eyes of a pair use the same one.
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->GetName();
    sprite->texture = texture;
    sprite->x = x;
    sprite->y = 0;
    sprite->width = width;
    sprite->height = texture->Height();
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = PPU;
    return sprite;
}

// The position is local to the parent.
GameObject& AddSprite(GameObject& parent, std::string name, SpritePtr sprite, Vector3 position) {
    GameObject& object = parent.AddChild(std::move(name));
    object.SetLocalPosition(position);
    object.AddComponent<SpriteRenderer>().SetSprite(std::move(sprite));
    return object;
}

std::vector<Keyframe> Keys(std::initializer_list<Keyframe> keys) { return keys; }

// Idle: asleep, a slow breath. Producing: awake, a lively bob and a blink near the end of each
// loop. JumpPoints: a hop for each production, then back to what the flags say. Every clip
// drives every animated property, so no state leaves a pose behind for the next.
std::shared_ptr<const AnimatorController> MakeController() {
    // First and last keys are equal, so the loop closes without a jump. The body narrows while it
    // stretches, which reads as breathing rather than growing.
    auto idle = std::make_shared<AnimationClip>(IDLE_STATE, 2.4f, true);
    idle->AddTrack("Body", AnimatedProperty::ScaleY, Keys({{0, 1}, {1.2f, 1.035f}, {2.4f, 1}}))
        .AddTrack("Body", AnimatedProperty::ScaleX, Keys({{0, 1}, {1.2f, 0.985f}, {2.4f, 1}}))
        .AddTrack("Body", AnimatedProperty::PositionY, Keys({{0, 0}}))
        .AddTrack("Body/Eyes", AnimatedProperty::ScaleY, Keys({{0, 1}}));

    // Four bobs of 0.8 s fill the 3.2 s loop. The blink squeezes the eyes to a tenth of their
    // height at 2.93 s and has them open again at 3.01 s, before the loop restarts.
    auto producing = std::make_shared<AnimationClip>(PRODUCING_STATE, 3.2f, true);
    producing
        ->AddTrack("Body", AnimatedProperty::ScaleY,
                   Keys({{0, 1}, {0.4f, 1.05f}, {0.8f, 1}, {1.2f, 1.05f}, {1.6f, 1}, {2.0f, 1.05f}, {2.4f, 1},
                         {2.8f, 1.05f}, {3.2f, 1}}))
        .AddTrack("Body", AnimatedProperty::ScaleX,
                  Keys({{0, 1}, {0.4f, 0.975f}, {0.8f, 1}, {1.2f, 0.975f}, {1.6f, 1}, {2.0f, 0.975f}, {2.4f, 1},
                        {2.8f, 0.975f}, {3.2f, 1}}))
        .AddTrack("Body", AnimatedProperty::PositionY, Keys({{0, 0}}))
        .AddTrack("Body/Eyes", AnimatedProperty::ScaleY,
                  Keys({{0, 1}, {2.85f, 1}, {2.93f, 0.1f}, {3.01f, 1}, {3.2f, 1}}));

    // Crouches on the ground until 0.08 s, peaks 0.35 units up at 0.22 s and lands at 0.38 s with
    // a second squash. The finished event comes at 0.45 s, after the landing but before the clip
    // ends at 0.5 s.
    auto jump = std::make_shared<AnimationClip>(JUMP_STATE, 0.5f, false);
    jump->AddTrack("Body", AnimatedProperty::PositionY, Keys({{0, 0}, {0.08f, 0}, {0.22f, 0.35f}, {0.38f, 0}, {0.5f, 0}}))
        .AddTrack("Body", AnimatedProperty::ScaleY,
                  Keys({{0, 1}, {0.08f, 0.88f}, {0.16f, 1.1f}, {0.3f, 1}, {0.38f, 0.9f}, {0.46f, 1}, {0.5f, 1}}))
        .AddTrack("Body", AnimatedProperty::ScaleX,
                  Keys({{0, 1}, {0.08f, 1.1f}, {0.16f, 0.93f}, {0.3f, 1}, {0.38f, 1.08f}, {0.46f, 1}, {0.5f, 1}}))
        .AddTrack("Body/Eyes", AnimatedProperty::ScaleY, Keys({{0, 1}}))
        .AddEvent(0.45f, MonsterAnimatorController::JUMP_FINISHED_EVENT);

    using Mode = AnimatorCondition::Mode;
    const char* producingFlag = MonsterAnimatorController::IS_PRODUCING;
    const char* jumpFlag = MonsterAnimatorController::IS_JUMP_POINTS;
    auto controller = std::make_shared<AnimatorController>();
    // The transition without a source name is the only way into the jump, and it waits for no exit
    // time. The two ways out test the producing flag for true and for false, so one of them fits
    // whatever the flag says when the hop is over. Idle and Producing switch as soon as the flag
    // changes.
    controller->AddState(IDLE_STATE, idle)
        .AddState(PRODUCING_STATE, producing)
        .AddState(JUMP_STATE, jump)
        .AddBool(producingFlag)
        .AddBool(jumpFlag)
        .SetDefaultState(IDLE_STATE)
        .AddTransition({"", JUMP_STATE, {{jumpFlag, Mode::If}}, false, 1.0f})
        .AddTransition({JUMP_STATE, PRODUCING_STATE, {{producingFlag, Mode::If}}, true, 1.0f})
        .AddTransition({JUMP_STATE, IDLE_STATE, {{producingFlag, Mode::IfNot}}, true, 1.0f})
        .AddTransition({IDLE_STATE, PRODUCING_STATE, {{producingFlag, Mode::If}}, false, 1.0f})
        .AddTransition({PRODUCING_STATE, IDLE_STATE, {{producingFlag, Mode::IfNot}}, false, 1.0f});
    return controller;
}

// The layout and the body's texture are loaded before the root gets a child, so a failure there
// leaves the root empty. A missing eye picture throws later, with the body already added.
void BuildCreature(GameObject& root, int level, const std::shared_ptr<const AnimatorController>& controller) {
    const CreatureLayout layout = ReadLayout(level);

    // The body's pivot is the ground point, so the creature stands on its origin and breathes
    // from its feet.
    const std::shared_ptr<Texture> bodyTexture = LoadTexture(layout.body);
    // Picture y runs down and pivot y runs up, hence the 1 minus. In a picture of 200 x 200 with
    // the ground at (100, 180) the pivot is (0.5, 0.1).
    const Vector2 groundPivot{layout.groundX / layout.width, 1.0f - layout.groundY / layout.height};
    GameObject& body = AddSprite(root, "Body", Region(bodyTexture, 0, bodyTexture->Width(), groundPivot), {0, 0, 0});

    // Each eye layer holds both eyes; it is cut between them so that each eye is its own object.
    const float eyesCentreX = layout.eyesX + layout.eyesWidth * 0.5f;
    const float eyesCentreY = layout.eyesY + layout.eyesHeight * 0.5f;
    GameObject& eyes = body.AddChild("Eyes");
    // The offset from the ground point to the centre of the eye layer, with y flipped. As a child
    // of the body the eyes follow its bob and hop, and with their origin at the centre a blink
    // closes them towards the middle.
    eyes.SetLocalPosition({(eyesCentreX - layout.groundX) / PPU, (layout.groundY - eyesCentreY) / PPU, 0});
    MonsterEyesController& eyesController = eyes.AddComponent<MonsterEyesController>();

    // Cuts one look into a left and a right sprite and stores both in the given slots of the eyes
    // controller.
    auto addPair = [&](const std::string& path, const char* look, std::array<GameObject*, 2>& slots) {
        const std::shared_ptr<Texture> texture = LoadTexture(path);
        const float scale = static_cast<float>(texture->Width()) / layout.eyesWidth;  // 1 unless resized
        // The midpoint between the eyes, relative to the layer and rounded by the added 0.5. With
        // eyes at 70 and 130 and a layer starting at 60 the cut is at 100 - 60 = 40. The next line
        // converts it to the texture's own pixels.
        int split = static_cast<int>((layout.leftEyeX + layout.rightEyeX) * 0.5f - layout.eyesX + 0.5f);
        split = static_cast<int>(static_cast<float>(split) * scale);
        // A cut on or beyond an edge would leave one eye without any width, so the layer is halved
        // instead.
        if (split <= 0 || split >= texture->Width()) split = texture->Width() / 2;
        const int rightWidth = texture->Width() - split;
        const float half = static_cast<float>(texture->Width()) * 0.5f;
        // Centres of the two pieces, counted from the layer's centre. For a texture 100 wide cut
        // at 40 they are 20 - 50 = -30 and 40 + 30 - 50 = 20, so the pieces meet at -10 and
        // together look like the uncut layer.
        const float leftCentre = static_cast<float>(split) * 0.5f - half;
        const float rightCentre = static_cast<float>(split) + static_cast<float>(rightWidth) * 0.5f - half;
        slots[MonsterEyesController::LEFT] = &AddSprite(eyes, std::string(look) + "_L",
                                                        Region(texture, 0, split, {0.5f, 0.5f}),
                                                        {leftCentre / scale / PPU, 0, 0});
        slots[MonsterEyesController::RIGHT] = &AddSprite(eyes, std::string(look) + "_R",
                                                         Region(texture, split, rightWidth, {0.5f, 0.5f}),
                                                         {rightCentre / scale / PPU, 0, 0});
    };
    // The slots are filled here, before SetProducingInternal chooses the look to start with.
    addPair(layout.eyesOpen, "Open", eyesController._openEyes);
    addPair(layout.eyesClosed, "Closed", eyesController._closedEyes);
    addPair(layout.eyesHappy, "Happy", eyesController._happyEyes);
    // A new creature is idle: eyes closed.
    eyesController.SetProducingInternal(false);

    // The animator sits on the root, from where the clip paths begin. No clip moves the root
    // itself, so its position stays free for whoever places the creature.
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(controller);
    MonsterAnimatorController& monster = root.AddComponent<MonsterAnimatorController>();
    monster._animator = &animator;
    monster._eyesController = &eyesController;
    monster._body = &body;
}

void BuildBooster(GameObject& root, const char* image) {
    // The whole picture as one sprite, centred on the origin; unlike a creature it has no layout
    // file and no animator.
    const std::shared_ptr<Texture> texture = LoadTexture(image);
    AddSprite(root, "Look", Region(texture, 0, texture->Width(), {0.5f, 0.5f}), {0, 0, 0});
}

}  // namespace

void RegisterCreatureTemplates(TemplateRegistry& registry) {
    const std::shared_ptr<const AnimatorController> controller = MakeController();
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        // Both captures are copies: each builder keeps its own level, and its shared pointer keeps
        // the controller alive after this function returns. Levels count from 0, so the first path
        // ends in Monster_00.
        registry.Register(CreaturePath(level),
                          [level, controller](GameObject& root) { BuildCreature(root, level, controller); });
    }
    registry.Register(POINTS_BOOSTER_PATH, [](GameObject& root) { BuildBooster(root, "Images/Gameplay/booster_points_0"); });
    registry.Register(SPEED_BOOSTER_PATH, [](GameObject& root) { BuildBooster(root, "Images/Gameplay/booster_speed_0"); });
}

}  // namespace bramblewick
