#pragma once
// Text through SDL2_ttf. Fonts are opened once per file, pixel size and outline width. Rendered
// texts are kept as white textures keyed by the string and its style, so a colour or alpha change
// costs nothing (the texture is tinted when drawn) and an unchanged text is never rendered twice;
// textures not drawn for a while are let go.
//
// Fonts named by a text are resource paths inside the asset roots. A text without its own font
// uses the first font of the default chain that has every glyph of the string, so scripts the
// main font lacks (CJK, say) come from a fallback font. Arabic texts are shaped right to left.
//
// Lines are broken by LayOut, only between words (a path or an e-mail address also after its
// separators), never inside one: a word wider than the room
// stays whole on its own line (and the block says it overflows), so a box too narrow shows as
// a text too wide rather than as a word cut in two. What is drawn is the laid-out block.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/AssetPaths.h"
#include "platform/engine/Math.h"

namespace bramblewick {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

struct TextStyle {
    std::string font;   // resource path; empty: the default chain
    int pixelSize = 32;  // in output pixels
    int outline = 0;     // in output pixels
    int wrapWidth = 0;   // in output pixels; 0 wraps only at line breaks
    TextAlignment alignment = TextAlignment::Left;

    auto Key() const { return std::tie(font, pixelSize, outline, wrapWidth, alignment); }
};

// A text broken into lines for one style, in output pixels.
struct TextBlock {
    std::string text;  // the lines joined by '\n', without the spaces at their ends
    int lines = 0;
    int width = 0;     // of the widest line's glyphs, without the outline
    int height = 0;    // of the lines' glyphs, without the outline
    int outline = 0;   // drawn around the glyphs on every side
    bool overflows = false;  // a word alone is wider than the width allowed

    int OuterWidth() const { return width + 2 * outline; }
    int OuterHeight() const { return height + 2 * outline; }
};

class TextRenderer {
public:
    // Frames a cached text survives without being drawn.
    static constexpr std::uint64_t CACHE_FRAMES = 120;
    // Fonts with every script of a language family run to a few dozen megabytes.
    static constexpr std::size_t MAX_FONT_FILE_BYTES = 128u * 1024u * 1024u;

    TextRenderer(const AssetPaths& paths, std::vector<std::filesystem::path> defaultFonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct Rendered {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;  // drawn behind, offset by -outline pixels
        int width = 0;
        int height = 0;
        int outlineWidth = 0;
        int outlineTextureWidth = 0;
        int outlineTextureHeight = 0;
        std::uint64_t lastUsed = 0;
    };

    // The rendered text; nullptr for an empty text or when no font can be opened.
    const Rendered* Get(SDL_Renderer* renderer, const std::string& text, const TextStyle& style);
    // Size in pixels of the text at that style without rendering it.
    Vector2 Measure(const std::string& text, const TextStyle& style);
    // The text in lines whose glyphs and outline are at most maxWidth pixels wide (0: broken
    // only at its own line breaks), broken between words only. The style's wrap width is not
    // used; the block's text is drawn with none.
    TextBlock LayOut(const std::string& text, const TextStyle& style, int maxWidth);
    // Lets go of textures unused for CACHE_FRAMES frames.
    void EndFrame(std::uint64_t frame);
    std::size_t CachedCount() const { return _cache.size(); }
    std::uint64_t RenderCount() const { return _renders; }
    // The font file a text of that style would use (for tests and messages).
    std::filesystem::path ChooseFontFile(const std::string& text, const std::string& font);

private:
    TTF_Font* OpenFont(const std::filesystem::path& file, int pixelSize, int outline, bool rightToLeft);
    // One font per file for measuring at any size (resized in place, so trying many sizes
    // opens nothing new).
    TTF_Font* MeasuringFont(const std::filesystem::path& file, int pixelSize, bool rightToLeft);

    const AssetPaths& _paths;
    std::vector<std::filesystem::path> _defaultFonts;
    std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> _fonts;
    std::map<std::pair<std::string, bool>, std::pair<TTF_Font*, int>> _measuringFonts;
    std::map<std::pair<std::string, std::string>, std::filesystem::path> _chosen;
    std::map<std::tuple<std::string, std::string, int, int, int, TextAlignment>, Rendered> _cache;
    std::vector<std::string> _reportedMissing;
    std::uint64_t _frame = 0;
    std::uint64_t _renders = 0;
    bool _ttfReady = false;
};

}  // namespace bramblewick
