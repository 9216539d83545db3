// The creature templates built from the generated art, on a headless engine.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "content/templates/creatures/CreatureTemplates.h"
#include "board/MonsterAnimatorController.h"
#include "board/MonsterEyesController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteRenderer.h"
#include "base/DelayedCallbackController.h"
#include "base/Singleton.h"

namespace bramblewick {
namespace {

namespace ct = creature_templates;

// The asset root is the only one in the list, so a picture or layout has to come from the folder
// the test names. A test that reads pixels turns render back on before it builds its engine.
EngineConfig Headless(std::filesystem::path root) {
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.render = false;
    config.assetRoots = {std::move(root)};
    return config;
}

// The engine is a member, so it is built before the constructor body registers the templates and
// creates the callback singleton. On the way out the destructor body destroys the singleton first
// and the engine follows, so the singleton never outlives the engine.
class CreatureTemplatesTest : public ::testing::Test {
protected:
    CreatureTemplatesTest() : engine(Headless(BRAMBLEWICK_GENERATED_ASSETS_DIR)) {
        RegisterCreatureTemplates(engine.GetTemplates());
        Singleton<DelayedCallbackController>::CreateInstance();
    }
    ~CreatureTemplatesTest() override { Singleton<DelayedCallbackController>::DestroyInstance(); }

    // The controller must sit on the very object Instantiate returns, because the pointer is
    // dereferenced without a check. The reference belongs to the engine's object and must not be
    // used after it is gone.
    MonsterAnimatorController& Creature(int level) {
        return *engine.Instantiate(ct::CreaturePath(level)).GetComponent<MonsterAnimatorController>();
    }
    // Each look has its own pair of eye objects. All three looks are checked on both sides, so an
    // old look left showing beside the new one fails as well.
    static void ExpectEyes(const MonsterEyesController& eyes, bool open, bool closed, bool happy) {
        for (int side : {MonsterEyesController::LEFT, MonsterEyesController::RIGHT}) {
            EXPECT_EQ(eyes._openEyes[side]->ActiveSelf(), open) << "side " << side;
            EXPECT_EQ(eyes._closedEyes[side]->ActiveSelf(), closed) << "side " << side;
            EXPECT_EQ(eyes._happyEyes[side]->ActiveSelf(), happy) << "side " << side;
        }
    }

