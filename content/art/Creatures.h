#pragma once
// The sixty creatures of the bramble forest. Every three levels share one body shape (a family);
// colour and ornaments tell the members apart, and later families grow grander.
#include <array>
#include <string>

#include "content/art/Image.h"
#include "content/art/Toon.h"

namespace bramblewick::art {

constexpr int CREATURE_LEVELS = 60;
constexpr int CREATURE_FAMILIES = 20;
constexpr int CREATURE_SIZE = 256;

// The part of a creature's picture that lands on its board tile, in pixels of a 256-pixel picture
// (the same share of any other size). The board stands every creature on its ground point at one
// scale, so that this box covers the tile's slab: all that is drawn of a creature (its shadow,
// glow and fireflies too) stays inside it, in every pose of its idle and producing loops.
constexpr float TILE_BOX_LEFT = 22.0f;
constexpr float TILE_BOX_TOP = 41.0f;
constexpr float TILE_BOX_RIGHT = 234.0f;
constexpr float TILE_BOX_BOTTOM = 255.0f;
// The producing loop stretches a creature up to this much taller, about its feet.
constexpr float LIVELIEST_STRETCH = 1.05f;
// A creature's size: the square root of its solid silhouette's area over the tile box's, so a
// creature of twice the area is 1.41 times the size whatever its shape. Sizes grow by the same
// factor from each level to the next, from the first level's to the last's (0.6 % a level, 1.8 %
// from a family to the next, 43 % over the game); the last stays small enough that the sprawling
// ones (antlers, wings) still fit their tile at their level's size.
constexpr float FIRST_LEVEL_SIZE = 0.47f;
constexpr float LAST_LEVEL_SIZE = 0.67f;
float LevelSize(int level);
// Solid pixels: the body's fills and outline; its soft glow and fireflies never reach it.
constexpr float SOLID_ALPHA = 0.95f;

struct CreatureArt {
    int level = 0;
    Image body;                    // size x size, everything but the eyes
    std::array<Image, 3> eyes;     // open, closed, happy; each cropped to the eye rectangle
    int eyeX = 0;                  // eye rectangle inside the body image, pixels
    int eyeY = 0;
    int eyeWidth = 0;
    int eyeHeight = 0;
    V2 leftEye;                    // eye centres and radii in body pixels
    V2 rightEye;
    V2 eyeRadii;
    V2 ground;                     // where the creature stands, body pixels
    V2 overhead;                   // just above the head: where overlays sit
};

int FamilyOf(int level);
const char* FamilyName(int family);
// Draws one creature at size x size pixels.
CreatureArt DrawCreature(int level, int size = CREATURE_SIZE);
// The body with the eyes of one state on top.
Image ComposeCreature(const CreatureArt& art, EyeState state);
// The JSON description of a creature's layers (eye anchor and size, ground, overhead point).
std::string CreatureManifest(const CreatureArt& art);

}  // namespace bramblewick::art
