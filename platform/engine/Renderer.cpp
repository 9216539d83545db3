/*
 * Turns the object tree into a picture in two layers: world sprites sorted by sorting order, then
 * canvas graphics in tree order within sorted canvases. Render collects both anew for each frame
 * and hands them to the painter, while Present shows the result separately. Drawing works in the
 * fixed logical screen size, which SDL scales and centres in the output. The methods that read
 * pixels back switch that scaling off and must restore it before the next draw.
 */
#include "platform/engine/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"

namespace bramblewick {

Renderer::Renderer(SDL_Window* window, Vector2 outputSize, const AssetPaths& paths,
                   std::vector<std::filesystem::path> defaultFonts) {
    // SDL reads this hint when a texture is created, so it has to be set before any texture
    // exists. "1" selects linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (window) {
        _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!_renderer) _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        _target = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(outputSize.x),
                                                 static_cast<int>(outputSize.y), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!_target) throw std::runtime_error(std::string("cannot make the frame surface: ") + SDL_GetError());
        _renderer = SDL_CreateSoftwareRenderer(_target);
    }
    if (!_renderer) {
        // The destructor does not run when a constructor throws, so the surface is freed by hand.
        if (_target) SDL_FreeSurface(_target);
        throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_RenderSetLogicalSize(_renderer, SCREEN_WIDTH, SCREEN_HEIGHT);
    // The painter takes a reference to the text renderer, so that is made first. UpdateScale needs
    // the painter and comes last.
    _text = std::make_unique<TextRenderer>(paths, std::move(defaultFonts));
    _painter = std::make_unique<Painter>(_renderer, _life,
                                         Vector2{static_cast<float>(SCREEN_WIDTH), static_cast<float>(SCREEN_HEIGHT)},
                                         *_text);
    UpdateScale();
}

Renderer::~Renderer() {
    // The painter goes first because it refers to the text renderer. The surface is freed last,
    // since the software renderer draws onto it.
    _painter.reset();
    _text.reset();  // its textures go while the renderer still exists
    _life.reset();  // textures uploaded elsewhere now know the renderer is gone
    SDL_DestroyRenderer(_renderer);
    if (_target) SDL_FreeSurface(_target);
}

SDL_Point Renderer::GetOutputSize() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(_renderer, &size.x, &size.y);
    return size;
}

SDL_Rect Renderer::GetViewport() const {
    const SDL_Point size = GetOutputSize();
    // The smaller ratio makes the whole screen fit. An output of 1080 x 2400 gives min(1, 1.25) =
    // 1, so the area is 1080 x 1920 with bars of 240 above and below.
    const float scale = std::min(static_cast<float>(size.x) / SCREEN_WIDTH, static_cast<float>(size.y) / SCREEN_HEIGHT);
    const int w = static_cast<int>(std::lround(SCREEN_WIDTH * scale));
    const int h = static_cast<int>(std::lround(SCREEN_HEIGHT * scale));
    return {(size.x - w) / 2, (size.y - h) / 2, w, h};
}

void Renderer::UpdateScale() {
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    // The lower bound keeps the painter from getting a scale of zero. A 540 x 960 output gives
    // 0.5.
    _painter->SetRenderScale(std::max(0.01f, std::min(sx, sy)));
}

// Walks the tree parents first, which sets the draw order of sprites with equal sorting orders.
// Checking ActiveSelf is enough, because an inactive object ends the walk for its whole subtree.
void Renderer::CollectWorld(GameObject& object, std::vector<SpriteRenderer*>& sprites,
                            std::vector<Canvas*>& canvases) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    // Canvases are looked for in a pass of their own, so a sprite on the same object is left out
    // whichever component comes first. A canvas nested below another is not listed separately.
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (!c->IsEnabled() || !c->IsAlive()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            canvases.push_back(canvas);
            return;  // everything below belongs to the canvas
        }
    }
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (!c->IsEnabled() || !c->IsAlive()) continue;
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) sprites.push_back(sprite);
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        CollectWorld(*object.GetChild(i), sprites, canvases);
    }
}

namespace {

// Lists graphics parents first, so children draw over their parents and later siblings over
// earlier ones. The clip is passed by value: a mask narrows it for its own subtree without
// touching siblings.
void CollectCanvasTree(GameObject& object, bool clipped, Rect clip,
                       std::vector<Renderer::CanvasItem>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    // Masks are found before any graphic is listed, so the object's own graphic is clipped even if
    // its component precedes the mask.
    bool masks = false;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (c->IsEnabled() && c->IsAlive() && dynamic_cast<RectMask*>(c)) masks = true;
    }
    if (masks) {
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            const Rect r = rect->GetWorldRect();
            // Nested masks can only shrink the clip: x from 0 to 100 inside x from 50 to 150
            // leaves 50 to 100. An empty result still counts as clipped, and DrawCanvases skips
            // such items.
            clip = clipped ? Rect::Intersection(clip, r) : r;
            clipped = true;
        }
    }
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (!c->IsEnabled() || !c->IsAlive()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(c)) out.push_back({graphic, clipped, clip});
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        CollectCanvasTree(*object.GetChild(i), clipped, clip, out);
    }
}

}  // namespace

