// A frame of the game scene as a busy player sees it: every tile of the board holds a creature,
// all of them produce (some boosted), their progress bars and booster badges float over them,
// stars fly to the HUD, and the HUD and the store strip are on screen. The figures: the update
// alone, the update with software drawing, and a bare SDL program drawing the same sprites and
// texts with the same software renderer and pictures (the limit the engine is compared with),
// once from a single frame and once frame by frame in turn with the engine.
//
// The scene (app/FullBoard.h, which the page's measurement builds too) is built once, as a player
// reaches it (loader, start-up screen, main menu, board), and shared by the benchmarks; it keeps
// playing between them. The bare frame is checked against the
// engine's pixel by pixel (differing_pixels_pct). At the end a few lines tell the figures against
// their goals. With BRAMBLEWICK_BENCH_SHOTS=<folder> both frames are written there as PNG files.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "app/FullBoard.h"
#include "frame/GameContent.h"
#include "board/ArenaDisplayer.h"
#include "board/ArenaTile.h"
#include "board/HudController.h"
#include "board/UISCAnimationController.h"
#include "frame/FrameTemplates.h"
#include "core/GameCore.h"
#include "core/MergeElementRuntime.h"
#include "core/MergeElementRuntimePool.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Painter.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/tween/TweenSystem.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "frame/Game.h"
#include "services/GameCanvas.h"
#include "ui/popups/UIManager.h"

namespace bramblewick {
namespace {

constexpr float STEP = FullBoard::STEP;

// The full board, shared by the benchmarks; it keeps playing between them.
using GameScene = FullBoard;

// What the frame shows, as counters of the benchmark.
void Describe(const GameScene& scene, benchmark::State& state) {
    // Both callers come here after their timed loop, so the counting is not part of the figures,
    // and the counters tell the state after the last frame.
    const FullBoard::Contents contents = scene.Describe();
    state.counters["creatures"] = contents.creatures;
    state.counters["producing"] = contents.producing;
    state.counters["boosted"] = contents.boosted;
    state.counters["stars"] = contents.stars;
    state.counters["active_objects"] = contents.activeObjects;
    state.counters["components"] = contents.components;
}

// Kept apart from Scene() so that main can destroy the board without building it first: when a
// filter leaves out every scene benchmark, the pointer is still null and the reset does nothing.
std::unique_ptr<GameScene>& SharedScene() {
    static std::unique_ptr<GameScene> scene;
    return scene;
}

GameScene& Scene() {
    std::unique_ptr<GameScene>& scene = SharedScene();
    // Built by the first benchmark that asks, before its timed loop starts. If the constructor
    // throws, the pointer stays null and the exception travels on to main.
    if (!scene) {
        scene = std::make_unique<GameScene>(
            std::vector<std::filesystem::path>{BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR});
    }
    return *scene;
}

// Frames of the scene, the boosters renewed every minute of game time outside the timing.
void StepFrames(benchmark::State& state, bool draw) {
    constexpr std::int64_t RENEW_FRAMES = 3600;
    GameScene& scene = Scene();
    scene.KeepBusy();
    Engine& engine = scene.GetEngine();
    Renderer* renderer = engine.GetRenderer();
    // The scene is shared, so the count may already hold the renderings of earlier benchmarks; the
    // difference taken after the loop belongs to this run alone.
    const std::uint64_t rendersBefore = renderer != nullptr ? renderer->GetTextRenderer().RenderCount() : 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.StepFrame(STEP, draw);
        // Counted up before the test, so the first renewal follows frame 3600 and not frame 1;
        // KeepBusy has prepared the stretch before it.
        if (++frames % RENEW_FRAMES == 0) {
            state.PauseTiming();
            scene.RenewBoosters();
            state.ResumeTiming();
        }
    }
    Describe(scene, state);
    if (draw && renderer != nullptr && frames > 0) {
        // Texts whose words changed are rendered anew; the bare frame has none of that work.
        const auto renders = static_cast<double>(renderer->GetTextRenderer().RenderCount() - rendersBefore);
        state.counters["text_renders_per_frame"] = renders / static_cast<double>(frames);
    }
}

void BM_GameScene_Update(benchmark::State& state) { StepFrames(state, false); }
BENCHMARK(BM_GameScene_Update)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GameScene_UpdateAndDraw(benchmark::State& state) { StepFrames(state, true); }
BENCHMARK(BM_GameScene_UpdateAndDraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// ---- the bare program ----

// One SDL call of the bare frame, everything computed beforehand.
struct BareItem {
    // The kind decides which fields count. Fill reads target and tint. Copy reads texture, source,
    // target and tint, and the angle, centre and flip only when turned is set. Geometry reads
    // texture, vertices and indices, with the colour inside the vertices.
    enum class Kind { Fill, Copy, Geometry };
    Kind kind = Kind::Copy;
    // Borrowed: it belongs to the engine's painter or to the text cache of BareFrame, so an item
    // must not be drawn after the Collect that follows it. Null in a Geometry item means plain
    // colour.
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect target{};
    SDL_Color tint{255, 255, 255, 255};
    bool turned = false;  // rotated or mirrored: SDL_RenderCopyExF
    double angle = 0.0;
    SDL_FPoint centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int clip = -1;  // index into the clip rectangles, -1 for none
};

SDL_Color Tint(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Lists the frame's drawing in screen units of the 1080x1920 screen (the renderer scales them
// to its pixels, as for the engine): the background, the world sprites through the main camera,
// then every canvas graphic in draw order under its clip.
class BareFrame {
public:
    BareFrame(Engine& engine, SDL_Renderer* renderer) : _engine(engine), _renderer(renderer) {}
    ~BareFrame() {
        // The textures belong to the borrowed renderer, so a BareFrame must be gone before the
        // engine that owns the renderer. Both benchmarks keep it as a local while the shared scene
        // lives on.
        for (auto& [key, rendered] : _rendered) SDL_DestroyTexture(rendered.texture);
        for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    }
    // A copy would destroy the same textures and close the same fonts a second time.
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    // Lists the frame as it is now; texts already rendered for the last listing are kept.
    void Collect() {
        _items.clear();
        _clips.clear();
        _texts = 0;
        // Each listing has its own number, and Render stamps it on the texts it hands out. A text
        // stamped 7 that listing 8 does not ask for still carries 7 at the end of listing 8 and is
        // dropped there.
        ++_generation;
        Renderer* renderer = _engine.GetRenderer();
        if (renderer == nullptr) throw std::runtime_error("the engine draws nothing");
        _painter = &renderer->GetPainter();
        _scale = _painter->GetRenderScale();
        Camera* camera = _engine.GetMainCamera();
        ScreenQuad screen;
        screen.rect = {0, 0, static_cast<float>(SCREEN_WIDTH), static_cast<float>(SCREEN_HEIGHT)};
        // The alpha is forced to 1 so that the background covers the whole previous picture: Fill
        // would skip a transparent colour, and Draw blends anything below 255.
        Fill(screen, (camera != nullptr ? camera->GetBackgroundColor() : Color::Black()).WithAlpha(1.0f));
        if (camera != nullptr) {
            std::vector<SpriteRenderer*> sprites;
            for (const auto& root : _engine.GetWorld().GetAllRoots()) CollectSprites(*root, sprites);
            // The stable sort keeps sprites of equal order in the sequence the hierarchy walk
            // found them, so a child still lands on top of its parent.
            std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
                return a->GetSortingOrder() < b->GetSortingOrder();
            });
            for (SpriteRenderer* sprite : sprites) AddWorldSprite(*sprite, *camera);
        }
        std::vector<Renderer::CanvasItem> graphics;
        Renderer::CollectCanvasItems(_engine.GetWorld(), graphics);
        for (const Renderer::CanvasItem& item : graphics) {
            // An empty clip hides the graphic completely, so it is left out instead of being
            // listed with a rectangle of no size.
            if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
            _clip = item.clipped ? ClipIndex(item.clip) : -1;
            if (auto* image = dynamic_cast<Image*>(item.graphic)) {
                AddImage(*image);
            } else if (auto* text = dynamic_cast<Text*>(item.graphic)) {
                AddText(*text);
            }
        }
        // The next Collect starts with the background, which takes whatever clip is current. Left
        // at the last graphic's index, it would point into a list that has been cleared by then.
        _clip = -1;
        // Runs after the listing, when the stamps are complete. The items of the previous listing
        // are gone already, so none of them still points at a texture destroyed here.
        for (auto it = _rendered.begin(); it != _rendered.end();) {
            if (it->second.generation == _generation) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->second.texture);
            it = _rendered.erase(it);
        }
    }

