// Lines that break between words only, the best fit that shrinks a text into its box, and the
// drawn rectangle that says where the text really is.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

constexpr Color BACKGROUND = Color::FromBytes(20, 80, 20);
constexpr Color CREAM = Color::FromBytes(250, 240, 200);

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

std::string WithoutSpaces(const std::string& text) {
    std::string letters;
    for (const char c : text) {
        if (c != ' ' && c != '\n') letters += c;
    }
    return letters;
}

// Whether a line of a layout begins where a word of the text begins: at its start, after a
// space, or after a separator of a path or an address.
bool BeginsAWord(const std::string& text, const std::string& line) {
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        if (at == 0 || std::string_view(" /.@-_").find(text[at - 1]) != std::string_view::npos) return true;
    }
    return false;
}

class TextLayoutTest : public EngineTest {
protected:
    void SetUp() override {
        engine.CreateObject("Main Camera").AddComponent<Camera>().SetBackgroundColor(BACKGROUND);
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    Text& Label(const std::string& content, Vector2 size, float fontSize, Text::Anchor alignment = Text::Anchor::MiddleCenter) {
        GameObject& object = canvas->AddChild("label" + std::to_string(++_labels));
        object.AddComponent<RectTransform>().Set({0, 0}, {0.5f, 0.5f}, {540, 960}, size);
        auto& text = object.AddComponent<Text>();
        text.SetText(content);
        text.SetFontSize(fontSize);
        text.SetAlignment(alignment);
        text.SetColor(CREAM);
        return text;
    }

    const Text::Layout& LayoutOf(const Text& text) {
        Renderer& renderer = *engine.GetRenderer();
        return text.LayOut(renderer.GetTextRenderer(), renderer.GetPainter().GetRenderScale());
    }

    static Rect BoxOf(const Text& text) { return text.GetGameObject().GetComponent<RectTransform>()->GetWorldRect(); }

    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.XMax() <= outer.XMax() + 0.01f &&
               inner.YMax() <= outer.YMax() + 0.01f;
    }

    GameObject* canvas = nullptr;

private:
    int _labels = 0;
};

struct BreakCase {
    const char* text;
    float width;
    float fontSize;
};

class LineBreakTest : public TextLayoutTest, public ::testing::WithParamInterface<BreakCase> {};

