#include "content/art/AppIcon.h"

#include <algorithm>

#include "content/art/Board.h"
#include "content/art/Canvas.h"
#include "content/art/Creatures.h"
#include "content/art/Shape.h"

namespace bramblewick::art {

namespace {

// The white bunny with the clover: light against the moss, and its ears read even at 16 pixels.
constexpr int ICON_CREATURE_LEVEL = 24;
constexpr int MASTER_SIZE = 256;

// The icon at full size; smaller ones are this picture shrunk, so every size shows the same.
Image DrawMaster() {
    constexpr float S = static_cast<float>(MASTER_SIZE);
    Image icon(MASTER_SIZE, MASTER_SIZE);
    // The tile fills the lower part of the square, leaving room above for the ears; its slab is
    // drawn in a 180-unit design.
    const int tileSize = static_cast<int>(S * 0.86f);
    const Image tile = DrawTile(0, tileSize);
    const float tileX = (S - static_cast<float>(tileSize)) * 0.5f;
    const float tileY = S - static_cast<float>(tileSize) - S * 0.01f;
    icon.Draw(tile, tileX, tileY);
    const float unit = static_cast<float>(tileSize) / 180.0f;
    // The creature stands a little below the middle of the mossy top (centre 90, 84 in the design).
    const float groundY = tileY + 120.0f * unit;

    // Fitted by what is drawn, not by the picture's frame, whatever margin the creature art has.
    const Image creature = ComposeCreature(DrawCreature(ICON_CREATURE_LEVEL), EyeState::Happy);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    creature.OpaqueBounds(x0, y0, x1, y1, 0.02f);
    const Image figure = creature.Cropped(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    const float fit = std::min(std::min(S * 0.66f, groundY - S * 0.03f) / static_cast<float>(figure.Height()), S * 0.72f / static_cast<float>(figure.Width()));
    const float width = static_cast<float>(figure.Width()) * fit;
    const float height = static_cast<float>(figure.Height()) * fit;

    Canvas c(icon);
    c.Soft(Ellipse({S * 0.5f, groundY - 2.0f}, {width * 0.36f, S * 0.035f}), Hex(0x2F3A22).WithAlpha(0.35f), S * 0.02f);
    icon.Draw(figure, (S - width) * 0.5f, groundY - height, fit);
    return icon;
}

}  // namespace

std::string AppIconPath(int size) { return "Images/AppIcon/bramblewick_" + std::to_string(size) + ".png"; }

Image DrawAppIcon(int size) {
    const Image master = DrawMaster();
    if (size == MASTER_SIZE) return master;
    Image icon(size, size);
    icon.Draw(master, 0.0f, 0.0f, static_cast<float>(size) / static_cast<float>(MASTER_SIZE));
    return icon;
}

std::vector<Asset> AppIconAssets() {
    std::vector<Asset> icons;
    for (int size : APP_ICON_SIZES) icons.push_back(Asset{AppIconPath(size), size, size, 0, [size] { return DrawAppIcon(size); }});
    return icons;
}

}  // namespace bramblewick::art
