#pragma once
// The game's application icon, as the desktop shows it in menus and task bars: a bunny of the
// bramble forest sitting happily on a mossy board tile.
#include <array>
#include <string>
#include <vector>

#include "content/art/Catalog.h"
#include "content/art/Image.h"

namespace bramblewick::art {

// The square sizes the desktop's icon theme (hicolor) is given; the packaging installs each one.
constexpr std::array<int, 6> APP_ICON_SIZES = {256, 128, 64, 48, 32, 16};

std::string AppIconPath(int size);  // "Images/AppIcon/bramblewick_256.png"
Image DrawAppIcon(int size);
// One catalog entry per size.
std::vector<Asset> AppIconAssets();

}  // namespace bramblewick::art