    // Changes nothing in the listing, so one Collect can be drawn any number of times, as
    // BM_GameScene_BareSdl does in its loop.
    void Draw() const {
        // Starts at -1 to agree with the clip removed on the next statement. From there the
        // renderer is told only when the clip differs from the previous item's.
        int clip = -1;
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        for (const BareItem& item : _items) {
            if (item.clip != clip) {
                clip = item.clip;
                SDL_RenderSetClipRect(_renderer, clip < 0 ? nullptr : &_clips[static_cast<std::size_t>(clip)]);
            }
            switch (item.kind) {
                case BareItem::Kind::Fill:
                    // An opaque colour replaces what lies beneath, so it needs no blending and the
                    // software renderer is spared reading the target.
                    SDL_SetRenderDrawBlendMode(_renderer, item.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(_renderer, item.tint.r, item.tint.g, item.tint.b, item.tint.a);
                    SDL_RenderFillRectF(_renderer, &item.target);
                    break;
                case BareItem::Kind::Copy:
                    // SDL keeps colour and alpha modulation on the texture, and many items share
                    // one texture, so both are set before each copy; otherwise a sprite would
                    // appear in the tint of the one drawn before it.
                    SDL_SetTextureColorMod(item.texture, item.tint.r, item.tint.g, item.tint.b);
                    SDL_SetTextureAlphaMod(item.texture, item.tint.a);
                    if (item.turned) {
                        SDL_RenderCopyExF(_renderer, item.texture, &item.source, &item.target, item.angle, &item.centre,
                                          item.flip);
                    } else {
                        SDL_RenderCopyF(_renderer, item.texture, &item.source, &item.target);
                    }
                    break;
                case BareItem::Kind::Geometry:
                    if (item.texture != nullptr) {
                        // The tint of a Geometry item travels in its vertices, so the modulation
                        // an earlier copy left on the texture is set back to neutral.
                        SDL_SetTextureColorMod(item.texture, 255, 255, 255);
                        SDL_SetTextureAlphaMod(item.texture, 255);
                    }
                    SDL_RenderGeometry(_renderer, item.texture, item.vertices.data(),
                                       static_cast<int>(item.vertices.size()), item.indices.data(),
                                       static_cast<int>(item.indices.size()));
                    break;
            }
        }
        // The engine draws with this same renderer, so the clip is taken off before it gets the
        // renderer back.
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderPresent(_renderer);
    }

    std::size_t Count() const { return _items.size(); }
    int TextCount() const { return _texts; }

private:
    // Screen units count upwards from the bottom and SDL counts downwards from the top, so the
    // upper edge of the rectangle becomes SDL's y. A rectangle at y 100 with height 80 ends at 180
    // and lands at 1920 - 180 = 1740.
    static float Bottom(const Rect& r) { return static_cast<float>(SCREEN_HEIGHT) - r.YMax(); }
    static SDL_FRect ToSdl(const Rect& r) { return {r.x, Bottom(r), r.width, r.height}; }

    static void CollectSprites(GameObject& object, std::vector<SpriteRenderer*>& sprites) {
        // Testing the object's own flag is enough, because the walk comes down from the roots and
        // stops at an inactive parent.
        if (!object.ActiveSelf() || object.IsDestroyed()) return;
        for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
            Component* c = object.GetComponentAt(i);
            // Everything under a live canvas is left to CollectCanvasItems, so the walk turns back
            // here. The check has a loop of its own so that it is settled before any sprite of the
            // object is added.
            if (c->IsEnabled() && c->IsAlive() && dynamic_cast<Canvas*>(c) != nullptr) return;
        }
        for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
            Component* c = object.GetComponentAt(i);
            if (!c->IsEnabled() || !c->IsAlive()) continue;
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) sprites.push_back(sprite);
        }
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) CollectSprites(*object.GetChild(i), sprites);
    }

    int ClipIndex(const Rect& rect) {
        // The corner is rounded down and the size rounded up to whole units: x 10.4 with width
        // 50.2 becomes 10 with width 51.
        const SDL_Rect clip{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(Bottom(rect))),
                            std::max(0, static_cast<int>(std::ceil(rect.width))),
                            std::max(0, static_cast<int>(std::ceil(rect.height)))};
        // Equal clips share one index, so neighbouring graphics under the same mask do not make
        // Draw set the clip again.
        for (std::size_t i = 0; i < _clips.size(); ++i) {
            const SDL_Rect& c = _clips[i];
            if (c.x == clip.x && c.y == clip.y && c.w == clip.w && c.h == clip.h) return static_cast<int>(i);
        }
        _clips.push_back(clip);
        return static_cast<int>(_clips.size() - 1);
    }

    void Push(BareItem item) {
        // The one place where items enter the list, so each of them carries the clip that was
        // current when it was made.
        item.clip = _clip;
        _items.push_back(std::move(item));
    }

    void Fill(const ScreenQuad& quad, Color color) {
        if (color.a <= 0.0f) return;
        // SDL fills only upright rectangles, so a turned one becomes two triangles that share the
        // diagonal from corner 0 to corner 2. Without a texture the uv values have no effect.
        if (quad.rotation != 0.0f) {
            Vector2 c[4];
            quad.Corners(c);
            Geometry(nullptr, {{c[0], {0, 1}}, {c[1], {1, 1}}, {c[2], {1, 0}}, {c[3], {0, 0}}}, {0, 1, 2, 0, 2, 3}, color);
            return;
        }
        BareItem item;
        item.kind = BareItem::Kind::Fill;
        item.target = ToSdl(quad.rect);
        item.tint = Tint(color);
        Push(std::move(item));
    }

    // A region of a sprite (pixels from its top left) into a quad; the texture is the one the
    // engine uploaded for the sprite, so atlas regions and generated pictures come out the same.
    void CopySprite(const Sprite& sprite, const TextureRegion& region, const ScreenQuad& quad, Color color) {
        if (!sprite.texture) return;
        TextureRegion inTexture = region;
        // The region counts from the sprite's own corner, the copy from the texture's. For a
        // sprite at (256, 128) in an atlas, region x 10 becomes 266.
        inTexture.x += static_cast<float>(sprite.x);
        inTexture.y += static_cast<float>(sprite.y);
        Copy(_painter->Upload(*sprite.texture), inTexture, quad, color);
    }

    void Copy(SDL_Texture* texture, const TextureRegion& region, const ScreenQuad& quad, Color color) {
        if (texture == nullptr || color.a <= 0.0f || quad.rect.width <= 0 || quad.rect.height <= 0) return;
        BareItem item;
        item.texture = texture;
        item.tint = Tint(color);
        // SDL takes the source in whole pixels. A narrow strip may round to nothing, such as a bar
        // filled to 0.4 pixels, and is then dropped by the check below.
        item.source = {static_cast<int>(std::lround(region.x)), static_cast<int>(std::lround(region.y)),
                       static_cast<int>(std::lround(region.width)), static_cast<int>(std::lround(region.height))};
        if (item.source.w <= 0 || item.source.h <= 0) return;
        item.target = ToSdl(quad.rect);
        if (quad.rotation != 0.0f || quad.flipX || quad.flipY) {
            item.turned = true;
            // SDL turns clockwise with its y axis pointing down, while the quad turns the other
            // way, so the sign changes.
            item.angle = -static_cast<double>(quad.rotation);
            // SDL wants the turning point measured from the target's top left corner. With a
            // rectangle at (100, 200) of 80 by 60 and its pivot at (140, 230), that is (40, 30),
            // the middle.
            item.centre = {quad.pivot.x - quad.rect.x, quad.rect.YMax() - quad.pivot.y};
            item.flip = static_cast<SDL_RendererFlip>((quad.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                      (quad.flipY ? SDL_FLIP_VERTICAL : 0));
        }
        Push(std::move(item));
    }

    void Geometry(SDL_Texture* texture, const std::vector<Painter::Vertex>& vertices, std::vector<int> indices,
                  Color color) {
        if (vertices.empty() || color.a <= 0.0f) return;
        BareItem item;
        item.kind = BareItem::Kind::Geometry;
        item.texture = texture;
        const SDL_Color c = Tint(color);
        for (const Painter::Vertex& v : vertices) {
            // Vertices come in screen units that count upwards, so y is turned over here as in
            // ToSdl. Every vertex gets the same colour.
            item.vertices.push_back({{v.position.x, static_cast<float>(SCREEN_HEIGHT) - v.position.y}, c, {v.uv.x, v.uv.y}});
        }
        item.indices = std::move(indices);
        Push(std::move(item));
    }

    void AddWorldSprite(const SpriteRenderer& renderer, const Camera& camera) {
        const SpritePtr& sprite = renderer.GetSprite();
        if (!sprite || renderer.GetColor().a <= 0.0f) return;
        const GameObject& object = renderer.GetGameObject();
        const float k = camera.GetScreenUnitsPerWorldUnit();
        const Vector3 scale = object.GetLossyScale();
        const Vector3 screen = camera.WorldToScreenPoint(object.GetPosition());
        // Local bounds are in world units, so the object's scale is multiplied by the camera's
        // factor: scale 0.5 at 192 screen units per world unit gives 96 screen units for each
        // local unit.
        ScreenQuad quad = ScreenQuad::FromLocal(renderer.GetLocalBounds(), screen.XY(), {scale.x * k, scale.y * k},
                                                object.GetRotation());
        // Toggled and not simply set, so that a renderer's flip cancels one the quad already
        // carries.
        if (renderer.GetFlipX()) quad.flipX = !quad.flipX;
        if (renderer.GetFlipY()) quad.flipY = !quad.flipY;
        CopySprite(*sprite, {0, 0, static_cast<float>(sprite->width), static_cast<float>(sprite->height)}, quad,
               renderer.GetColor());
    }

    static Color DrawColor(const Graphic& graphic) {
        const Color c = graphic.GetColor();
        const Color t = graphic.GetTint();
        // The colour and the tint multiply channel by channel, so two alphas of 0.5 leave 0.25.
        return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }

    static ScreenQuad Sub(const ScreenQuad& quad, const Rect& rect) {
        // Pivot, rotation and flips are kept, so the parts of a turned image all turn about the
        // pivot of the whole and stay joined.
        ScreenQuad sub = quad;
        sub.rect = rect;
        return sub;
    }

    void AddImage(const Image& image) {
        const ScreenQuad quad = image.GetScreenQuad();
        // The methods below divide by the rectangle's width and height and rely on this check.
        if (quad.rect.width <= 0.0f || quad.rect.height <= 0.0f) return;
        const Color color = DrawColor(image);
        if (color.a <= 0.0f) return;
        const SpritePtr& sprite = image.GetSprite();
        switch (image.GetType()) {
            case Image::Type::Simple: Simple(image, quad, color); return;
            case Image::Type::Sliced:
                // Without borders the nine pieces would come down to the middle one, which is the
                // plain image.
                if (!sprite || sprite->border.IsEmpty()) {
                    Simple(image, quad, color);
                } else {
                    Sliced(image, quad, color);
                }
                return;
            case Image::Type::Filled:
                if (image.GetFillAmount() <= 0.0f) return;
                // A linear fill also handles the full amount, since its cut then removes nothing.
                // A full circle goes to Simple, so RadialFill only sees amounts strictly between 0
                // and 1.
                if (image.GetFillMethod() != Image::FillMethod::Radial360) {
                    LinearFill(image, quad, color);
                } else if (image.GetFillAmount() >= 1.0f) {
                    Simple(image, quad, color);
                } else {
                    RadialFill(image, quad, color);
                }
                return;
        }
    }

    void Simple(const Image& image, const ScreenQuad& quad, Color color) {
        const SpritePtr& sprite = image.GetSprite();
        if (!sprite) {
            Fill(quad, color);
            return;
        }
        ScreenQuad target = quad;
        if (image.GetPreserveAspect() && sprite->height > 0) {
            const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
            Rect& r = target.rect;
            // Shrinks the side that is too long and centres the picture along it. A sprite of 200
            // by 100 has aspect 2; in a rectangle of 300 by 300 it keeps the width, gets height
            // 150 and moves up by 75.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
        CopySprite(*sprite, {0, 0, static_cast<float>(sprite->width), static_cast<float>(sprite->height)}, target, color);
    }

    // Nine pieces, the borders kept at the sprite's own size (shrunk alike when the rectangle is
    // smaller than its borders).
    void Sliced(const Image& image, const ScreenQuad& quad, Color color) {
        const Sprite& s = *image.GetSprite();
        const Vector3 scale = image.GetGameObject().GetLossyScale();
        // Turns border pixels into canvas units at 100 units per world unit. A border of 20 pixels
        // on a sprite with 50 pixels per unit becomes 40 units, before the object's scale.
        const float unitsPerPixel = 100.0f / s.pixelsPerUnit;
        float l = s.border.left * unitsPerPixel * std::fabs(scale.x);
        float r = s.border.right * unitsPerPixel * std::fabs(scale.x);
        float b = s.border.bottom * unitsPerPixel * std::fabs(scale.y);
        float t = s.border.top * unitsPerPixel * std::fabs(scale.y);
        const Rect& q = quad.rect;
        // Borders of 60 and 60 in a width of 90 give k = 0.75, so both become 45. The middle
        // column then has no width and is skipped in the loop below.
        if (l + r > q.width) {
            const float k = q.width / (l + r);
            l *= k;
            r *= k;
        }
        if (b + t > q.height) {
            const float k = q.height / (b + t);
            b *= k;
            t *= k;
        }
        const float xs[4] = {q.x, q.x + l, q.XMax() - r, q.XMax()};
        const float ys[4] = {q.y, q.y + b, q.YMax() - t, q.YMax()};
        const float w = static_cast<float>(s.width);
        const float h = static_cast<float>(s.height);
        const float us[4] = {0, s.border.left, w - s.border.right, w};
        // Runs against ys: the target rows go from the bottom up, while picture rows count down
        // from the top. With height 100 and a bottom border of 20, row 0 reads the region from y
        // 80 to 100.
        const float vs[4] = {h, h - s.border.bottom, s.border.top, 0};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const Rect dst{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                const TextureRegion src{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
                if (dst.width <= 0 || dst.height <= 0 || src.width <= 0 || src.height <= 0) continue;
                CopySprite(s, src, Sub(quad, dst), color);
            }
        }
    }

    void LinearFill(const Image& image, const ScreenQuad& quad, Color color) {
        const SpritePtr& sprite = image.GetSprite();
        const float f = image.GetFillAmount();
        Rect dst = quad.rect;
        const float w = sprite ? static_cast<float>(sprite->width) : 0.0f;
        const float h = sprite ? static_cast<float>(sprite->height) : 0.0f;
        TextureRegion src{0, 0, w, h};
        if (image.GetFillMethod() == Image::FillMethod::Horizontal) {
            const bool fromRight = image.GetFillOrigin() == Image::ORIGIN_RIGHT;
            // The start moves before the width shrinks, because the shift needs the full width.
            // Filled to 0.25 from the right, a 400-unit bar starts 300 units in and is 100 wide,
            // and a 200-pixel picture is read from pixel 150 for 50.
            if (fromRight) dst.x += dst.width * (1.0f - f);
            dst.width *= f;
            if (fromRight) src.x = w * (1.0f - f);
            src.width = w * f;
        } else {
            // The picture is cut and not squeezed. Growing from the bottom, the target stays put
            // and the lower rows are read, which are the last ones in the picture; growing from
            // the top, the target moves up and reading starts at row 0.
            if (image.GetFillOrigin() != Image::ORIGIN_TOP) {
                src.y = h * (1.0f - f);
            } else {
                dst.y += dst.height * (1.0f - f);
            }
            dst.height *= f;
            src.height = h * f;
        }
        if (!sprite) {
            Fill(Sub(quad, dst), color);
        } else {
            CopySprite(*sprite, src, Sub(quad, dst), color);
        }
    }

    // A pie growing from its origin: the centre and the points where the sweep meets the edge.
    void RadialFill(const Image& image, const ScreenQuad& quad, Color color) {
        constexpr float PI = 3.14159265358979323846f;
        constexpr float TWO_PI = 2.0f * PI;
        const SpritePtr& sprite = image.GetSprite();
        const Rect& r = quad.rect;
        const Vector2 center = r.Center();
        const float hx = r.width * 0.5f;
        const float hy = r.height * 0.5f;
        // Angles run clockwise from straight up, since boundaryPoint takes x from the sine and y
        // from the cosine. The entries therefore point down, right, up and left, and the clamp
        // keeps an odd origin inside the table.
        static constexpr float ORIGIN_ANGLES[4] = {PI, PI * 0.5f, 0.0f, PI * 1.5f};
        const float start = ORIGIN_ANGLES[std::clamp(image.GetFillOrigin(), 0, 3)];
        const float sweep = image.GetFillAmount() * TWO_PI;
        const float direction = image.IsFillClockwise() ? 1.0f : -1.0f;
        auto boundaryPoint = [&](float angle) {
            const float dx = std::sin(angle);
            const float dy = std::cos(angle);
            // Distance along the ray to the vertical and to the horizontal sides; the nearer one
            // is where it leaves the rectangle. With half sizes 50 and 30 and a ray to the right,
            // tx is 50 and ty is 1e30, so the point lies 50 to the right of the centre. The huge
            // value stands in for a division by almost zero.
            const float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
            const float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
            const float t = std::min(tx, ty);
            return Vector2{center.x + dx * t, center.y + dy * t};
        };
        std::vector<float> steps{0.0f};
        // The angle of the top right corner, a quarter of PI for a square; the other three follow
        // by symmetry. Corners inside the sweep need points of their own, or a straight edge would
        // cut them off.
        const float corner = std::atan2(hx, hy);
        for (float c : {corner, PI - corner, PI + corner, TWO_PI - corner}) {
            // How far the sweep travels from its start before it meets the corner. Two whole turns
            // are added because fmod keeps the sign of a negative number. Half a square clockwise
            // from the bottom meets corners at PI/4 and 3PI/4, so the steps are 0, PI/4, 3PI/4 and
            // PI.
            const float relative = std::fmod((c - start) * direction + 2.0f * TWO_PI, TWO_PI);
            if (relative > 0.0f && relative < sweep) steps.push_back(relative);
        }
        std::sort(steps.begin(), steps.end());
        // Added after sorting, as it is the largest: the loop let in only corners that come before
        // it.
        steps.push_back(sweep);
        const float w = sprite ? static_cast<float>(sprite->width) : 1.0f;
        const float h = sprite ? static_cast<float>(sprite->height) : 1.0f;
        const float texW = sprite ? static_cast<float>(sprite->texture->Width()) : 1.0f;
        const float texH = sprite ? static_cast<float>(sprite->texture->Height()) : 1.0f;
        const float u0 = sprite ? static_cast<float>(sprite->x) : 0.0f;
        const float v0 = sprite ? static_cast<float>(sprite->y) : 0.0f;
        auto makeVertex = [&](Vector2 p) {
            // From the place in the rectangle to a pixel of the sprite, then to a share of the
            // whole texture. The middle of a 128-pixel sprite at x 256 in a texture 1024 wide
            // gives (256 + 64) / 1024 = 0.3125.
            const float u = (u0 + (p.x - r.x) / r.width * w) / texW;
            const float v = (v0 + (1.0f - (p.y - r.y) / r.height) * h) / texH;
            // The uv values come from the unturned point and only the position is rotated, so the
            // picture turns with the pie.
            return Painter::Vertex{quad.pivot + Rotate(p - quad.pivot, quad.rotation), {u, v}};
        };
        std::vector<Painter::Vertex> vertices{makeVertex(center)};
        std::vector<int> indices;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            vertices.push_back(makeVertex(boundaryPoint(start + direction * steps[i])));
            if (i > 0) {
                const int n = static_cast<int>(vertices.size());
                // A fan around vertex 0, the centre: each new edge point closes a triangle with
                // the one before. The first point has no neighbour yet, so four steps give three
                // triangles.
                indices.insert(indices.end(), {0, n - 2, n - 1});
            }
        }
        SDL_Texture* texture = sprite && sprite->texture ? _painter->Upload(*sprite->texture) : nullptr;
        // An image without a sprite is drawn as a plain coloured pie, but one whose picture could
        // not be uploaded is left out.
        if (sprite && texture == nullptr) return;
        Geometry(texture, vertices, std::move(indices), color);
    }

    TTF_Font* Font(const std::filesystem::path& file, int size, int outline, int align) {
        // The outline width is a setting of the opened font, so an outlined font has an entry of
        // its own beside the plain one. A font that failed to open stays null and is tried again
        // at the next request.
        TTF_Font*& font = _fonts[{file.string(), size, outline}];
        if (font == nullptr) {
            font = TTF_OpenFont(file.string().c_str(), size);
            if (font != nullptr && outline > 0) TTF_SetFontOutline(font, outline);
        }
        // Set on each request, because texts with different alignments share one opened font.
        if (font != nullptr) TTF_SetFontWrappedAlign(font, align);
        return font;
    }

    SDL_Texture* Render(TTF_Font* font, const std::string& text, Uint32 wrap, int align, int& w, int& h) {
        // The font pointer stands for file, size and outline together, and stays valid as a key
        // because fonts are closed only in the destructor. Colour is no part of the key: the text
        // is rendered white, so a fade or a colour change reuses the texture.
        RenderedText& rendered = _rendered[{font, text, wrap, align}];
        rendered.generation = _generation;
        if (rendered.texture == nullptr) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, wrap);
            if (surface == nullptr) return nullptr;
            rendered.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            rendered.width = surface->w;
            rendered.height = surface->h;
            SDL_FreeSurface(surface);
            if (rendered.texture == nullptr) return nullptr;
            SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
        }
        w = rendered.width;
        h = rendered.height;
        return rendered.texture;
    }

    // The text rendered white once with SDL_ttf at the engine's pixel size, placed by its
    // alignment in its rectangle and tinted when drawn; an outline is a wider rendering beneath.
    void AddText(const Text& text) {
        if (text.GetText().empty()) return;
        const Color color = DrawColor(text);
        if (color.a <= 0.0f) return;
        const ScreenQuad quad = text.GetScreenQuad();
        const Vector3 scale = text.GetGameObject().GetLossyScale();
        const float sx = std::fabs(scale.x);
        const float sy = std::fabs(scale.y);
        if (sx <= 0.0f || sy <= 0.0f) return;
        // The size in real pixels, at least 1: font size 48 at a scale of 0.5 is opened at 24. The
        // object's own scale is left out here and stretches the finished texture instead.
        const int size = std::max(1, static_cast<int>(std::lround(text.GetFontSize() * _scale)));
        const int outline = text.GetOutlineWidth() > 0
                                ? std::max(1, static_cast<int>(std::lround(text.GetOutlineWidth() * _scale)))
                                : 0;
        // The wrap width belongs to the unscaled text, so the object's scale is divided out: 600
        // units at scale 1.5 and 0.5 pixels per unit give 200 pixels. Zero tells SDL_ttf to break
        // only at newlines.
        const Uint32 wrap = text.GetWrap() ? static_cast<Uint32>(std::max(1, static_cast<int>(std::floor(
                                                 quad.rect.width / sx * _scale))))
                                           : 0u;
        // Alignments are numbered row by row from the top left: 5 is column 2 and row 1, right and
        // middle. The column number also serves as SDL_ttf's own value for aligning wrapped lines.
        const int column = static_cast<int>(text.GetAlignment()) % 3;
        const int row = static_cast<int>(text.GetAlignment()) / 3;
        const std::filesystem::path file =
            _painter->GetTextRenderer().ChooseFontFile(text.GetText(), text.GetFont());
        if (file.empty()) return;
        TTF_Font* font = Font(file, size, 0, column);
        if (font == nullptr) return;
        int fw = 0;
        int fh = 0;
        SDL_Texture* fill = Render(font, text.GetText(), wrap, column, fw, fh);
        if (fill == nullptr) return;
        // Counted once per text that is drawn, although an outlined one adds two items.
        ++_texts;
        // Back from pixels to screen units, with the object's scale put on again: 100 pixels at
        // 0.5 pixels per unit and scale 1.5 cover 300 units.
        const float w = static_cast<float>(fw) / _scale * sx;
        const float h = static_cast<float>(fh) / _scale * sy;
        const Rect& r = quad.rect;
        const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.XMax() - w;
        // Row 0 is the top, and y counts upwards, so the text hangs from YMax.
        const float y = row == 0 ? r.YMax() - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
        ScreenQuad target = quad;
        target.flipX = target.flipY = false;
        // Listed before the fill so that the fill covers its middle. If the outline cannot be
        // rendered, the text is still drawn without it.
        if (outline > 0) {
            if (TTF_Font* wide = Font(file, size, outline, column)) {
                int ow = 0;
                int oh = 0;
                // Outlined glyphs are wider by the outline on both sides, so the limit grows alike
                // to break the words at the same places: 200 pixels with an outline of 3 become
                // 206.
                const Uint32 outlineWrap = wrap > 0 ? wrap + static_cast<Uint32>(2 * outline) : 0u;
                if (SDL_Texture* back = Render(wide, text.GetText(), outlineWrap, column, ow, oh)) {
                    const float o = static_cast<float>(outline) / _scale;
                    // Moved left by the outline's width so that both renderings share their
                    // letters' places; the height is centred on the fill's just below.
                    target.rect = {x - o * sx, 0.0f, static_cast<float>(ow) / _scale * sx,
                                   static_cast<float>(oh) / _scale * sy};
                    target.rect.y = y + (h - target.rect.height) * 0.5f;
                    const Color oc = text.GetOutlineColor();
                    // The outline's alpha is multiplied by the text's, so both fade together.
                    Copy(back, {0, 0, static_cast<float>(ow), static_cast<float>(oh)}, target,
                         {oc.r, oc.g, oc.b, oc.a * color.a});
                }
            }
        }
        target.rect = {x, y, w, h};
        Copy(fill, {0, 0, static_cast<float>(fw), static_cast<float>(fh)}, target, color);
    }

    Engine& _engine;
    SDL_Renderer* _renderer;
    Painter* _painter = nullptr;
    // Pixels of the target per screen unit. Text is rendered at this scale and divided by it again
    // when placed.
    float _scale = 1.0f;
    int _clip = -1;
    int _texts = 0;
    std::vector<BareItem> _items;
    std::vector<SDL_Rect> _clips;
    struct RenderedText {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t generation = 0;
    };
    std::map<std::tuple<TTF_Font*, std::string, Uint32, int>, RenderedText> _rendered;
    std::uint64_t _generation = 0;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> _fonts;
};

