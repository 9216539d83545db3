// Every creature on the real board, measured from the pixels of its pictures as the board places
// them: all that is drawn of it stays on its tile's slab at every level, in the tallest pose of its
// idle and producing loops, and it is larger than the creature of the level before.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "board/MonsterAnimatorController.h"
#include "platform/engine/SpriteRenderer.h"
#include "tests/board/BoardFixture.h"

namespace bramblewick::board_test {
namespace {

// Pixels of a sprite's picture from this alpha on count as drawn (what a player can see), and
// from this one on as the creature's solid body (its soft glow and fireflies never reach it).
constexpr float VISIBLE_ALPHA = 0.05f;
constexpr float SOLID_ALPHA = 0.95f;
// The tallest pose of the idle and producing loops: at most this tall about the feet, never
// wider than at rest. (The hop after each production is a jump, not a pose.)
constexpr float TALLEST_POSE = 1.05f;

struct WorldBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Include(Vector3 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    bool Empty() const { return x0 > x1; }
    bool Inside(const WorldBox& outer, float slack) const {
        return x0 >= outer.x0 - slack && x1 <= outer.x1 + slack && y0 >= outer.y0 - slack && y1 <= outer.y1 + slack;
    }
};

std::ostream& operator<<(std::ostream& out, const WorldBox& box) {
    return out << "x " << box.x0 << ".." << box.x1 << ", y " << box.y0 << ".." << box.y1;
}

// The alpha of every pixel of a picture, read from its file.
struct Alphas {
    int width = 0;
    int height = 0;
    std::vector<float> alpha;
    float At(int x, int y) const { return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

class CreatureFitTest : public BoardTest {
protected:
    const Alphas& PictureOf(const Sprite& sprite) {
        const std::string& name = sprite.texture->GetName();
        if (auto it = _pictures.find(name); it != _pictures.end()) return it->second;
        Alphas& picture = _pictures[name];
        const std::optional<std::filesystem::path> file = engine.GetAssetPaths().Resolve(name, {".png"});
        if (!file) {
            ADD_FAILURE() << "no picture for " << name;
            return picture;
        }
        SDL_Surface* loaded = IMG_Load(file->string().c_str());
        SDL_Surface* rgba = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba == nullptr) {
            ADD_FAILURE() << "cannot read " << file->string();
        } else {
            picture.width = rgba->w;
            picture.height = rgba->h;
            for (int y = 0; y < rgba->h; ++y) {
                const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
                for (int x = 0; x < rgba->w; ++x) picture.alpha.push_back(static_cast<float>(row[x * 4 + 3]) / 255.0f);
            }
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return picture;
    }

    // The world position of a point of a sprite's picture (pixels of its region from the top left).
    static Vector3 WorldPoint(const SpriteRenderer& renderer, float px, float py) {
        const Sprite& sprite = *renderer.GetSprite();
        const Rect local = renderer.GetLocalBounds();
        const float ppu = sprite.pixelsPerUnit;
        return renderer.GetGameObject().TransformPoint(
            {local.x + px / ppu, local.y + (static_cast<float>(sprite.height) - py) / ppu, 0.0f});
    }

    // Where the pixels of a sprite from `threshold` on lie in the world; also their area there.
    WorldBox DrawnBox(const SpriteRenderer& renderer, float threshold, float* area = nullptr) {
        WorldBox box;
        const Sprite& sprite = *renderer.GetSprite();
        const Alphas& picture = PictureOf(sprite);
        if (picture.alpha.empty()) return box;
        int count = 0;
        for (int y = 0; y < sprite.height; ++y) {
            for (int x = 0; x < sprite.width; ++x) {
                if (picture.At(sprite.x + x, sprite.y + y) < threshold) continue;
                ++count;
                box.Include(WorldPoint(renderer, static_cast<float>(x), static_cast<float>(y)));
                box.Include(WorldPoint(renderer, static_cast<float>(x + 1), static_cast<float>(y + 1)));
            }
        }
        if (area != nullptr) {
            const Vector3 origin = WorldPoint(renderer, 0.0f, 0.0f);
            const Vector3 across = WorldPoint(renderer, 1.0f, 0.0f);
            const Vector3 down = WorldPoint(renderer, 0.0f, 1.0f);
            *area = static_cast<float>(count) * std::abs((across.x - origin.x) * (down.y - origin.y));
        }
        return box;
    }

    std::map<std::string, Alphas> _pictures;
};

TEST_F(CreatureFitTest, EveryCreatureStaysOnItsTileAndIsLargerThanTheOneBefore) {
    constexpr int SLOT = 7;  // a tile with neighbours on every side
    OpenBoard();
    const SpriteRenderer* slab = nullptr;
    for (GameObject* look : {Tile(SLOT)._activeGO.Get(), Tile(SLOT)._activeVariation2GO.Get()}) {
        if (Shown(look)) slab = look->GetComponent<SpriteRenderer>();
    }
    ASSERT_NE(slab, nullptr);
    const WorldBox tile = DrawnBox(*slab, VISIBLE_ALPHA);
    ASSERT_FALSE(tile.Empty());

    std::vector<float> sizes;
    for (int level = 0; level < creature_templates::LEVEL_COUNT; ++level) {
        SCOPED_TRACE(level);
        if (SlotElement(SLOT) != nullptr) Arena().RemoveElement(Tile(SLOT));
        Frames(2);
        Add(SLOT, level);
        Frames(3);
        ASSERT_NE(View(SLOT), nullptr);
        auto* creature = View(SLOT)->GetGameObject().GetComponentInChildren<MonsterAnimatorController>();
        ASSERT_NE(creature, nullptr);
        ASSERT_NE(creature->_body, nullptr);
        // The tallest pose, about the feet.
        creature->_body->SetLocalScale({1.0f, TALLEST_POSE, 1.0f});
        WorldBox drawn;
        for (const SpriteRenderer* part : creature->GetGameObject().GetComponentsInChildren<SpriteRenderer>()) {
            if (!part->GetGameObject().ActiveInHierarchy() || part->GetSprite() == nullptr) continue;
            const WorldBox box = DrawnBox(*part, VISIBLE_ALPHA);
            if (box.Empty()) continue;
            drawn.Include({box.x0, box.y0, 0.0f});
            drawn.Include({box.x1, box.y1, 0.0f});
        }
        EXPECT_TRUE(drawn.Inside(tile, 0.005f)) << "drawn " << drawn << ", the tile " << tile;
        // Its size on the board: the square root of the solid body's area, at rest.
        creature->_body->SetLocalScale({1.0f, 1.0f, 1.0f});
        float area = 0.0f;
        DrawnBox(*creature->_body->GetComponent<SpriteRenderer>(), SOLID_ALPHA, &area);
        sizes.push_back(std::sqrt(area));
        if (level > 0) {
            EXPECT_GT(sizes[static_cast<std::size_t>(level)], sizes[static_cast<std::size_t>(level - 1)])
                << "not larger than the creature of the level before";
        }
    }
    // Grown over the game by more than a player can miss: a third larger across.
    EXPECT_GT(sizes.back(), sizes.front() * 1.3f);
    // And the largest fills its tile well.
    EXPECT_GT(sizes.back() * sizes.back(), 0.35f * (tile.x1 - tile.x0) * (tile.y1 - tile.y0));
}

}  // namespace
}  // namespace bramblewick::board_test
