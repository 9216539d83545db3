#pragma once
// Draws a frame of the world: clears to the main camera's background, draws the world sprites
// through the main camera, then every canvas. Draws to a window, or in headless mode with the
// software renderer onto a surface of its own. Can read the frame back (pixels, PNG and JPEG).
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Painter.h"
#include "platform/engine/TextRenderer.h"

namespace bramblewick {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class SpriteRenderer;
class World;

class Renderer {
public:
    // With a window: an accelerated renderer if there is one, else the software renderer. Without
    // one: the software renderer on a surface of `outputSize` pixels.
    Renderer(SDL_Window* window, Vector2 outputSize, const AssetPaths& paths,
             std::vector<std::filesystem::path> defaultFonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(World& world, const Camera* camera, std::uint64_t frame);
    void Present();

    // The frame as drawn, whole output, as a new 32-bit surface (caller frees); null on failure.
    SDL_Surface* CaptureSurface();
    // Writes the frame as PNG or JPEG (by the extension: .jpg/.jpeg, otherwise PNG).
    bool SaveFrame(const std::filesystem::path& file);
    // The colour of the frame at a screen point (in screen units).
    Color ReadPixel(Vector2 screenPoint);

    Painter& GetPainter() { return *_painter; }
    TextRenderer& GetTextRenderer() { return *_text; }
    SDL_Renderer* GetSdlRenderer() const { return _renderer; }
    bool IsSoftware() const { return _software; }
    // Output size in pixels, and the letterboxed area the screen occupies in it.
    SDL_Point GetOutputSize() const;
    SDL_Rect GetViewport() const;

    // One graphic in draw order with the clip it is drawn under (used by the pointer raycast too).
    struct CanvasItem {
        Graphic* graphic = nullptr;
        bool clipped = false;
        Rect clip;
    };
    // Every graphic of every canvas in draw order.
    static void CollectCanvasItems(World& world, std::vector<CanvasItem>& out);

private:
    void UpdateScale();
    void DrawCanvases(World& world);
    static void CollectWorld(GameObject& object, std::vector<SpriteRenderer*>& sprites,
                             std::vector<Canvas*>& canvases);

    SDL_Surface* _target = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    bool _software = false;
    std::unique_ptr<TextRenderer> _text;
    std::unique_ptr<Painter> _painter;
    std::vector<SpriteRenderer*> _sprites;
    std::vector<Canvas*> _canvases;
    std::vector<CanvasItem> _items;
};

}  // namespace bramblewick