// However narrow the box, every line holds whole words, in their order, and no line begins with
// the closing mark that French and Spanish set after a space.
TEST_P(LineBreakTest, LinesHoldWholeWords) {
    const BreakCase& c = GetParam();
    const Text& text = Label(c.text, {c.width, 600.0f}, c.fontSize);
    const Text::Layout& layout = LayoutOf(text);
    const std::vector<std::string> lines = Lines(layout.block.text);
    EXPECT_EQ(static_cast<int>(lines.size()), layout.block.lines);
    EXPECT_EQ(WithoutSpaces(layout.block.text), WithoutSpaces(c.text));
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty()) << layout.block.text;
        EXPECT_TRUE(BeginsAWord(c.text, line)) << layout.block.text;
        EXPECT_NE(line.front(), ' ') << layout.block.text;
        EXPECT_NE(line.back(), ' ') << layout.block.text;
        EXPECT_NE(line.front(), '!') << layout.block.text;
    }
    // A line wider than the box is a single word that does not fit, never a word cut in two.
    const float scale = engine.GetRenderer()->GetPainter().GetRenderScale();
    if (layout.block.overflows) {
        EXPECT_FALSE(layout.fits);
        EXPECT_GT(static_cast<float>(layout.block.OuterWidth()) / scale, c.width);
    } else {
        EXPECT_LE(static_cast<float>(layout.block.OuterWidth()) / scale, c.width + 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakTest,
    ::testing::Values(BreakCase{"Kaufen", 148.0f, 44.0f}, BreakCase{"Acheter", 120.0f, 44.0f},
                      BreakCase{"Spend your points in the store to get a new egg. Tap Buy!", 300.0f, 44.0f},
                      BreakCase{"Touche ta créature pour l'envoyer récolter !", 420.0f, 44.0f},
                      BreakCase{"Niveau supérieur\xC2\xA0!", 200.0f, 76.0f},
                      BreakCase{"x 22.389 ac", 60.0f, 31.0f}, BreakCase{"Gesammelt, während du weg warst", 10.0f, 50.0f},
                      BreakCase{"Kept as /home/player/.local/share/Bramblewick/a.long.name@example.com.json.", 300.0f, 40.0f}));

TEST_F(TextLayoutTest, AWordWiderThanItsBoxStaysWholeAndDoesNotFit) {
    const Text& text = Label("Kaufen", {148.0f, 88.0f}, 60.0f);
    const Text::Layout& layout = LayoutOf(text);
    EXPECT_EQ(layout.block.text, "Kaufen");
    EXPECT_TRUE(layout.block.overflows);
    EXPECT_FALSE(layout.fits);
    EXPECT_FALSE(Inside(text.GetDrawnRect(), BoxOf(text)));
}

TEST_F(TextLayoutTest, TheBestFitTakesTheLargestSizeThatFits) {
    Text& fitting = Label("888.888 mm", {140.0f, 50.0f}, 38.0f, Text::Anchor::MiddleLeft);
    fitting.SetWrap(false);
    fitting.SetBestFit(16.0f);
    const Text::Layout& layout = LayoutOf(fitting);
    EXPECT_TRUE(layout.fits);
    EXPECT_LT(layout.fontSize, 38.0f);
    EXPECT_GE(layout.fontSize, 16.0f);
    EXPECT_EQ(fitting.GetShownFontSize(), layout.fontSize);
    EXPECT_TRUE(Inside(fitting.GetDrawnRect(), BoxOf(fitting)));

    // One pixel larger does not fit.
    const float scale = engine.GetRenderer()->GetPainter().GetRenderScale();
    Text& larger = Label("888.888 mm", {140.0f, 50.0f}, layout.fontSize + 1.0f / scale, Text::Anchor::MiddleLeft);
    larger.SetWrap(false);
    EXPECT_FALSE(LayoutOf(larger).fits);

    // A short text keeps its size.
    Text& shortText = Label("100", {140.0f, 50.0f}, 38.0f);
    shortText.SetWrap(false);
    shortText.SetBestFit(16.0f);
    EXPECT_EQ(LayoutOf(shortText).fontSize, 38.0f);
}

TEST_F(TextLayoutTest, PaddingKeepsTheTextOffTheEdges) {
    for (const Text::Anchor alignment : {Text::Anchor::MiddleLeft, Text::Anchor::MiddleCenter, Text::Anchor::UpperRight}) {
        Text& text = Label("778.839 M", {230.0f, 64.0f}, 33.0f, alignment);
        text.SetWrap(false);
        text.SetBestFit(16.0f);
        text.SetPadding({22.0f, 4.0f});
        const Rect box = BoxOf(text);
        const Rect inner{box.x + 22.0f, box.y + 4.0f, box.width - 44.0f, box.height - 8.0f};
        EXPECT_TRUE(LayoutOf(text).fits);
        EXPECT_TRUE(Inside(text.GetDrawnRect(), inner)) << static_cast<int>(alignment);
    }
    // Without the room the padding takes, the same text would not need to shrink.
    Text& padded = Label("888.888 mm", {230.0f, 64.0f}, 33.0f);
    padded.SetWrap(false);
    padded.SetBestFit(10.0f);
    padded.SetPadding({40.0f, 0.0f});
    Text& plain = Label("888.888 mm", {230.0f, 64.0f}, 33.0f);
    plain.SetWrap(false);
    plain.SetBestFit(10.0f);
    EXPECT_LT(LayoutOf(padded).fontSize, LayoutOf(plain).fontSize);
}

TEST_F(TextLayoutTest, TheBestFitStopsAtItsMinimum) {
    Text& text = Label("Gesammelt, während du weg warst", {120.0f, 40.0f}, 50.0f);
    text.SetBestFit(30.0f);
    const Text::Layout& layout = LayoutOf(text);
    EXPECT_FALSE(layout.fits);
    EXPECT_EQ(layout.fontSize, 30.0f);
}

TEST_F(TextLayoutTest, TheBestFitKeepsToTheLinesAllowed) {
    const std::string sentence = "Wonderful! Your grove is in good hands now.";
    Text& free = Label(sentence, {600.0f, 400.0f}, 60.0f);
    free.SetBestFit(10.0f);
    EXPECT_GT(LayoutOf(free).block.lines, 1);
    EXPECT_EQ(LayoutOf(free).fontSize, 60.0f);

    Text& oneLine = Label(sentence, {600.0f, 400.0f}, 60.0f);
    oneLine.SetBestFit(10.0f, 1);
    const Text::Layout& layout = LayoutOf(oneLine);
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(layout.block.lines, 1);
    EXPECT_LT(layout.fontSize, 60.0f);

    // The box's height counts as well: three lines that are not tall enough shrink to fit.
    Text& low = Label(sentence, {300.0f, 90.0f}, 60.0f);
    low.SetBestFit(10.0f);
    const Text::Layout& lowLayout = LayoutOf(low);
    EXPECT_TRUE(lowLayout.fits);
    EXPECT_TRUE(Inside(low.GetDrawnRect(), BoxOf(low)));
}

// Every pixel the text and its outline colour lies inside the drawn rectangle, and that
// rectangle lies inside the box of a text that fits, whatever the alignment.
TEST_F(TextLayoutTest, TheDrawnRectHoldsEveryPixelOfTheText) {
    for (const Text::Anchor alignment : {Text::Anchor::MiddleLeft, Text::Anchor::UpperCenter, Text::Anchor::LowerRight}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        Text& text = Label("Bramblewick Wood", {500.0f, 300.0f}, 90.0f, alignment);
        text.SetOutline(6.0f, Color::FromBytes(200, 30, 30));
        text.SetBestFit(20.0f);
        Frames(1);
        const Rect drawn = text.GetDrawnRect();
        ASSERT_GT(drawn.width, 0.0f);
        EXPECT_TRUE(Inside(drawn, BoxOf(text)));
        SDL_Surface* frame = engine.GetRenderer()->CaptureSurface();
        ASSERT_NE(frame, nullptr);
        int outside = 0;
        int inside = 0;
        const auto* pixels = static_cast<const Uint32*>(frame->pixels);
        for (int y = 0; y < frame->h; ++y) {
            for (int x = 0; x < frame->w; ++x) {
                const Uint32 p = pixels[y * frame->pitch / 4 + x];
                const Color c = Color::FromBytes((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                if (Near(c, BACKGROUND, 0.02f)) continue;
                // Output pixels are half a screen unit, counted from the top.
                const float sx = (static_cast<float>(x) + 0.5f) * 2.0f;
                const float sy = 1920.0f - (static_cast<float>(y) + 0.5f) * 2.0f;
                (drawn.Contains({sx, sy}) ? inside : outside)++;
            }
        }
        SDL_FreeSurface(frame);
        EXPECT_GT(inside, 500);
        EXPECT_EQ(outside, 0);
        engine.DestroyImmediate(text.GetGameObject());
    }
}

}  // namespace
}  // namespace bramblewick::test