// The share of pixels of two frames that differ by more than a small amount in any channel.
double DifferingShare(SDL_Surface* a, SDL_Surface* b) {
    // A missing frame or frames of different sizes count as wholly different, so the counter shows
    // 100 percent and not a false match.
    if (a == nullptr || b == nullptr || a->w != b->w || a->h != b->h) return 1.0;
    long differing = 0;
    for (int y = 0; y < a->h; ++y) {
        // Rows are found through the pitch, because a surface may pad its rows beyond the width.
        // Pixels are read as 32 bits each.
        const auto* pa = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            // Compares the three lower bytes and leaves out the top one. A difference of 24 is
            // accepted and 25 is not, and the break counts a pixel once however many channels
            // differ.
            for (int shift = 0; shift < 24; shift += 8) {
                const int ca = static_cast<int>((pa[x] >> shift) & 0xFF);
                const int cb = static_cast<int>((pb[x] >> shift) & 0xFF);
                if (std::abs(ca - cb) > 24) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a->w) * a->h);
}

void BM_GameScene_BareSdl(benchmark::State& state) {
    GameScene& scene = Scene();
    scene.KeepBusy();
    Engine& engine = scene.GetEngine();
    // The frame the bare program copies, drawn by the engine.
    engine.StepFrame(STEP, true);
    Renderer* renderer = engine.GetRenderer();
    // Taken before the bare program draws, as both use the same renderer and the engine's picture
    // would be overwritten. The caller owns the surface and frees it at the end.
    SDL_Surface* drawn = renderer->CaptureSurface();
    const char* shots = std::getenv("BRAMBLEWICK_BENCH_SHOTS");
    if (shots != nullptr && *shots != '\0') {
        std::filesystem::create_directories(shots);
        renderer->SaveFrame(std::filesystem::path(shots) / "game-scene-engine.png");
    }
    // The same SDL software renderer and the same uploaded pictures; only the engine is left out.
    BareFrame bare(engine, renderer->GetSdlRenderer());
    // The scene is not stepped between the engine's frame and this listing, so both show the same
    // poses. The listing, with its text rendering, stays outside the timed loop.
    bare.Collect();
    for (auto _ : state) bare.Draw();
    SDL_Surface* copied = renderer->CaptureSurface();
    if (shots != nullptr && *shots != '\0') renderer->SaveFrame(std::filesystem::path(shots) / "game-scene-bare.png");
    state.counters["items"] = static_cast<double>(bare.Count());
    state.counters["texts"] = bare.TextCount();
    state.counters["differing_pixels_pct"] = 100.0 * DifferingShare(drawn, copied);
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(copied);
    Describe(scene, state);
}
BENCHMARK(BM_GameScene_BareSdl)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The engine's frame and the bare one in turn, each timed on its own, the bare one drawing the
// very frame the engine just drew: a machine whose load changes during the run slows both
// alike, and the two draw the same poses, so the ratio of their sums is the steadier figure.
void BM_GameScene_DrawnThenBare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr std::int64_t RENEW_FRAMES = 3600;
    GameScene& scene = Scene();
    scene.KeepBusy();
    Engine& engine = scene.GetEngine();
    // Lives across the whole loop so that fonts and rendered texts carry over from frame to frame,
    // and only new words cost a rendering.
    BareFrame bare(engine, engine.GetRenderer()->GetSdlRenderer());
    double drawnSeconds = 0.0;
    double bareSeconds = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine.StepFrame(STEP, true);
        const Clock::time_point drawn = Clock::now();
        // The very frame the engine drew, listed untimed (a text new to this frame is rendered).
        bare.Collect();
        const Clock::time_point listed = Clock::now();
        bare.Draw();
        const Clock::time_point end = Clock::now();
        drawnSeconds += std::chrono::duration<double>(drawn - start).count();
        bareSeconds += std::chrono::duration<double>(end - listed).count();
        // The benchmark is registered with UseManualTime, so this sum is the time it reports: both
        // drawings without the listing between them. The separate shares go out as counters.
        state.SetIterationTime(std::chrono::duration<double>((drawn - start) + (end - listed)).count());
        // Lies after the last clock reading, so it needs no pause of the timing.
        if (++frames % RENEW_FRAMES == 0) scene.RenewBoosters();
    }
    if (frames > 0 && bareSeconds > 0.0) {
        state.counters["drawn_ms"] = 1000.0 * drawnSeconds / static_cast<double>(frames);
        state.counters["bare_ms"] = 1000.0 * bareSeconds / static_cast<double>(frames);
        // A ratio of sums, not a mean of ratios: engine frames of 2 and 4 ms against bare ones of
        // 2 and 3 ms give 6 / 5 = 1.2.
        state.counters["ratio"] = drawnSeconds / bareSeconds;
    }
}
BENCHMARK(BM_GameScene_DrawnThenBare)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The console report, keeping the medians (or the single runs) to tell the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Of the aggregates only the median is kept, so mean and deviation cannot overwrite
            // it. Single runs pass too, and the last one of a name wins.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            // The function name comes without the suffix for repetitions, which is why PrintRatio
            // can look the benchmarks up by their plain names.
            _times[run.run_name.function_name] = run.GetAdjustedRealTime();
            for (const char* counter : {"drawn_ms", "bare_ms", "ratio"}) {
                // The library aggregates each counter by itself, so the kept ratio is the median
                // of the ratios and need not equal drawn_ms divided by bare_ms.
                if (auto it = run.counters.find(counter); it != run.counters.end()) _interleaved[counter] = it->second;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio() const {
        const auto update = _times.find("BM_GameScene_Update");
        const auto drawn = _times.find("BM_GameScene_UpdateAndDraw");
        const auto bare = _times.find("BM_GameScene_BareSdl");
        // Each report depends on what was run, so a filter that leaves out a benchmark only drops
        // its message.
        if (update != _times.end()) {
            std::printf("update alone: %.3f ms (goal at most 0.5 ms)\n", update->second);
        }
        if (drawn != _times.end() && bare != _times.end() && bare->second > 0.0) {
            std::printf("update and drawing %.3f ms / bare SDL %.3f ms = %.3f (goal at most 1.25)\n", drawn->second,
                        bare->second, drawn->second / bare->second);
        }
        // The three counters are set together in BM_GameScene_DrawnThenBare, so finding the ratio
        // means that the other two are there for at().
        if (_interleaved.count("ratio") != 0) {
            std::printf("in turn: update and drawing %.3f ms / bare SDL %.3f ms = %.3f (goal at most 1.25)\n",
                        _interleaved.at("drawn_ms"), _interleaved.at("bare_ms"), _interleaved.at("ratio"));
        }
    }

private:
    std::map<std::string, double> _times;
    std::map<std::string, double> _interleaved;
};

}  // namespace
}  // namespace bramblewick

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bramblewick::RatioReporter reporter;
    int status = 0;
    // Building the scene or listing a frame may throw; the program then names the reason and ends
    // with status 1, but still passes through the teardown below.
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.PrintRatio();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_game: %s\n", e.what());
        status = 1;
    }
    // The board is destroyed here, on the failing path too, and not left to the end of the
    // program, when other static objects it may use could be gone before it.
    bramblewick::SharedScene().reset();
    benchmark::Shutdown();
    return status;
}
