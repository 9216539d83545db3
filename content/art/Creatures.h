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
