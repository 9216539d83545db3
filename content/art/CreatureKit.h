#pragma once
// Shared pieces for drawing creatures: the per-level look and ornaments that many families use.
#include "content/art/Random.h"
#include "content/art/Toon.h"

namespace bramblewick::art {

// Design space of every creature: 256 x 256 units, standing on y = GROUND around x = MID.
constexpr float GROUND = 238.0f;
constexpr float MID = 128.0f;

struct Look {
    int level = 0;
    int family = 0;
    int member = 0;      // 0, 1, 2 within the family
    float grandeur = 0;  // 0 at the first level, 1 at the last
    float ink = 5.0f;    // outline width in design units
    Color body;
    Color belly;
    Color accent;
    Color extra;
    Material bodyMat;
    Material bellyMat;
    Material accentMat;
    Material extraMat;
};

using FamilyDraw = void (*)(Canvas&, const Look&, Face&);
FamilyDraw FamilyDrawer(int family);

// Ornaments.
void DrawLeaf(Canvas& c, V2 base, V2 tip, float halfWidth, const Material& m, float ink);
void DrawBerries(Canvas& c, V2 center, float radius, Color color, int count, float angle, float ink);
void DrawFlower(Canvas& c, V2 center, float radius, Color petals, Color heart, int petalCount, float angle, float ink);
void DrawHorn(Canvas& c, V2 base, V2 control, V2 tip, float width, const Material& m, float ink, int rings = 0);
enum class CrownKind { Gold, Leaf, Blossom, Star };
// A branching antler rising from base; side is -1 for the left antler and 1 for the right.
// Returns the points of the tine tips (for ornaments).
std::vector<V2> DrawAntler(Canvas& c, V2 base, float side, float length, int tines, float width, const Material& m, float ink);
V2 BezierAt(V2 a, V2 control, V2 b, float t);
void DrawCrown(Canvas& c, V2 baseCenter, float width, float height, CrownKind kind, Color gem, float ink);
void DrawMotes(Canvas& c, Random& rng, Box area, int count, Color color, float size);
void DrawAura(Canvas& c, V2 center, V2 radii, Color color, float opacity);
void DrawCrystal(Canvas& c, V2 base, V2 tip, float halfWidth, Color color, float ink);
void DrawMushroom(Canvas& c, V2 base, float size, Color cap, float angle, float ink);

}  // namespace bramblewick::art
