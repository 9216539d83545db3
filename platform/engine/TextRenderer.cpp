/*
 * Breaks texts into lines and renders them to textures with SDL_ttf. Each request first picks a
 * font file with ChooseFontFile; LayOut then measures with a resizable font from MeasuringFont,
 * while Get renders with one from OpenFont that is fixed in size, outline and direction. Get keeps
 * its textures in _cache, stamped with the current frame, and EndFrame moves the frame on and
 * destroys those unused for too long, so a pointer from Get must not be kept past EndFrame. Fonts
 * stay open until the destructor. A font that cannot be opened leads to empty results, not to an
 * exception.
 */
#include "platform/engine/TextRenderer.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string_view>

#include "platform/files/RegularFile.h"

namespace bramblewick {
namespace {

// Code points of a UTF-8 string; malformed bytes are skipped.
std::vector<std::uint32_t> CodePoints(const std::string& text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte tell how many bytes follow: 110 one, 1110 two, 11110
        // three. A byte that cannot begin a character gives -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the string is skipped too, which keeps the loop below
        // from reading past the end.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte, and each following byte adds six
        // more. For C2 BB, C2 & 1F is 2, and (2 << 6) | 3B gives BB, the code point of ».
        std::uint32_t cp = extra == 0 ? c : (c & (0x3Fu >> extra));
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        points.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

// The Arabic blocks of Unicode with their supplements and presentation forms. A single such code
// point makes Get and LayOut treat the whole text as right-to-left.
bool IsArabic(std::uint32_t cp) {
    return (cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
           (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

// Right-to-left shaping lays every glyph out from the right, numbers and Latin words included.
// Reversing those runs first makes them read left to right again inside the right-to-left line.
std::string KeepLatinRunsReadable(const std::string& text) {
    // A space is not part of a run, so the words of a Latin phrase are reversed one by one.
    auto isRunChar = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // The range test goes first, so bytes of multi-byte characters are left alone whatever the
        // locale calls a letter.
        return u < 0x80 && (std::isalnum(u) || c == '.' || c == ',' || c == ':' || c == '%' || c == '+' ||
                            c == '-' || c == '/');
    };
    std::string out = text;
    std::size_t i = 0;
    while (i < out.size()) {
        if (!isRunChar(out[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < out.size() && isRunChar(out[end])) ++end;
        // Marks at the ends of a run belong to the sentence around it and keep their place:
        // "12:30," becomes "03:21,", with only the time reversed. A run of marks alone shrinks to
        // nothing and stays as it is.
        std::size_t first = i;
        std::size_t last = end;
        while (first < last && !std::isalnum(static_cast<unsigned char>(out[first]))) ++first;
        while (last > first && !std::isalnum(static_cast<unsigned char>(out[last - 1]))) --last;
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.begin() + static_cast<std::ptrdiff_t>(last));
        i = end;
    }
    return out;
}

// Punctuation that French and Spanish set after a space but that must never begin a line.
bool StartsWithClosingMark(std::string_view rest) {
    static constexpr std::string_view MARKS[] = {"!", "?", ":", ";", "%", ")", "]", "\xC2\xBB" /* » */};
    // Compared as strings because » takes two bytes in UTF-8.
    for (std::string_view mark : MARKS) {
        if (rest.substr(0, mark.size()) == mark) return true;
    }
    return false;
}

bool EndsWithOpeningMark(std::string_view before) {
    static constexpr std::string_view MARKS[] = {"(", "[", "\xC2\xAB" /* « */, "\xC2\xBF" /* ¿ */, "\xC2\xA1" /* ¡ */};
    for (std::string_view mark : MARKS) {
        // The length test comes first, since the subtraction would wrap around for a shorter text.
        if (before.size() >= mark.size() && before.substr(before.size() - mark.size()) == mark) return true;
    }
    return false;
}

bool IsAddressSeparator(char c) { return c == '/' || c == '.' || c == '@' || c == '-' || c == '_'; }

// A file path or an e-mail address: a run without spaces that holds a slash or an at sign.
bool IsAddress(std::string_view run) { return run.find('/') != std::string_view::npos || run.find('@') != std::string_view::npos; }

// The run without spaces that holds position i.
std::string_view RunAround(std::string_view text, std::size_t i) {
    // Position i must not be a space itself, or the search to the left would stop right there and
    // the run would come out empty. SplitWords calls this on a separator.
    const std::size_t space = text.rfind(' ', i);
    const std::size_t start = space == std::string_view::npos ? 0 : space + 1;
    const std::size_t end = std::min(text.find(' ', i), text.size());
    return text.substr(start, end - start);
}

// The words of a paragraph, each with the spaces that come before it. A line may break only
// before a word; spaces that must not break (before a closing mark, after an opening one) stay
// inside a word, and a path or an address may break after its separators.
struct Word {
    // Used only when the word joins the line before it; dropped when the word starts a new line.
    // Empty for the first word, whose leading spaces are in its text, and after a break at a
    // separator. Both members are views into the paragraph, which must outlive them.
    std::string_view spaces;
    std::string_view text;
};

std::vector<Word> SplitWords(std::string_view paragraph) {
    std::vector<Word> words;
    std::size_t i = 0;
    std::size_t wordStart = 0;
    std::string_view spaces;
    while (i < paragraph.size()) {
        // A path or an address has no spaces to break at; it may break after its separators.
        if (i > wordStart && paragraph[i - 1] != ' ' && i + 1 < paragraph.size() && paragraph[i + 1] != ' ' &&
            IsAddressSeparator(paragraph[i]) && !IsAddressSeparator(paragraph[i + 1]) &&
            IsAddress(RunAround(paragraph, i))) {
            // The separator ends the piece before it: "assets/fonts/a.ttf" gives "assets/",
            // "fonts/", "a." and "ttf". A word such as "well-known" stays whole, because its run
            // holds no slash or at sign.
            words.push_back({spaces, paragraph.substr(wordStart, i + 1 - wordStart)});
            spaces = {};
            wordStart = ++i;
            continue;
        }
        if (paragraph[i] != ' ') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < paragraph.size() && paragraph[end] == ' ') ++end;
        const std::string_view before = paragraph.substr(wordStart, i - wordStart);
        // In "Vraiment ? Oui" the first space comes before a closing mark, so "Vraiment ?" stays
        // one word and only the second space allows a break. Spaces at the start or end of the
        // paragraph separate nothing and stay inside the first or last word.
        const bool breakable = !before.empty() && end < paragraph.size() &&
                               !StartsWithClosingMark(paragraph.substr(end)) && !EndsWithOpeningMark(before);
        if (breakable) {
            words.push_back({spaces, before});
            spaces = paragraph.substr(i, end - i);
            wordStart = end;
        }
        i = end;
    }
    // Runs for an empty paragraph too, giving one empty word; that is how a blank line survives in
    // LayOut.
    words.push_back({spaces, paragraph.substr(wordStart)});
    return words;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

int LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0;
    int h = 0;
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    return w;
}

void DestroyRendered(TextRenderer::Rendered& r) {
    if (r.fill) SDL_DestroyTexture(r.fill);
    if (r.outline) SDL_DestroyTexture(r.outline);
    r.fill = r.outline = nullptr;
}

}  // namespace

TextRenderer::TextRenderer(const AssetPaths& paths, std::vector<std::filesystem::path> defaultFonts)
    : _paths(paths), _defaultFonts(std::move(defaultFonts)) {
    // A failure here is not fatal: no font opens afterwards, so Get returns null and the measuring
    // methods report no size.
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) std::cerr << "bramblewick: text is unavailable: " << TTF_GetError() << '\n';
}

// SDL frees a renderer's textures along with it, so this object has to go before the SDL renderer
// does. The fonts must be closed before TTF_Quit.
TextRenderer::~TextRenderer() {
    for (auto& [key, rendered] : _cache) DestroyRendered(rendered);
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    for (auto& [key, font] : _measuringFonts) TTF_CloseFont(font.first);
    if (_ttfReady) TTF_Quit();
}

TTF_Font* TextRenderer::OpenFont(const std::filesystem::path& file, int pixelSize, int outline, bool rightToLeft) {
    // Outline and direction are settings of the open font itself, so each combination gets its own
    // font and no user disturbs another. The fonts belong to this object; callers must not close
    // them.
    const auto key = std::make_tuple(file.string(), pixelSize, outline, rightToLeft);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    std::string error = "text is unavailable";
    TTF_Font* font = nullptr;
    if (_ttfReady) {
        try {
            // FreeType reads the file piece by piece for as long as the font is open.
            FileStream stream = OpenRegularFile(file, MAX_FONT_FILE_BYTES);
            SDL_RWops* rw = SDL_RWFromFP(stream.get(), SDL_TRUE);
            // SDL closes the file once it has accepted it, so the stream gives up ownership only
            // on success; after a failure the stream still closes it. Releasing earlier would leak
            // the file, not releasing would close it twice.
            if (rw != nullptr) stream.release();
            // The 1 hands the SDL stream to SDL_ttf, which closes it even when the font does not
            // open.
            font = rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
            if (font == nullptr) error = TTF_GetError();
        } catch (const FileReadError& e) {
            error = e.what();
        }
    }
    if (!font) {
        // Failures are not remembered as fonts, so each call tries the file again; this list keeps
        // the message to one per file.
        if (std::find(_reportedMissing.begin(), _reportedMissing.end(), file.string()) == _reportedMissing.end()) {
            _reportedMissing.push_back(file.string());
            std::cerr << "bramblewick: cannot open font '" << file.string() << "': " << error << '\n';
        }
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    if (rightToLeft) {
        TTF_SetFontScriptName(font, "Arab");
        TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
    }
    _fonts.emplace(key, font);
    return font;
}

TTF_Font* TextRenderer::MeasuringFont(const std::filesystem::path& file, int pixelSize, bool rightToLeft) {
    // The size is not part of the key: one font per file and direction is resized as needed, so
    // the many sizes tried by a best fit do not each leave a font open.
    const auto key = std::make_pair(file.string(), rightToLeft);
    auto it = _measuringFonts.find(key);
    if (it == _measuringFonts.end() && _ttfReady) {
        // A font of its own, so that resizing it never changes one that renders.
        TTF_Font* font = nullptr;
        try {
            FileStream stream = OpenRegularFile(file, MAX_FONT_FILE_BYTES);
            SDL_RWops* rw = SDL_RWFromFP(stream.get(), SDL_TRUE);
            if (rw != nullptr) stream.release();
            font = rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        } catch (const FileReadError&) {
            font = nullptr;
        }
        if (font != nullptr) {
            if (rightToLeft) {
                TTF_SetFontScriptName(font, "Arab");
                TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
            }
            it = _measuringFonts.emplace(key, std::make_pair(font, pixelSize)).first;
        }
    }
    if (it != _measuringFonts.end()) {
        auto& [font, size] = it->second;
        // The stored size changes only after the resize has worked, so it matches what the font
        // really has. A failed resize falls through to the font fixed at this size.
        if (size == pixelSize || TTF_SetFontSize(font, pixelSize) == 0) {
            size = pixelSize;
            return font;
        }
    }
    // The font that renders at this size reports why it cannot be opened, if it cannot.
    return OpenFont(file, pixelSize, 0, rightToLeft);
}

// Returns an empty path when there are no default fonts and none was found by name; callers check
// for that before opening.
std::filesystem::path TextRenderer::ChooseFontFile(const std::string& text, const std::string& font) {
    if (!font.empty()) {
        // Named fonts are remembered under an empty text, and texts under an empty font name. An
        // empty text counts as ASCII and never reaches the second kind, so the two cannot collide.
        const auto key = std::make_pair(std::string{}, font);
        if (auto it = _chosen.find(key); it != _chosen.end()) return it->second;
        auto file = _paths.Resolve(font);
        if (!file) {
            std::cerr << "bramblewick: missing font '" << font << "' (looked in " << _paths.DescribeRoots()
                      << "); using the default font\n";
        }
        const auto chosen = file ? *file : ChooseFontFile(text, {});
        // Remembering the outcome also keeps the warning above from being printed at each call.
        _chosen.emplace(key, chosen);
        return chosen;
    }
    if (_defaultFonts.empty()) return {};
    // Pure ASCII is served by the first font; other texts look for a font with all glyphs.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
    if (ascii || _defaultFonts.size() == 1) return _defaultFonts.front();
    const auto key = std::make_pair(text, std::string{});
    if (auto it = _chosen.find(key); it != _chosen.end()) return it->second;
    const auto points = CodePoints(text);
    std::filesystem::path best = _defaultFonts.front();
    std::size_t bestCount = 0;
    for (const auto& file : _defaultFonts) {
        // The size does not matter here, since the probe is only asked which glyphs it has.
        TTF_Font* probe = OpenFont(file, 16, 0, false);
        if (!probe) continue;
        const auto count = static_cast<std::size_t>(std::count_if(points.begin(), points.end(), [&](std::uint32_t cp) {
            // Control characters such as a line break need no glyph, so they count as present and
            // do not speak against a font.
            return cp < 0x20 || TTF_GlyphIsProvided32(probe, cp) != 0;
        }));
        // Only a strictly better count wins, so the order of the list settles ties. For 10 code
        // points, fonts with 7, 7 and 10 glyphs leave the first in place until the third replaces
        // it and ends the search.
        if (count > bestCount) {
            best = file;
            bestCount = count;
        }
        if (count == points.size()) break;
    }
    if (_chosen.size() > 4096) _chosen.clear();  // texts change; keep the memo small
    _chosen.emplace(key, best);
    return best;
}

const TextRenderer::Rendered* TextRenderer::Get(SDL_Renderer* renderer, const std::string& text,
                                                const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return nullptr;
    // The SDL renderer is not part of the key, so callers have to keep passing the one the
    // textures were made with.
    const auto key = std::make_tuple(text, style.font, style.pixelSize, style.outline, style.wrapWidth, style.alignment);
    if (auto it = _cache.find(key); it != _cache.end()) {
        it->second.lastUsed = _frame;
        // A text that failed to render is cached as well, with no fill, so it is not tried again
        // in each frame.
        return it->second.fill ? &it->second : nullptr;
    }
    Rendered rendered;
    rendered.lastUsed = _frame;
    const auto file = ChooseFontFile(text, style.font);
    const auto points = CodePoints(text);
    const bool rightToLeft = std::any_of(points.begin(), points.end(), IsArabic);
    // The cache key keeps the text as given; only the rendered string has its runs reversed.
    const std::string shaped = rightToLeft ? KeepLatinRunsReadable(text) : text;
    TTF_Font* font = file.empty() ? nullptr : OpenFont(file, style.pixelSize, 0, rightToLeft);
    if (font) {
        // Rendered white so that the colour can be applied when drawing: one texture serves every
        // colour, and a colour change needs no new render.
        const SDL_Color white{255, 255, 255, 255};
        const auto wrapAlign = static_cast<int>(style.alignment);
        // Set before each render, because the font is shared by styles of different alignment and
        // keeps the last value.
        TTF_SetFontWrappedAlign(font, wrapAlign);
        const auto wrap = static_cast<Uint32>(std::max(0, style.wrapWidth));
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, shaped.c_str(), white, wrap)) {
            rendered.fill = SDL_CreateTextureFromSurface(renderer, surface);
            rendered.width = surface->w;
            rendered.height = surface->h;
            SDL_FreeSurface(surface);
            ++_renders;
        }
        if (style.outline > 0) {
            if (TTF_Font* outlined = OpenFont(file, style.pixelSize, style.outline, rightToLeft)) {
                TTF_SetFontWrappedAlign(outlined, wrapAlign);
                // An outlined line is wider by the outline on both sides, so its room grows
                // equally: 200 with an outline of 3 becomes 206. Zero stays zero, since it means
                // breaking at line breaks only.
                const auto outlineWrap = wrap > 0 ? wrap + static_cast<Uint32>(2 * style.outline) : 0u;
                if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(outlined, shaped.c_str(), white, outlineWrap)) {
                    rendered.outline = SDL_CreateTextureFromSurface(renderer, surface);
                    rendered.outlineWidth = style.outline;
                    rendered.outlineTextureWidth = surface->w;
                    rendered.outlineTextureHeight = surface->h;
                    SDL_FreeSurface(surface);
                }
            }
        }
        if (rendered.fill) SDL_SetTextureBlendMode(rendered.fill, SDL_BLENDMODE_BLEND);
        if (rendered.outline) SDL_SetTextureBlendMode(rendered.outline, SDL_BLENDMODE_BLEND);
    }
    auto [it, inserted] = _cache.emplace(key, rendered);
    return it->second.fill ? &it->second : nullptr;
}

Vector2 TextRenderer::Measure(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    const auto file = ChooseFontFile(text, style.font);
    TTF_Font* font = file.empty() ? nullptr : OpenFont(file, style.pixelSize, 0, false);
    if (!font) return {};
    // Widest line and the number of lines; wrapping is left to the renderer.
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    // The comparison includes the end of the text, so a final line break counts as an empty last
    // line: "a\n" has 2 lines.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0;
        int h = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Each line counts with the full line skip, the last included: 2 lines with a skip of 48 are
    // 96 high. LayOut counts its last line by the font's height instead.
    return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font))};
}

