#pragma once
// The house style: thick dark outlines, two-tone cel shading with a soft rim light and a glossy
// highlight, big shiny eyes.
#include "content/art/Canvas.h"

namespace bramblewick::art {

namespace palette {
inline const Color INK = Hex(0x3A2233);
inline const Color CREAM = Hex(0xFFF4DC);
inline const Color PARCHMENT = Hex(0xF3E2BC);
inline const Color MOSS = Hex(0x7DBF5A);
inline const Color LEAF = Hex(0x5DAA4A);
inline const Color DEEP_GREEN = Hex(0x2F6B3A);
inline const Color BERRY = Hex(0xD9485F);
inline const Color RASPBERRY = Hex(0xC2375A);
inline const Color PLUM = Hex(0x7B4B94);
inline const Color LAVENDER = Hex(0xA98BD6);
inline const Color HONEY = Hex(0xF2B84B);
inline const Color GOLD = Hex(0xF5C542);
inline const Color PEACH = Hex(0xF4A582);
inline const Color BLUSH = Hex(0xFF8FA3);
inline const Color BARK = Hex(0x8A5A3C);
inline const Color DARK_BARK = Hex(0x5A3826);
inline const Color SKY = Hex(0x8FD3E8);
inline const Color WHITE = Hex(0xFFFFFF);
inline const Color SHADOW = Hex(0x1E2A18);
}  // namespace palette

struct Material {
    Color base;
    Color shade;
    Color light;
    Color outline;
};

// Shade leans toward plum and light toward warm cream, as a painter would.
Material MakeMaterial(Color base, Color outline = palette::INK);

struct PartStyle {
    bool outline = true;
    bool shade = true;
    bool rim = true;
    bool gloss = true;
    // Depth of the shade crescent as a fraction of the part's smaller side.
    float shadeDepth = 0.13f;
    float glossSize = 1.0f;
};

// One outlined, shaded part. ink is the outline width in design units.
void DrawPart(Canvas& canvas, const Shape& shape, const Material& material, float ink, const PartStyle& style = {});
// An outlined part in one flat colour.
void DrawFlat(Canvas& canvas, const Shape& shape, Color fill, Color outline, float ink);
// A soft oval shadow on the ground.
void DrawGroundShadow(Canvas& canvas, V2 center, V2 radii, float opacity = 0.28f);
// A small four-pointed twinkle.
Shape Twinkle(V2 center, float radius);

enum class EyeState { Open, Closed, Happy };

enum class MouthKind { Smile, Cat, Open, Beak, Fangs, Tiny };

struct Face {
    V2 left;
    V2 right;
    V2 eyeRadii{14.0f, 16.0f};
    Color iris = Hex(0x5B3A7A);
    V2 mouth;
    float mouthWidth = 12.0f;
    MouthKind mouthKind = MouthKind::Smile;
    float cheekOffset = 1.0f;  // cheeks sit this many eye radii below and outside the eyes
    Color cheek = palette::BLUSH;
    bool cheeks = true;
    Color skin = palette::CREAM;  // colour under the mouth, for the open mouth's rim
};

void DrawEyes(Canvas& canvas, const Face& face, EyeState state, float ink);
void DrawMouth(Canvas& canvas, const Face& face, float ink);
void DrawCheeks(Canvas& canvas, const Face& face);
// Bounding box of the eyes in every state, in design units.
Box EyesBounds(const Face& face, float ink);

}  // namespace bramblewick::art
