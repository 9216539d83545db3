// A frame of the main menu with the options popup open: the update alone, the update with
// software drawing, and a bare SDL program drawing the same pictures and texts for comparison,
// once each on its own and once frame by frame in turn with the engine.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "content/templates/ui/UiTemplates.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/tween/TweenSystem.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "ui/popups/UIManager.h"
#include "ui/screens/menus/UiMainMenu.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {
namespace {

// Simulated seconds for one frame, the same for settling the scene and for the timed steps, so the
// work in a frame doesn't depend on how fast the machine runs.
constexpr float STEP = 1.0f / 60.0f;
// Size of the engine's screen and of the bare program's frame. Both must use the same pair, or the
// two would fill different numbers of pixels.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// Font file for the bare program's texts. If it can't be opened, Collect leaves the texts out, and
// the "items" counter drops accordingly.
constexpr const char* FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The main menu with the options open and settled, as a player sees it.
struct MenuScene {
    // The order matters: the templates are registered before the menu is instantiated from one,
    // and the canvas provider is in place before the popup is requested.
    MenuScene() : engine(Config()), tweens(engine) {
        canvas = &engine.CreateObject("GameCanvas");
        canvas->AddComponent<Canvas>();
        RegisterUiTemplates(engine.GetTemplates());
        UiServices::Get().getGameCanvas = [this] { return canvas; };
        // These two singletons outlive the scene, since the destructor leaves them alone. A later
        // benchmark in the same process finds them present, hence the check before creating.
        if (!Singleton<GameSettings>::IsValid()) Singleton<GameSettings>::CreateInstance();
        if (!Singleton<LocalizationDB>::IsValid()) Singleton<LocalizationDB>::CreateInstance();
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        engine.Instantiate(UiMainMenu::PREFAB_PATH, canvas);
        UIManager::Instance().DisplayUIPopup("Prefabs/UI/MainMenu/UIOptions");
        // 120 steps of 1/60 s are two simulated seconds, which lets opening animations finish
        // before anything is timed or listed.
        for (int i = 0; i < 120; ++i) engine.StepFrame(STEP, true);
    }
    // The engine shuts down while the popup manager and the services still exist. The reset then
    // drops the canvas provider, whose lambda holds this scene's address and would dangle.
    ~MenuScene() {
        engine.Shutdown();
        Singleton<UIManager>::DestroyInstance();
        UiServices::Reset();
    }
    // Static because it is called in the initializer list, before any member exists.
    static EngineConfig Config() {
        EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.width = WIDTH;
        config.height = HEIGHT;
        config.assetRoots = {BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR};
        return config;
    }
    // Declared before the tween system, which takes the engine in its constructor: members are
    // built in this order and destroyed in reverse.
    Engine engine;
    TweenSystem tweens;
    // The object the menu is instantiated under, and the root from which Collect starts its walk.
    GameObject* canvas = nullptr;
};

// The scene is built and settled outside the loop, so its cost stays out of the measured time.
void BM_MainMenuWithPopup_Update(benchmark::State& state) {
    MenuScene scene;
    for (auto _ : state) scene.engine.StepFrame(STEP, false);
}
BENCHMARK(BM_MainMenuWithPopup_Update)->Unit(benchmark::kMillisecond);

void BM_MainMenuWithPopup_UpdateAndDraw(benchmark::State& state) {
    MenuScene scene;
    for (auto _ : state) scene.engine.StepFrame(STEP, true);
}
BENCHMARK(BM_MainMenuWithPopup_UpdateAndDraw)->Unit(benchmark::kMillisecond);

// What the bare program draws: a texture into a pixel rectangle (nine pieces for sliced ones),
// a filled rectangle, or a text prepared once.
struct BareItem {
    // Borrowed: the texture belongs to the list of owned ones, and several items may share it.
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect target{};
    // White leaves a texture's colours unchanged. Text items keep this default because their
    // colour is already in the rendered letters.
    SDL_Color tint{255, 255, 255, 255};
    bool fill = false;
};

// Clamps before converting, as a float outside the range of Uint8 has no defined conversion.
// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// World rectangles have y growing upwards, SDL's grow downwards from the top left. The top edge
// therefore becomes the y: a rectangle with YMax at SCREEN_HEIGHT lands at y 0. One scale, taken
// from the width, serves both axes and keeps proportions.
SDL_FRect ToPixels(const Rect& r) {
    const float s = static_cast<float>(WIDTH) / static_cast<float>(SCREEN_WIDTH);
    return {r.x * s, (static_cast<float>(SCREEN_HEIGHT) - r.YMax()) * s, r.width * s, r.height * s};
}

// Walks the settled scene and lists what it draws, with textures made by the bare renderer.
std::vector<BareItem> Collect(MenuScene& scene, SDL_Renderer* renderer, std::vector<SDL_Texture*>& owned,
                              std::vector<TTF_Font*>& fonts) {
    std::vector<BareItem> items;
    // Textures by sprite name, so a picture shown several times is loaded and uploaded once.
    std::map<std::string, SDL_Texture*> loaded;
    std::vector<GameObject*> stack{scene.canvas};
    const float s = static_cast<float>(WIDTH) / static_cast<float>(SCREEN_WIDTH);
    std::vector<GameObject*> order;
    // Depth first, parents before children, which gives the painting order: what comes later
    // covers what came before. An inactive object is dropped together with its whole subtree.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        order.push_back(o);
        // Pushed last to first, because the stack hands back the newest entry: children 0, 1, 2 go
        // in as 2, 1, 0 and come out as 0, 1, 2. The loop form also copes with a count of zero in
        // an unsigned type.
        for (std::size_t i = o->GetChildCount(); i-- > 0;) stack.push_back(o->GetChild(i));
    }
    for (GameObject* o : order) {
        auto* rect = o->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        const SDL_FRect target = ToPixels(rect->GetWorldRect());
        if (auto* image = o->GetComponent<Image>(); image != nullptr && image->IsEnabled()) {
            const Color c = image->GetColor();
            BareItem item;
            item.target = target;
            item.tint = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
            const SpritePtr& sprite = image->GetSprite();
            if (!sprite) {
                // An image without a sprite is a plain coloured rectangle; a fully transparent one
                // would paint nothing.
                if (c.a <= 0.0f) continue;
                item.fill = true;
                items.push_back(item);
                continue;
            }
            // A reference into the map: the first lookup inserts a null entry, and the assignment
            // below fills it for later images with the same sprite.
            SDL_Texture*& texture = loaded[sprite->name];
            if (texture == nullptr) {
                auto file = scene.engine.GetAssetPaths().Resolve(sprite->name, {".png"});
                SDL_Surface* surface = IMG_Load(file ? file->string().c_str() : sprite->name.c_str());
                if (surface == nullptr) continue;
                texture = SDL_CreateTextureFromSurface(renderer, surface);
                // The texture has its own copy of the pixels, so the surface can go at once. The
                // texture itself is released by BareMenu through the owned list.
                SDL_FreeSurface(surface);
                owned.push_back(texture);
            }
            item.texture = texture;
            const int w = sprite->width;
            const int h = sprite->height;
            const float b = sprite->border.left;
            // One stretched copy will do unless the sprite is sliced with a border. The left
            // border stands for all four sides here.
            if (image->GetType() != Image::Type::Sliced || b <= 0.0f) {
                item.source = {0, 0, w, h};
                items.push_back(item);
                continue;
            }
            const int bi = static_cast<int>(b);
            // The border on screen, capped at half the target so that opposite corners can't
            // overlap. With a scale of 0.5, a border of 20 becomes 10 pixels; on a target 12
            // pixels high it is cut to 6, and the middle row gets height 0.
            const float bp = std::min({b * s, target.w / 2.0f, target.h / 2.0f});
            // Starts and lengths of the three source columns and rows. A picture 64 wide with a
            // border of 20 has columns at 0, 20 and 44, with widths 20, 24 and 20.
            const int sx[3] = {0, bi, w - bi};
            const int sw[3] = {bi, w - 2 * bi, bi};
            const int sy[3] = {0, bi, h - bi};
            const int sh[3] = {bi, h - 2 * bi, bi};
            // The same split on screen: a target at x 100, 200 wide with a border of 10, has
            // columns at 100, 110 and 290, with widths 10, 180 and 10.
            const float tx[3] = {target.x, target.x + bp, target.x + target.w - bp};
            const float tw[3] = {bp, target.w - 2 * bp, bp};
            const float ty[3] = {target.y, target.y + bp, target.y + target.h - bp};
            const float th[3] = {bp, target.h - 2 * bp, bp};
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // Copies the texture and tint. Corners keep their proportions, edges stretch
                    // along one axis and the centre along both.
                    BareItem piece = item;
                    piece.source = {sx[col], sy[row], sw[col], sh[row]};
                    piece.target = {tx[col], ty[row], tw[col], th[row]};
                    items.push_back(piece);
                }
            }
        }
        if (auto* text = o->GetComponent<Text>(); text != nullptr && !text->GetText().empty()) {
            // The font size in frame pixels, rounded, and at least 1 so that a tiny text still
            // asks for a usable size.
            const int size = std::max(1, static_cast<int>(text->GetFontSize() * s + 0.5f));
            TTF_Font* font = TTF_OpenFont(FONT, size);
            if (font == nullptr) continue;
            fonts.push_back(font);
            const Color c = text->GetColor();
            const int outline = static_cast<int>(text->GetOutlineWidth() * s + 0.5f);
            if (outline > 0) {
                // The outline is a second, wider rendering drawn beneath the letters.
                TTF_Font* wide = TTF_OpenFont(FONT, size);
                if (wide != nullptr) {
                    fonts.push_back(wide);
                    // The outline is a setting of the font handle, which is why the same file is
                    // opened twice: the handle used for the letters must stay plain.
                    TTF_SetFontOutline(wide, outline);
                    const Color oc = text->GetOutlineColor();
                    // Wraps at the width of the text's rectangle. The floor of 1 keeps a width
                    // below one pixel from turning into a wrap length of zero.
                    SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(
                        wide, text->GetText().c_str(), {Channel(oc.r), Channel(oc.g), Channel(oc.b), 255},
                        static_cast<Uint32>(std::max(1.0f, target.w)));
                    if (back != nullptr) {
                        BareItem item;
                        item.texture = SDL_CreateTextureFromSurface(renderer, back);
                        owned.push_back(item.texture);
                        item.source = {0, 0, back->w, back->h};
                        // Centred in the rectangle: a rendering 120 wide in a target of 200 starts
                        // 40 pixels in. A larger one gets a negative offset and sticks out equally
                        // on both sides.
                        item.target = {target.x + (target.w - static_cast<float>(back->w)) / 2.0f,
                                       target.y + (target.h - static_cast<float>(back->h)) / 2.0f,
                                       static_cast<float>(back->w), static_cast<float>(back->h)};
                        SDL_FreeSurface(back);
                        items.push_back(item);
                    }
                }
            }
            SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text->GetText().c_str(),
                                                                  {Channel(c.r), Channel(c.g), Channel(c.b), 255},
                                                                  static_cast<Uint32>(std::max(1.0f, target.w)));
            if (surface == nullptr) continue;
            BareItem item;
            item.texture = SDL_CreateTextureFromSurface(renderer, surface);
            owned.push_back(item.texture);
            item.source = {0, 0, surface->w, surface->h};
            item.target = {target.x + (target.w - static_cast<float>(surface->w)) / 2.0f,
                           target.y + (target.h - static_cast<float>(surface->h)) / 2.0f,
                           static_cast<float>(surface->w), static_cast<float>(surface->h)};
            SDL_FreeSurface(surface);
            // Listed after the outline, so the letters are painted over it.
            items.push_back(item);
        }
    }
    return items;
}