    Engine engine;
};

TEST_F(CreatureTemplatesTest, EveryLevelHasACreatureWithItsPicturesAndAStoreImage) {
    // Pins the path format: a level below ten is padded to two digits, as in the store picture
    // names further down.
    EXPECT_EQ(ct::CreaturePath(7), "Prefabs/Monsters/Monster_07");
    for (int level = 0; level < ct::LEVEL_COUNT; ++level) {
        SCOPED_TRACE(level);
        MonsterAnimatorController& creature = Creature(level);
        ASSERT_NE(creature._animator, nullptr);
        ASSERT_NE(creature._eyesController, nullptr);
        ASSERT_NE(creature._body, nullptr);
        const SpriteRenderer* body = creature._body->GetComponent<SpriteRenderer>();
        // This has to stop the test on failure, since the body's bounds are read through this
        // pointer for the eye check.
        ASSERT_TRUE(body != nullptr && body->GetSprite() != nullptr);
        const MonsterEyesController& eyes = *creature._eyesController;
        for (const auto* look : {&eyes._openEyes, &eyes._closedEyes, &eyes._happyEyes}) {
            for (GameObject* eye : *look) {
                ASSERT_NE(eye, nullptr);
                const SpriteRenderer* sprite = eye->GetComponent<SpriteRenderer>();
                ASSERT_TRUE(sprite != nullptr && sprite->GetSprite() != nullptr);
                // The eyes sit on the body's picture, above its feet.
                const Rect bodyRect = body->GetLocalBounds();
                // The bounds are in the body's own space, so the eye's world position is brought
                // there too. The comparison then holds wherever the creature stands.
                const Vector3 at = creature._body->InverseTransformPoint(eye->GetPosition());
                EXPECT_TRUE(at.x > bodyRect.x && at.x < bodyRect.XMax() && at.y > 0.0f && at.y < bodyRect.YMax());
            }
        }
        // The left eye is on the left.
        EXPECT_LT(eyes._openEyes[MonsterEyesController::LEFT]->GetLocalPosition().x,
                  eyes._openEyes[MonsterEyesController::RIGHT]->GetLocalPosition().x);
        ExpectEyes(eyes, false, true, false);  // a new creature sleeps

        // The fixed part of the path has 28 characters, so even an int of 11 characters plus the
        // terminator needs only 40 of the 48.
        char store[48];
        std::snprintf(store, sizeof store, "Images/Gameplay_store/store_%02d", level);
        EXPECT_TRUE(engine.GetAssetPaths().Resolve(store, {".png"}).has_value());
    }
    EXPECT_TRUE(engine.GetAssetPaths().Resolve("Images/Gameplay_store/store_egg", {".png"}).has_value());
}

TEST_F(CreatureTemplatesTest, TheBoosterLooksAreTemplates) {
    for (const char* path : {ct::POINTS_BOOSTER_PATH, ct::SPEED_BOOSTER_PATH}) {
        GameObject& booster = engine.Instantiate(path);
        // The picture is searched for through the children, so the test does not fix which object
        // of the template carries it.
        const SpriteRenderer* look = booster.GetComponentInChildren<SpriteRenderer>();
        ASSERT_TRUE(look != nullptr && look->GetSprite() != nullptr) << path;
    }
}

// Walks from idle to producing, through a jump back to producing, and then to idle. The engine
// gets a frame after each flag is set, before the state and the eyes are looked at.
TEST_F(CreatureTemplatesTest, TheFlagsDriveTheAnimatorAndTheEyes) {
    MonsterAnimatorController& creature = Creature(12);
    Animator& animator = *creature._animator;
    const MonsterEyesController& eyes = *creature._eyesController;
    engine.RunFrames(1);
    EXPECT_TRUE(animator.IsInState(ct::IDLE_STATE));

    creature.SetProducing(true);
    engine.RunFrames(1);
    EXPECT_TRUE(animator.GetBool(MonsterAnimatorController::IS_PRODUCING));
    EXPECT_TRUE(animator.IsInState(ct::PRODUCING_STATE));
    ExpectEyes(eyes, true, false, false);

    // The producing flag stays set during the hop, which is why the creature is expected back in
    // producing and not in idle afterwards.
    creature.SetJumpPoints(true);
    engine.RunFrames(1);
    EXPECT_TRUE(animator.IsInState(ct::JUMP_STATE));
    ExpectEyes(eyes, false, false, true);
    // One hop per production: the clip drops the flag at its end and returns to producing.
    engine.RunFrames(40);
    // The test never clears this flag itself, so finding it false shows that the hop did. The hop
    // has 41 frames to finish, one before the check above and 40 after it.
    EXPECT_FALSE(animator.GetBool(MonsterAnimatorController::IS_JUMP_POINTS));
    EXPECT_TRUE(animator.IsInState(ct::PRODUCING_STATE));

    creature.SetProducing(false);
    engine.RunFrames(1);
    EXPECT_TRUE(animator.IsInState(ct::IDLE_STATE));
    ExpectEyes(eyes, false, true, false);
}

// Builds its own engine instead of using the fixture, whose engine is made with rendering off.
TEST(CreatureDrawingTest, TheOpenEyesAreDrawnWhereTheClosedOnesWere) {
    EngineConfig config = Headless(BRAMBLEWICK_GENERATED_ASSETS_DIR);
    config.render = true;
    Engine engine(config);
    RegisterCreatureTemplates(engine.GetTemplates());
    Camera& camera = engine.CreateObject("Main Camera").AddComponent<Camera>();
    camera.SetOrthographicSize(2.0f);
    MonsterAnimatorController& creature =
        *engine.Instantiate(ct::CreaturePath(0)).GetComponent<MonsterAnimatorController>();
    creature.GetGameObject().SetLocalPosition({0.0f, -1.0f, 0.0f});

    // The open eye's object marks the spot even while it is inactive, so both colours are taken at
    // the same feature of the creature.
    const GameObject& leftEye = *creature._eyesController->_openEyes[MonsterEyesController::LEFT];
    // A frame runs before the pixel is read, so the picture shows the latest flag. The screen
    // position is worked out anew on each call, in case that frame moved the eye.
    auto eyePixel = [&] {
        engine.RunFrames(1);
        const Vector3 screen = camera.WorldToScreenPoint(leftEye.GetPosition());
        return engine.ReadPixel({screen.x, screen.y});
    };
    const Color asleep = eyePixel();
    creature.SetProducing(true);
    const Color awake = eyePixel();
    // A closed eye leaves the body's colour there; an open one covers it with its iris and shine.
    const auto distance = [](Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); };
    // The distance adds up the differences of the three channels: a change of 0.2 in each gives
    // 0.6 and passes, while 0.1 in each gives 0.3 and fails.
    EXPECT_GT(distance(awake, asleep), 0.5f);
    // Makes sure the sample hit the creature at all. Beside it, the sleeping colour would equal
    // the background.
    EXPECT_GT(distance(asleep, camera.GetBackgroundColor()), 0.1f);
}

TEST(CreatureTemplatesWithoutArtTest, AMissingLayoutFailsNamingItAndLeavesNothing) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "bw-creatures-no-art";
    // A folder left by an earlier run is accepted, and the test puts nothing into it.
    std::filesystem::create_directories(empty);
    Engine engine(Headless(empty));
    // Registration stands outside the try block, so it must succeed without any art. The missing
    // layout may only be reported when a creature is instantiated.
    RegisterCreatureTemplates(engine.GetTemplates());
    try {
        engine.Instantiate(ct::CreaturePath(5));
        // By default FAIL records the failure and returns without throwing, so the handler below
        // does not mistake it for the expected error.
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Images/Monsters/monster_05.json"), std::string::npos) << error.what();
    }
    // A failed Instantiate must not leave a half-built creature in the world under its name.
    EXPECT_EQ(engine.GetWorld().FindObject("Monster_05"), nullptr);
}

}  // namespace
}  // namespace bramblewick