void Renderer::CollectCanvasItems(World& world, std::vector<CanvasItem>& out) {
    std::vector<SpriteRenderer*> sprites;
    std::vector<Canvas*> canvases;
    for (const auto& root : world.GetAllRoots()) CollectWorld(*root, sprites, canvases);
    // The stable sort keeps tree order between canvases of equal sorting order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
    out.clear();
    for (Canvas* canvas : canvases) {
        // Fitting comes before the walk, because the walk reads world rectangles for the mask
        // clips.
        canvas->FitToScreen();
        CollectCanvasTree(canvas->GetGameObject(), false, {}, out);
    }
}

// Without a camera the background is black and no sprites are drawn, but the canvases still are.
void Renderer::Render(World& world, const Camera* camera, std::uint64_t frame) {
    UpdateScale();
    // The clear covers the entire output, so the bars turn black. The background quad then fills
    // only the logical screen.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const Color background = camera ? camera->GetBackgroundColor() : Color::Black();
    ScreenQuad screen;
    screen.rect = {0, 0, static_cast<float>(SCREEN_WIDTH), static_cast<float>(SCREEN_HEIGHT)};
    _painter->FillQuad(screen, background.WithAlpha(1.0f));

    _sprites.clear();
    _canvases.clear();
    for (const auto& root : world.GetAllRoots()) CollectWorld(*root, _sprites, _canvases);
    if (camera) {
        // Sprites with equal sorting orders keep their tree order, so overlapping ones do not swap
        // between frames.
        std::stable_sort(_sprites.begin(), _sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
            return a->GetSortingOrder() < b->GetSortingOrder();
        });
        for (SpriteRenderer* sprite : _sprites) sprite->Draw(*_painter, *camera);
    }
    DrawCanvases(world);
    _text->EndFrame(frame);
}

void Renderer::DrawCanvases(World& world) {
    CollectCanvasItems(world, _items);
    for (const CanvasItem& item : _items) {
        if (item.clipped) {
            if (item.clip.width <= 0 || item.clip.height <= 0) continue;
            _painter->SetClip(item.clip);
        } else {
            _painter->ClearClip();
        }
        item.graphic->Draw(*_painter);
    }
    // Left set, the last clip would also cut the next frame's background and sprites.
    _painter->ClearClip();
}

// SDL does not keep the back buffer's contents after this call, so captures and pixel reads belong
// between Render and Present.
void Renderer::Present() { SDL_RenderPresent(_renderer); }

SDL_Surface* Renderer::CaptureSurface() {
    const SDL_Point size = GetOutputSize();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Read the whole output, bars included, in real pixels.
    SDL_RenderSetLogicalSize(_renderer, 0, 0);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetScale(_renderer, 1.0f, 1.0f);
    const int result = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    // Restored before the result is checked, so a failed read does not leave later frames
    // unscaled.
    SDL_RenderSetLogicalSize(_renderer, SCREEN_WIDTH, SCREEN_HEIGHT);
    if (result != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool Renderer::SaveFrame(const std::filesystem::path& file) {
    SDL_Surface* surface = CaptureSurface();
    if (!surface) {
        std::cerr << "bramblewick: cannot read the frame for '" << file.string() << "': " << SDL_GetError() << '\n';
        return false;
    }
    std::string ext = file.extension().string();
    // Lower-casing makes ".JPG" count as JPEG too. The lambda takes unsigned char because tolower
    // is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool jpeg = ext == ".jpg" || ext == ".jpeg";
    const int result = jpeg ? IMG_SaveJPG(surface, file.string().c_str(), 90) : IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        std::cerr << "bramblewick: cannot write '" << file.string() << "': " << IMG_GetError() << '\n';
        return false;
    }
    return true;
}

Color Renderer::ReadPixel(Vector2 screenPoint) {
    const SDL_Rect view = GetViewport();
    const float scale = static_cast<float>(view.w) / SCREEN_WIDTH;
    // Screen y grows upwards and pixel y downwards, hence the flip. In a 1080 x 1920 output the
    // point (540, 1920) reads pixel (540, 0), while y = 0 gives row 1920, which the clamp below
    // brings back to 1919.
    SDL_Rect pixel{view.x + static_cast<int>(screenPoint.x * scale),
                   view.y + static_cast<int>((SCREEN_HEIGHT - screenPoint.y) * scale), 1, 1};
    const SDL_Point size = GetOutputSize();
    pixel.x = std::clamp(pixel.x, 0, size.x - 1);
    pixel.y = std::clamp(pixel.y, 0, size.y - 1);
    // Stays zero if the read fails, which comes back as transparent black. The pitch of 4 below is
    // the size of one ARGB pixel.
    Uint32 value = 0;
    SDL_RenderSetLogicalSize(_renderer, 0, 0);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetScale(_renderer, 1.0f, 1.0f);
    SDL_RenderReadPixels(_renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &value, 4);
    SDL_RenderSetLogicalSize(_renderer, SCREEN_WIDTH, SCREEN_HEIGHT);
    return Color::FromBytes(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                            static_cast<int>(value & 0xFF), static_cast<int>((value >> 24) & 0xFF));
}

}  // namespace bramblewick
