#pragma once
// Backdrops for the board and the menus, and the wooden sign behind the title.
#include "content/art/Image.h"

namespace bramblewick::art {

constexpr int BACKDROP_WIDTH = 1080;
constexpr int BACKDROP_HEIGHT = 1920;

enum class Backdrop { Board, Menu };
Image DrawBackdrop(Backdrop which, int width = BACKDROP_WIDTH, int height = BACKDROP_HEIGHT);
Image DrawTitlePlaque(int width, int height);

}  // namespace bramblewick::art