// Fills lines greedily, paragraph by paragraph. When nothing can be measured, the block comes back
// without text or lines, carrying only the outline.
TextBlock TextRenderer::LayOut(const std::string& text, const TextStyle& style, int maxWidth) {
    TextBlock block;
    block.outline = std::max(0, style.outline);
    if (text.empty() || style.pixelSize <= 0) return block;
    const auto file = ChooseFontFile(text, style.font);
    const auto points = CodePoints(text);
    const bool rightToLeft = std::any_of(points.begin(), points.end(), IsArabic);
    TTF_Font* font = file.empty() ? nullptr : MeasuringFont(file, style.pixelSize, rightToLeft);
    if (!font) return block;
    // The outline takes its share on both sides: 200 with an outline of 4 leaves 192 for the
    // glyphs. A room of 0 turns wrapping off.
    const int room = maxWidth > 0 ? std::max(0, maxWidth - 2 * block.outline) : 0;
    std::vector<std::string> lines;
    const auto addLine = [&](std::string_view line) {
        // Spaces at the ends of a line would shift centred and right-aligned text, so they are
        // neither kept nor measured.
        const std::string trimmed(TrimSpaces(line));
        block.width = std::max(block.width, LineWidth(font, trimmed));
        lines.push_back(trimmed);
    };
    const std::string_view all(text);
    std::size_t start = 0;
    while (start <= all.size()) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        const std::string_view paragraph = all.substr(start, end - start);
        if (room <= 0) {
            addLine(paragraph);
        } else {
            std::string line;
            for (const Word& word : SplitWords(paragraph)) {
                // The first word is taken whatever its width, so a word wider than the room stands
                // on a line of its own and is not cut.
                if (line.empty()) {
                    line = std::string(word.spaces) + std::string(word.text);
                    continue;
                }
                std::string longer = line + std::string(word.spaces) + std::string(word.text);
                // Measured trimmed, just as addLine will store it. With a room of 100, "aaa bbb"
                // at 90 stays together; if " ccc" makes it 140, the line is closed and "ccc"
                // begins the next one.
                if (LineWidth(font, std::string(TrimSpaces(longer))) <= room) {
                    line = std::move(longer);
                } else {
                    addLine(line);
                    // The spaces before the word are dropped, as the line break takes their place.
                    line = std::string(word.text);
                }
            }
            // The last line is still open when the words run out.
            addLine(line);
        }
        if (end >= all.size()) break;
        start = end + 1;
    }
    block.lines = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Joined with line breaks, so that Get can render the block without wrapping it again.
        if (i > 0) block.text += '\n';
        block.text += lines[i];
    }
    // The skip counts between lines and the last line adds only its own height: 3 lines with a
    // skip of 48 and a height of 44 make 2 * 48 + 44 = 140.
    block.height = TTF_FontLineSkip(font) * (block.lines - 1) + TTF_FontHeight(font);
    block.overflows = maxWidth > 0 && block.OuterWidth() > maxWidth;
    return block;
}

void TextRenderer::EndFrame(std::uint64_t frame) {
    // Texts fetched from now on are stamped with this number.
    _frame = frame;
    for (auto it = _cache.begin(); it != _cache.end();) {
        // The numbers are unsigned, so frames must not go backwards: a smaller frame would wrap
        // the difference to a huge value and drop textures still in use.
        if (frame - it->second.lastUsed > CACHE_FRAMES) {
            // The cache entry does not free its textures by itself, so they are destroyed before
            // it is erased.
            DestroyRendered(it->second);
            it = _cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bramblewick
