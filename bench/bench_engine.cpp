// A frame of 100 alpha-blended 160-pixel sprites and 20 texts: the engine's update alone, the
// engine's update and software drawing, and a bare SDL program drawing the same sprites and texts
// (its texts rendered once, as any program would cache them). Drawing in software costs
// milliseconds, so the figure that counts is the ratio of the last two; it is printed at the end.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"

namespace bw = bramblewick;

namespace {

constexpr int SPRITES = 100;
constexpr int TEXTS = 20;
constexpr int SPRITE_PIXELS = 160;
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
const char* const FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A soft round creature-like disc with an alpha edge, as RGBA bytes.
std::vector<unsigned char> DiscPixels() {
    std::vector<unsigned char> px(SPRITE_PIXELS * SPRITE_PIXELS * 4);
    for (int y = 0; y < SPRITE_PIXELS; ++y) {
        for (int x = 0; x < SPRITE_PIXELS; ++x) {
            const float dx = static_cast<float>(x) - SPRITE_PIXELS / 2.0f;
            const float dy = static_cast<float>(y) - SPRITE_PIXELS / 2.0f;
            const float alpha = std::clamp(SPRITE_PIXELS / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            unsigned char* p = &px[static_cast<std::size_t>((y * SPRITE_PIXELS + x) * 4)];
            p[0] = 150;
            p[1] = static_cast<unsigned char>(60 + x / 2);
            p[2] = 160;
            p[3] = static_cast<unsigned char>(alpha * 255.0f);
        }
    }
    return px;
}

// Where sprite i sits in screen units, at frame f.
bw::Vector2 SpritePlace(int i, int frame) {
    const float wobble = std::sin(static_cast<float>(frame + i) * 0.05f) * 20.0f;
    return {100.0f + static_cast<float>(i % 10) * 96.0f + wobble, 200.0f + static_cast<float>(i / 10) * 150.0f};
}

std::string TextOf(int i) { return "Creature " + std::to_string(i + 1) + "  12.5K"; }

// Moves its sprite a little every frame, like a creature bobbing on the board.
class Bob : public bw::Component {
public:
    Bob(int index, const bw::Camera& camera) : _index(index), _camera(camera) {}

protected:
    void Update() override {
        const bw::Vector2 p = SpritePlace(_index, _frame++);
        GetGameObject().SetPosition(_camera.ScreenToWorldPoint({p.x, p.y, 0}));
    }

private:
    int _index;
    const bw::Camera& _camera;
    int _frame = 0;
};

struct EngineScene {
    EngineScene() : engine(Config()) {
        bw::GameObject& eye = engine.CreateObject("Main Camera");
        eye.SetLocalPosition({0, 0, -10});
        auto& camera = eye.AddComponent<bw::Camera>();
        const auto pixels = DiscPixels();
        const bw::SpritePtr disc = bw::Sprite::Create(
            bw::Texture::FromRgba("disc", SPRITE_PIXELS, SPRITE_PIXELS, pixels.data()), {0.5f, 0.5f},
            // Drawn 160 pixels wide on the 540-pixel frame: 320 screen units, 192 of them per world unit.
            static_cast<float>(SPRITE_PIXELS) * 192.0f / 320.0f);
        for (int i = 0; i < SPRITES; ++i) {
            bw::GameObject& o = engine.CreateObject("sprite");
            o.AddComponent<bw::SpriteRenderer>().SetSprite(disc);
            o.AddComponent<Bob>(i, camera);
        }
        bw::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<bw::Canvas>();
        for (int i = 0; i < TEXTS; ++i) {
            bw::GameObject& label = canvas.AddChild("label");
            label.AddComponent<bw::RectTransform>().Set({0, 0}, {0, 0.5f}, {40, 100.0f + static_cast<float>(i) * 90.0f},
                                                        {1000, 80});
            auto& text = label.AddComponent<bw::Text>();
            text.SetText(TextOf(i));
            text.SetFontSize(48);
        }
        engine.RunFrames(2);
    }
    static bw::EngineConfig Config() {
        bw::EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.width = WIDTH;
        config.height = HEIGHT;
        config.fonts = {FONT};
        return config;
    }
    bw::Engine engine;
};

// Bringing a headless engine up and drawing its first frame (part of the start-up figure).
void BM_EngineStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        bw::Engine engine(EngineScene::Config());
        engine.CreateObject("Main Camera").AddComponent<bw::Camera>();
        engine.RunFrames(1);
    }
}

void BM_EngineUpdateOnly(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state) scene.engine.StepFrame(1.0f / 60.0f, false);
}

void BM_EngineUpdateAndDraw(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state) scene.engine.StepFrame(1.0f / 60.0f, true);
}

// The same picture with SDL alone: a software renderer on a surface at the same logical size.
void BM_BareSdlDraw(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_RenderSetLogicalSize(renderer, 1080, 1920);
    const auto pixels = DiscPixels();
    SDL_Surface* discSurface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels.data()), SPRITE_PIXELS,
                                                                  SPRITE_PIXELS, 32, SPRITE_PIXELS * 4, SDL_PIXELFORMAT_RGBA32);
    // In the software renderer's own pixel format, as the engine keeps its images.
    SDL_Surface* native = SDL_ConvertSurfaceFormat(discSurface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* disc = SDL_CreateTextureFromSurface(renderer, native);
    SDL_SetTextureBlendMode(disc, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(native);
    SDL_FreeSurface(discSurface);
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(FONT, 24);  // 48 screen units at half scale
    std::vector<std::pair<SDL_Texture*, SDL_Point>> texts;
    for (int i = 0; i < TEXTS; ++i) {
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, TextOf(i).c_str(), {255, 255, 255, 255}, 500);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        texts.emplace_back(t, SDL_Point{s->w, s->h});
        SDL_FreeSurface(s);
    }
    int frame = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 40, 60, 40, 255);
        const SDL_FRect screen{0, 0, 1080, 1920};
        SDL_RenderFillRectF(renderer, &screen);
        for (int i = 0; i < SPRITES; ++i) {
            const bw::Vector2 p = SpritePlace(i, frame);
            const SDL_FRect dst{p.x - 160.0f, 1920.0f - p.y - 160.0f, 320.0f, 320.0f};
            SDL_RenderCopyF(renderer, disc, nullptr, &dst);
        }
        for (int i = 0; i < TEXTS; ++i) {
            const SDL_FRect dst{40.0f, 1920.0f - (100.0f + static_cast<float>(i) * 90.0f) - 40.0f,
                                static_cast<float>(texts[i].second.x) * 2.0f, static_cast<float>(texts[i].second.y) * 2.0f};
            SDL_RenderCopyF(renderer, texts[i].first, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
        ++frame;
    }
    for (auto& t : texts) SDL_DestroyTexture(t.first);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyTexture(disc);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// Keeps the medians so the ratio can be printed after the table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

BENCHMARK(BM_EngineStartToFirstFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineUpdateOnly)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineUpdateAndDraw)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlDraw)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto engine = reporter.medians.find("BM_EngineUpdateAndDraw");
    const auto bare = reporter.medians.find("BM_BareSdlDraw");
    if (engine != reporter.medians.end() && bare != reporter.medians.end() && bare->second > 0) {
        std::printf("engine update+draw / bare SDL draw (medians): %.3f\n", engine->second / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}