// The bare program: its own software renderer and frame of the engine's size, and the settled
// menu's pictures and texts listed once.
class BareMenu {
public:
    // Takes a snapshot: the positions, colours and texts are copied into the item list, and
    // stepping the scene later doesn't change what Draw paints.
    explicit BareMenu(MenuScene& scene)
        : _frame(SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888)),
          _renderer(SDL_CreateSoftwareRenderer(_frame)) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        _items = Collect(scene, _renderer, _owned, _fonts);
        // The blend mode set above covers filled rectangles; textures carry their own and need it
        // set one by one.
        for (SDL_Texture* t : _owned) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    // Textures go before the renderer that made them, and the frame goes last because the renderer
    // draws into it.
    ~BareMenu() {
        for (SDL_Texture* t : _owned) SDL_DestroyTexture(t);
        for (TTF_Font* f : _fonts) TTF_CloseFont(f);
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_frame);
    }
    // A copy would hold the same raw pointers and release them a second time.
    BareMenu(const BareMenu&) = delete;
    BareMenu& operator=(const BareMenu&) = delete;

    void Draw() const {
        // Set again for each frame, since a filled item leaves its own colour behind and the clear
        // would use it.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        for (const BareItem& item : _items) {
            if (item.fill) {
                SDL_SetRenderDrawColor(_renderer, item.tint.r, item.tint.g, item.tint.b, item.tint.a);
                SDL_RenderFillRectF(_renderer, &item.target);
                continue;
            }
            // The tint is kept on the texture, and images with the same sprite share one, so it
            // must be set before each copy.
            SDL_SetTextureColorMod(item.texture, item.tint.r, item.tint.g, item.tint.b);
            SDL_SetTextureAlphaMod(item.texture, item.tint.a);
            SDL_RenderCopyF(_renderer, item.texture, &item.source, &item.target);
        }
        // SDL may queue drawing calls; presenting carries them out, so their cost falls inside the
        // measured frame.
        SDL_RenderPresent(_renderer);
        benchmark::DoNotOptimize(_frame->pixels);
    }

    // Counts pieces, not objects: a sliced image adds nine, a text with an outline two.
    std::size_t Count() const { return _items.size(); }

