#pragma once
// The fixed logical resolution everything is laid out in (portrait phone). The window scales it,
// with bars where the window's shape differs.
namespace bramblewick {

constexpr int SCREEN_WIDTH = 1080;
constexpr int SCREEN_HEIGHT = 1920;

}  // namespace bramblewick
