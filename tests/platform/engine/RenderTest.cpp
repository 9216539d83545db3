/*
 * Draws small scenes through the engine and checks the pixels that come out: drawing order, text,
 * partly filled images, masks, seams and saved frames, and also how images are loaded. The fixture
 * sets up a camera with a known background and a canvas; a drawing test adds sprites, images or
 * text, runs at least one frame and only then reads colours back, from single points or a captured
 * surface. Positions are screen units on a 1080 by 1920 screen with y pointing up, while a
 * captured frame has 540 by 960 pixels with row 0 at the top.
 */
#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

// Any two of these four colours lie far apart in at least one channel, so a tolerant comparison
// cannot take one for another.
constexpr Color BACKGROUND = Color::FromBytes(20, 80, 20);
constexpr Color RED = Color::FromBytes(220, 30, 30);
constexpr Color BLUE = Color::FromBytes(30, 30, 220);
constexpr Color CREAM = Color::FromBytes(250, 240, 200);

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        GameObject& eye = engine.CreateObject("Main Camera");
        eye.AddComponent<Camera>().SetBackgroundColor(BACKGROUND);
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A world sprite of 1x1 world unit (192 screen units with the default camera).
    SpriteRenderer& WorldSprite(const char* name, Vector3 position, Color color) {
        GameObject& o = engine.CreateObject(name);
        o.SetLocalPosition(position);
        auto& sprite = o.AddComponent<SpriteRenderer>();
        // At 100 pixels to the world unit, a sprite at the origin covers x 444 to 636 and y 864 to
        // 1056 on the screen.
        sprite.SetSprite(SolidSprite(100, 100, color));
        return sprite;
    }
    // Without a parent the image goes under the canvas. The anchor is the parent's bottom left
    // corner and the pivot the image's middle, so the centre is counted from that corner.
    Image& CanvasImage(const char* name, Vector2 center, Vector2 size, Color color, GameObject* parent = nullptr) {
        GameObject& o = (parent ? parent : canvas)->AddChild(name);
        o.AddComponent<RectTransform>().Set({0, 0}, {0.5f, 0.5f}, center, size);
        auto& image = o.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    Color At(float x, float y) { return engine.ReadPixel({x, y}); }
    GameObject* canvas = nullptr;
};

TEST_F(RenderTest, CanvasDrawsOverTheWorldAndHigherSortingOrderOverLower) {
    // The first sprite spans x 444 to 636 and the second 540 to 732, so x 690 is reached by the
    // second alone.
    WorldSprite("front", {0, 0, 0}, RED).SetSortingOrder(1);
    WorldSprite("back", {0.5f, 0, 0}, BLUE);  // later in the tree, lower order
    CanvasImage("panel", {540, 1200}, {200, 200}, CREAM);
    CanvasImage("overlap", {540, 1100}, {100, 100}, BLUE);
    Frames(1);
    EXPECT_TRUE(Near(At(540, 960), RED));        // order 1 beats the later order-0 sprite
    EXPECT_TRUE(Near(At(540 + 150, 960), BLUE));  // only the second sprite reaches here
    EXPECT_TRUE(Near(At(100, 100), BACKGROUND));
    EXPECT_TRUE(Near(At(540, 1250), CREAM));
    EXPECT_TRUE(Near(At(540, 1110), BLUE));       // the later sibling on top
    // Siblings are drawn in order. The panel spans y 1100 to 1300 and the overlap 1050 to 1150, so
    // at y 1110 whichever comes later shows.
    canvas->Find("overlap")->SetAsFirstSibling();
    Frames(1);
    EXPECT_TRUE(Near(At(540, 1110), CREAM));
}