private:
    // Must stay above the renderer, whose initializer uses it.
    SDL_Surface* _frame;
    SDL_Renderer* _renderer;
    std::vector<SDL_Texture*> _owned;
    std::vector<TTF_Font*> _fonts;
    std::vector<BareItem> _items;
};

void BM_BareSdl_SameSpritesAndTexts(benchmark::State& state) {
    MenuScene scene;
    // Declared after the scene and so destroyed before it, while the engine is still running.
    const BareMenu bare(scene);
    for (auto _ : state) bare.Draw();
    state.counters["items"] = static_cast<double>(bare.Count());
}
BENCHMARK(BM_BareSdl_SameSpritesAndTexts)->Unit(benchmark::kMillisecond);

// Takes a copy because nth_element reorders it. With an even count it returns the upper of the two
// middle values: 4, 1, 3, 2 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The engine's frame (update and drawing) and the bare program's in turn, each timed on its own:
// a machine whose load changes during the run slows both alike. The figures are the medians of
// the frame times of each, which a short stall of the machine does not move, and their ratio.
void BM_MainMenuWithPopup_DrawnThenBare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    MenuScene scene;
    const BareMenu bare(scene);
    std::vector<double> drawnSeconds;
    std::vector<double> bareSeconds;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        scene.engine.StepFrame(STEP, true);
        // One reading ends the engine's share and starts the bare program's, so no time falls
        // between them.
        const Clock::time_point drawn = Clock::now();
        bare.Draw();
        const Clock::time_point end = Clock::now();
        drawnSeconds.push_back(std::chrono::duration<double>(drawn - start).count());
        bareSeconds.push_back(std::chrono::duration<double>(end - drawn).count());
        // The reported time is the sum of both frames; the counters below give the shares.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double drawnMedian = Median(drawnSeconds);
    const double bareMedian = Median(bareSeconds);
    // Guards the division. Medians of 6 ms and 2 ms would give a ratio of 3.
    if (bareMedian > 0.0) {
        state.counters["drawn_ms"] = 1000.0 * drawnMedian;
        state.counters["bare_ms"] = 1000.0 * bareMedian;
        state.counters["ratio"] = drawnMedian / bareMedian;
    }
    state.counters["items"] = static_cast<double>(bare.Count());
}
// Manual time makes the benchmark use the value passed to SetIterationTime. Each of the five
// repetitions builds its own scene, and the report shows the aggregates over them.
BENCHMARK(BM_MainMenuWithPopup_DrawnThenBare)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bramblewick

BENCHMARK_MAIN();
