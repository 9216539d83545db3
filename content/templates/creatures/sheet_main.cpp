// Draws every creature template (idle, producing and happy in turn), the eggs, the gifts and the
// two boosters on one headless frame and saves it, to look the templates over.
//   bramblewick-creature-sheet OUT.png [ASSET_ROOT...]
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "content/templates/creatures/CreatureTemplates.h"
#include "board/MonsterAnimatorController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteRenderer.h"

using namespace bramblewick;

// Exit codes: 0 once the picture is saved, 1 when an exception is thrown or the picture can't be
// written, 2 when the output path is missing.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [ASSET_ROOT...]\n", argv[0]);
        return 2;
    }
    try {
        EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.width = 1080;
        config.height = 1920;
        // Arguments after the output path are asset roots, kept in the order given; the directory
        // set at build time stands in when there are none.
        for (int i = 2; i < argc; ++i) config.assetRoots.emplace_back(argv[i]);
        if (config.assetRoots.empty()) config.assetRoots.emplace_back(BRAMBLEWICK_GENERATED_ASSETS_DIR);
        Engine engine(config);
        // Has to come before the Instantiate calls, which look the creatures and boosters up by
        // path.
        RegisterCreatureTemplates(engine.GetTemplates());

        // 18 by 32 world units; cells of 2.25 units, 8 to a row.
        GameObject& eye = engine.CreateObject("Main Camera");
        Camera& camera = eye.AddComponent<Camera>();
        // Half the height of the view: 32 units over 1920 pixels, so 1080 pixels cover 18 units
        // and x runs from -9 to 9, as the cells assume.
        camera.SetOrthographicSize(16.0f);
        camera.SetBackgroundColor(Color::FromBytes(206, 226, 178));
        constexpr float CELL = 2.25f;
        // Cells run left to right, then down. Index 0 lies at (-7.875, 13.8625); index 9 is column
        // 1, row 1, at (-5.625, 11.6125).
        auto cell = [&](int index) {
            const int column = index % 8;
            const int row = index / 8;
            return Vector3{-9.0f + CELL * (static_cast<float>(column) + 0.5f), 16.0f - CELL * 0.95f - CELL * static_cast<float>(row), 0.0f};
        };

        std::vector<MonsterAnimatorController*> creatures;
        for (int level = 0; level < creature_templates::LEVEL_COUNT; ++level) {
            GameObject& creature = engine.Instantiate(creature_templates::CreaturePath(level));
            creature.SetLocalPosition(cell(level));
            creature.SetLocalScale({0.8f, 0.8f, 1.0f});
            creatures.push_back(creature.GetComponent<MonsterAnimatorController>());
        }
        // Levels 0 to 59 end halfway along row 7, so 64 = 8 * 8 starts row 8. Twelve eggs and four
        // gifts take 64 to 79, and the boosters 80 and 81.
        int index = 64;  // the row after the creatures
        auto picture = [&](const std::string& path) {
            GameObject& object = engine.CreateObject(path);
            object.AddComponent<SpriteRenderer>().SetSprite(engine.GetImages().LoadSprite(path));
            // The shared index moves on with the call, so the order of calls is the order on the
            // sheet.
            Vector3 at = cell(index++);
            at.y += 1.0f;
            object.SetLocalPosition(at);
            object.SetLocalScale({0.75f, 0.75f, 1.0f});
        };
        for (int egg = 0; egg < 12; ++egg) {
            char path[48];
            std::snprintf(path, sizeof path, "Images/Gameplay/egg_%02d", egg);
            picture(path);
        }
        for (int gift = 0; gift < 4; ++gift) picture("Images/Gameplay/gift_" + std::to_string(gift));
        for (const char* booster : {creature_templates::POINTS_BOOSTER_PATH, creature_templates::SPEED_BOOSTER_PATH}) {
            GameObject& object = engine.Instantiate(booster);
            Vector3 at = cell(index++);
            at.y += 1.0f;
            object.SetLocalPosition(at);
            object.SetLocalScale({0.75f, 0.75f, 1.0f});
        }

        engine.RunFrames(1);
        for (std::size_t i = 0; i < creatures.size(); ++i) {
            // The level's remainder by 3 picks the pose: 0 stays idle, 1 produces, 2 jumps.
            if (i % 3 == 1) creatures[i]->SetProducing(true);
            if (i % 3 == 2) creatures[i]->SetJumpPoints(true);
        }
        // Far enough into the hop for the happy creatures to be in the air.
        engine.RunFrames(12);
        if (!engine.SaveFrame(argv[1])) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "creature sheet: %s\n", error.what());
        return 1;
    }
}