TEST_F(RenderTest, TextShowsItsColourInsideItsRectangleOnly) {
    GameObject& label = canvas->AddChild("label");
    label.AddComponent<RectTransform>().Set({0, 0}, {0.5f, 0.5f}, {540, 960}, {800, 200});
    auto& text = label.AddComponent<Text>();
    text.SetText("Bramblewick");
    text.SetFontSize(120);
    text.SetColor(CREAM);
    text.SetAlignment(Text::Anchor::MiddleCenter);
    Frames(1);
    SDL_Surface* frame = engine.GetRenderer()->CaptureSurface();
    ASSERT_NE(frame, nullptr);
    int inside = 0;
    int outside = 0;
    const auto* pixels = static_cast<const Uint32*>(frame->pixels);
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            // The pitch is in bytes and may include padding, so it is divided by 4 to step in
            // whole 32-bit pixels.
            const Uint32 p = pixels[y * frame->pitch / 4 + x];
            const Color c = Color::FromBytes((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            // Blended pixels at the edges of the letters are too far from the text colour and
            // count neither way.
            if (!Near(c, CREAM, 0.08f)) continue;
            // Output pixels are half a screen unit; the rectangle is 140..940 x 860..1060.
            const float sx = static_cast<float>(x) * 2.0f;
            // Rows run downwards and screen y upwards: row 430 gives 1920 - 860 = 1060, the
            // rectangle's top, and row 530 gives 860, its bottom.
            const float sy = 1920.0f - static_cast<float>(y) * 2.0f;
            (sx >= 140 && sx <= 940 && sy >= 860 && sy <= 1060 ? inside : outside)++;
        }
    }
    SDL_FreeSurface(frame);
    // Without this lower limit a frame with no text at all would pass, since nothing would lie
    // outside either.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, TextIsRenderedOnceAndOnlyAgainWhenItChanges) {
    GameObject& label = canvas->AddChild("label");
    label.AddComponent<RectTransform>().Set({0, 0}, {0.5f, 0.5f}, {540, 960}, {800, 200});
    auto& text = label.AddComponent<Text>();
    text.SetText("12 345");
    TextRenderer& renderer = engine.GetRenderer()->GetTextRenderer();
    Frames(3);
    // The baseline is taken after the text has been shown, so its first rendering is not counted
    // among the later ones.
    const auto renders = renderer.RenderCount();
    text.SetColor(RED);
    label.SetLocalScale({1.5f, 1.5f, 1});  // a popping tween does not re-render either
    Frames(3);
    EXPECT_EQ(renderer.RenderCount(), renders);
    // Same length, one digit different: the content itself must trigger exactly one new rendering.
    text.SetText("12 346");
    Frames(1);
    EXPECT_EQ(renderer.RenderCount(), renders + 1);
}

TEST(TextFontTest, ScriptsTheMainFontLacksComeFromAFallback) {
    const std::filesystem::path latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::filesystem::path cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // Both files are needed, as the test is about choosing between them; a machine without either
    // skips it.
    if (!std::filesystem::exists(latin) || !std::filesystem::exists(cjk)) GTEST_SKIP() << "fonts not installed";
    AssetPaths paths;
    TextRenderer text(paths, {latin, cjk});
    EXPECT_EQ(text.ChooseFontFile("Options", ""), latin);
    EXPECT_EQ(text.ChooseFontFile("Настройки", ""), latin);
    EXPECT_EQ(text.ChooseFontFile("设置", ""), cjk);
    // One file serves the whole string: the digit alone would be found in the first font, but the
    // Hangul sends all of it to the second.
    EXPECT_EQ(text.ChooseFontFile("설정 2", ""), cjk);
}

struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    Vector2 filled;  // offsets from the centre that must show the colour
    Vector2 empty;   // and that must not
};

// Takes the camera, canvas and helpers from the fixture above and adds one fill case per run.
class FillTest : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, ShowsOnlyItsShare) {
    const FillCase& c = GetParam();
    // The full image reaches 200 units from the centre each way, so the offsets of a case must
    // stay below that; otherwise an empty point would prove nothing.
    Image& image = CanvasImage("fill", {540, 960}, {400, 400}, RED);
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    Frames(1);
    EXPECT_TRUE(Near(At(540 + c.filled.x, 960 + c.filled.y), RED));
    EXPECT_TRUE(Near(At(540 + c.empty.x, 960 + c.empty.y), BACKGROUND));
}

// With 0.9 clockwise from the top, the last 36 degrees before the top stay empty: (-30, 170) lies
// about 10 degrees left of it, while (-150, -150) is at 225 degrees and filled. With 0.25 from the
// right, only x 640 to 740 is filled, so 690 shows the colour and the centre does not.
INSTANTIATE_TEST_SUITE_P(
    Shares, FillTest,
    ::testing::Values(
        // Radial from the top, clockwise: a half is the right side, a quarter the top right.
        FillCase{Image::FillMethod::Radial360, Image::RADIAL_ORIGIN_TOP, 0.5f, {100, 0}, {-100, 0}},
        FillCase{Image::FillMethod::Radial360, Image::RADIAL_ORIGIN_TOP, 0.25f, {100, 100}, {100, -100}},
        FillCase{Image::FillMethod::Radial360, Image::RADIAL_ORIGIN_TOP, 0.9f, {-150, -150}, {-30, 170}},
        FillCase{Image::FillMethod::Horizontal, Image::ORIGIN_LEFT, 0.5f, {-100, 0}, {100, 0}},
        FillCase{Image::FillMethod::Horizontal, Image::ORIGIN_RIGHT, 0.25f, {150, 0}, {0, 0}},
        FillCase{Image::FillMethod::Vertical, Image::ORIGIN_BOTTOM, 0.5f, {0, -100}, {0, 100}}));

// Pieces that meet at a fraction of an output pixel (a framed picture's slices, the shades
// around the tutorial's spotlight) leave no seam of what lies behind them.
TEST_F(RenderTest, RectanglesThatMeetLeaveNoSeam) {
    // In output pixels these edges fall at 150.5, 150.65, 150.75, 150.85, 151.1 and 151.95, so the
    // shared border lands at different fractions of a pixel.
    for (const float edge : {301.0f, 301.3f, 301.5f, 301.7f, 302.2f, 303.9f}) {
        SCOPED_TRACE(edge);
        Image& left = CanvasImage("left", {0, 0}, {10, 10}, RED);
        // The pivot is now the bottom left corner, so the position is where the rectangle starts.
        // The left one ends at the edge and the right one starts there, ending at 501.1 whatever
        // the edge is.
        left.GetRectTransform()->Set({0, 0}, {0, 0}, {101.1f, 900.0f}, {edge - 101.1f, 120.0f});
        Image& right = CanvasImage("right", {0, 0}, {10, 10}, RED);
        right.GetRectTransform()->Set({0, 0}, {0, 0}, {edge, 900.0f}, {400.0f - edge + 101.1f, 120.0f});
        Frames(1);
        SDL_Surface* frame = engine.GetRenderer()->CaptureSurface();
        ASSERT_NE(frame, nullptr);
        const auto* pixels = static_cast<const Uint32*>(frame->pixels);
        const int row = (1920 - 960) / 2;
        int seams = 0;
        // These columns are screen x 120 to 478, well inside the outer ends at 101.1 and 501.1, so
        // a background pixel here can only be a gap at the shared border.
        for (int x = 60; x < 240; ++x) {
            const Uint32 p = pixels[row * frame->pitch / 4 + x];
            if (Near(Color::FromBytes((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), BACKGROUND)) ++seams;
        }
        SDL_FreeSurface(frame);
        EXPECT_EQ(seams, 0);
        // Both must be gone before the next round, or the old pair would still lie behind the new
        // one and hide a seam.
        engine.DestroyImmediate(left.GetGameObject());
        engine.DestroyImmediate(right.GetGameObject());
    }
}

TEST_F(RenderTest, AMaskClipsItsChildren) {
    GameObject& viewport = canvas->AddChild("viewport");
    viewport.AddComponent<RectTransform>().Set({0, 0}, {0.5f, 0.5f}, {540, 960}, {200, 200});
    viewport.AddComponent<RectMask>();
    // The child spans x 240 to 840 and the viewport 440 to 640: x 630 is inside both, while 690 is
    // inside the child but cut off by the mask.
    CanvasImage("wide", {100, 100}, {600, 100}, RED, &viewport);  // centred in the viewport
    Frames(1);
    EXPECT_TRUE(Near(At(540 + 90, 960), RED));
    EXPECT_TRUE(Near(At(540 + 150, 960), BACKGROUND));
}

TEST_F(RenderTest, FramesAreSavedAsPngAndJpeg) {
    CanvasImage("panel", {540, 960}, {1080, 1920}, BLUE);
    Frames(1);
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("bw_render_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const char* name : {"frame.png", "Bramblewick.jpg"}) {
        const auto file = dir / name;
        // A file left from before must not pass for the one saved now.
        std::filesystem::remove(file);
        ASSERT_TRUE(engine.SaveFrame(file)) << name;
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        ASSERT_NE(loaded, nullptr) << name;
        EXPECT_EQ(loaded->w, 540);
        EXPECT_EQ(loaded->h, 960);
        // The loaded pixel layout depends on the file, so it is brought to 32-bit ARGB before the
        // shifts below read the middle pixel.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        const Uint32 p = static_cast<const Uint32*>(rgb->pixels)[480 * rgb->pitch / 4 + 270];
        EXPECT_TRUE(Near(Color::FromBytes((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), BLUE, 0.05f)) << name;
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(loaded);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, ImagesLoadOnceFromTheAssetRootsAndMissingOnesAreReported) {
    const auto root = std::filesystem::temp_directory_path() / ("bw_assets_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Images");
    // Width and height differ so that swapping them would show.
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(dot, nullptr, 0xFFFF0000u);
    ASSERT_EQ(IMG_SavePNG(dot, (root / "Images" / "dot.png").string().c_str()), 0);
    SDL_FreeSurface(dot);
    // The first root does not exist, so the search has to go on to the second.
    engine.GetAssetPaths().SetRoots({std::filesystem::temp_directory_path() / "bw_no_such_root", root});

    const SpritePtr sprite = engine.GetImages().LoadSprite("Images/dot");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 8);
    EXPECT_EQ(sprite->height, 4);
    EXPECT_EQ(engine.GetImages().LoadSprite("Images/dot.png") != nullptr, true);
    // Asking again must give the same sprite, not a second copy loaded from disk.
    EXPECT_EQ(engine.GetImages().LoadSprite("Images/dot"), sprite);

    // What a missing image yields depends on the build: null with NDEBUG, a sprite without it. It
    // is recorded as missing in both.
    const SpritePtr missing = engine.GetImages().LoadSprite("Images/none");
    EXPECT_TRUE(engine.GetImages().IsMissing("Images/none"));
#ifdef NDEBUG
    EXPECT_EQ(missing, nullptr);
#else
    EXPECT_NE(missing, nullptr);  // the magenta placeholder
#endif
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace bramblewick::test
