#include "content/art/Creatures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/art/CreatureKit.h"

namespace bramblewick::art {

namespace {

struct Swatch {
    uint32_t body;
    uint32_t belly;
    uint32_t accent;
    uint32_t extra;
};

// Body, belly, ornament and second ornament colour of every level. Neighbours always differ in
// hue, and each family walks through three clearly different coats.
constexpr std::array<Swatch, CREATURE_LEVELS> SWATCHES = {{
    // Sprouts
    {0x9BD56A, 0xE6F5C8, 0x4FA845, 0xF7A8C4},
    {0xF4D06F, 0xFFF3CF, 0x5DB14E, 0xF28C6A},
    {0xF5A3BF, 0xFFE4EC, 0x5DB14E, 0xFFF0A8},
    // Puffballs
    {0x7FC6A4, 0xDDF4E6, 0xD9485F, 0x5DAA4A},
    {0xB79CE0, 0xEFE4FF, 0x5A7BD0, 0x6DBA5C},
    {0xF2A65E, 0xFFE6C4, 0xC2375A, 0x5DAA4A},
    // Berry beetles
    {0xE4525E, 0xFFD9C9, 0x3E3050, 0x6DBA5C},
    {0x5D8FD8, 0xD9E8FF, 0x2F2A55, 0xF5C542},
    {0x9B63C4, 0xF0DDFF, 0x3A2750, 0x7FD6B0},
    // Mushroom sprites
    {0xE8584F, 0xFFF1DC, 0xFFF4E0, 0x6DBA5C},
    {0xF0A13C, 0xFFF1DC, 0xFFE7A8, 0xB6542F},
    {0x5F9DE0, 0xEAF2FF, 0xB8F4FF, 0x9B6BD6},
    // Acorn critters
    {0xC98A4B, 0xF7DEB8, 0x7A5333, 0x6DBA5C},
    {0xE3B956, 0xFFF0C8, 0x8C5E33, 0xD9485F},
    {0x9C6BB0, 0xEBD8F4, 0x5E3F6E, 0xF5C542},
    // Bramble mice
    {0xB79E88, 0xF3E4D2, 0xF59AB0, 0xD9485F},
    {0xF0CFAA, 0xFFF4E6, 0xF59AB0, 0x6DBA5C},
    {0x8DA6CF, 0xE6EEFA, 0xF59AB0, 0xF5C542},
    // Hedgehogs
    {0xD6A06E, 0xFFEBD0, 0x7A4E3A, 0xD9485F},
    {0xE2B98C, 0xFFF0DA, 0x4F8A4B, 0xC2375A},
    {0xD9A9C9, 0xFFEAF4, 0x6E4A8C, 0xF5C542},
    // Frogs
    {0x78C25A, 0xF2F5C0, 0x5DAA4A, 0xF7A8C4},
    {0x4FB7C2, 0xE0F7F2, 0x5DAA4A, 0xF5C542},
    {0xE5795A, 0xFFE3C8, 0x6DBA5C, 0xFFF0A8},
    // Bunnies
    {0xF5EEE2, 0xFFFFFF, 0xF59AB0, 0x6DBA5C},
    {0xDCA06B, 0xFFEBD2, 0xF59AB0, 0x6DBA5C},
    {0xC7B3E6, 0xF6EEFF, 0xF59AB0, 0xF5C542},
    // Snails
    {0xF1D3A0, 0xFFF2DA, 0xD9705A, 0x6DBA5C},
    {0xB5E0C0, 0xEEFAF0, 0x6E8FD6, 0xF7A8C4},
    {0xF5C1D0, 0xFFEFF4, 0x8A5FB8, 0x6DBA5C},
    // Fox kits
    {0xEC8A3E, 0xFFF1E0, 0x3A2A38, 0x6DBA5C},
    {0xEFE3D3, 0xFFFFFF, 0x6E8FD6, 0x8FD3E8},
    {0xC94F62, 0xFFE8E4, 0x3A2A38, 0xF5C542},
    // Turtles
    {0x9CCB74, 0xF2F0C4, 0x6C8E4E, 0x8A5A3C},
    {0xA8D2C0, 0xEEF8F0, 0xC9874A, 0xF7A8C4},
    {0xB6D96E, 0xF7F6CC, 0x4E7FA8, 0xF5C542},
    // Bear cubs
    {0xA8744E, 0xF2D6AE, 0x6E4A34, 0xD9485F},
    {0xE6C38A, 0xFFF2D6, 0x9A6A3C, 0x6DBA5C},
    {0x5E5A8C, 0xD8D4F2, 0x3E3A66, 0xF5D76E},
    // Fawns
    {0xD19A62, 0xFFF0DC, 0x8A5A3C, 0x6DBA5C},
    {0xE7ADA0, 0xFFEDE6, 0xA0694A, 0xF7A8C4},
    {0x8FC0AC, 0xEAF8F2, 0xE8F0E0, 0xB8F4FF},
    // Boars
    {0x9A7A9E, 0xEEDCEC, 0xFFF4E0, 0x5E3F6E},
    {0xA8804F, 0xF4DEC0, 0xFFF4E0, 0x5A3826},
    {0x5F9078, 0xDFF2E6, 0xFFF4E0, 0x2F5A46},
    // Rams
    {0xF4EAD8, 0xFFFFFF, 0xC9874A, 0x6E5A6E},
    {0xF3C6D6, 0xFFF0F5, 0xF5C542, 0x7A4E6A},
    {0xA9BDEB, 0xEEF2FF, 0xE8E6FF, 0x4A4A7A},
    // Moss lions
    {0xEDBE66, 0xFFF0CC, 0xC2602F, 0x6DBA5C},
    {0xF2DDB0, 0xFFF8E6, 0x5DAA4A, 0xD9485F},
    {0xE59A92, 0xFFEDEA, 0x8E4FA0, 0xF5C542},
    // Stag spirits
    {0xB57E55, 0xFFF0DC, 0xE9D2B0, 0x6DBA5C},
    {0x7FA3D0, 0xE6F0FF, 0xF2F6FF, 0xB8F4FF},
    {0xEDE6F4, 0xFFFFFF, 0xFFE48A, 0xF7A8C4},
    // Dragon whelps
    {0x6CC08B, 0xF4F0BC, 0xF5C542, 0x3F8A64},
    {0xE2655E, 0xFFE0B8, 0xF5C542, 0x9E3446},
    {0x8C6BD6, 0xF0E4FF, 0x8FE8E0, 0x5A3FA0},
    // Ancient guardians
    {0x7E9E5E, 0xE8E2C0, 0x8A5A3C, 0xB8F4A0},
    {0x6A86B8, 0xE2E8FA, 0x5A4A6E, 0x9FE8FF},
    {0xE8B44E, 0xFFF0C8, 0x9A5A2E, 0xFFF6B0},
}};

// Indexed by family number. The names end up in the manifest, so renaming one changes the output.
const char* const FAMILY_NAMES[CREATURE_FAMILIES] = {
    "sprout", "puffball", "berry_beetle", "mushroom_sprite", "acorn_critter", "bramble_mouse", "hedgehog",
    "frog", "bunny", "snail", "fox_kit", "turtle", "bear_cub", "fawn", "boar", "ram", "moss_lion",
    "stag_spirit", "dragon_whelp", "ancient_guardian"};

// Collects the colours, materials and line width for one level. The level must lie between 0 and
// CREATURE_LEVELS - 1, because the table lookup is unchecked.
Look MakeLook(int level, float scale) {
    Look look;
    look.level = level;
    // Levels count from 0 and families take three each: level 17 is family 5, member 2.
    look.family = level / 3;
    look.member = level % 3;
    look.grandeur = static_cast<float>(level) / static_cast<float>(CREATURE_LEVELS - 1);
    // Dividing by scale cancels the later shrinking, so outlines keep the same thickness in the
    // picture at every level: 5.2 pixels at size 256. A Look therefore belongs to one scale and
    // must be rebuilt when the scale changes.
    look.ink = 5.2f / scale;
    const Swatch& s = SWATCHES[static_cast<std::size_t>(level)];
    look.body = Hex(s.body);
    look.belly = Hex(s.belly);
    look.accent = Hex(s.accent);
    look.extra = Hex(s.extra);
    // A quarter of a darkened body colour tints the ink, and all four materials share the result,
    // so the creature's parts have matching outlines.
    const Color outline = Mix(palette::INK, Scale(look.body, 0.35f), 0.25f);
    look.bodyMat = MakeMaterial(look.body, outline);
    look.bellyMat = MakeMaterial(look.belly, outline);
    look.accentMat = MakeMaterial(look.accent, outline);
    look.extraMat = MakeMaterial(look.extra, outline);
    return look;
}

// The first guess of a level's drawing scale; the drawing is then scaled to its level's size.
float LevelScale(int level) {
    const float t = static_cast<float>(level) / static_cast<float>(CREATURE_LEVELS - 1);
    // Runs from 0.64 at the first level to 1 at the last. The exponent below 1 makes the early
    // levels grow a little faster; halfway up, the scale is about 0.84 rather than 0.82.
    return 0.64f + 0.36f * std::pow(t, 0.85f);
}

// Alpha from which a pixel is drawn, as far as fitting the tile goes: anything a player can see.
constexpr float VISIBLE_ALPHA = 0.02f;

// The tile box in pixels of a picture of `size`.
Box TileBoxPixels(int size) {
    const float unit = static_cast<float>(size) / 256.0f;
    return {TILE_BOX_LEFT * unit, TILE_BOX_TOP * unit, TILE_BOX_RIGHT * unit, TILE_BOX_BOTTOM * unit};
}

// How far a drawn extent (pixels, inclusive bounds) reaches towards the tile box's sides from the
// ground point: 1 when it touches the box on some side. Up and down count the producing stretch.
float TileReach(int x0, int y0, int x1, int y1, V2 ground, int size) {
    const Box box = TileBoxPixels(size);
    const float left = (ground.x - static_cast<float>(x0)) / (ground.x - box.x0);
    const float right = (static_cast<float>(x1 + 1) - ground.x) / (box.x1 - ground.x);
    const float up = LIVELIEST_STRETCH * (ground.y - static_cast<float>(y0)) / (ground.y - box.y0);
    const float down = LIVELIEST_STRETCH * (static_cast<float>(y1 + 1) - ground.y) / (box.y1 - ground.y);
    return std::max({left, right, up, down});
}

// The size of the silhouette in a picture of `size` pixels (LevelSize's measure).
float SilhouetteSize(const Image& image, int size) {
    double area = 0.0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) area += image.AlphaAt(x, y) >= SOLID_ALPHA ? 1.0 : 0.0;
    }
    const Box box = TileBoxPixels(size);
    return static_cast<float>(std::sqrt(area / static_cast<double>(box.Width() * box.Height())));
}

}  // namespace

// MakeLook does the same division itself, so a change to the family size has to be made in both
// places.
int FamilyOf(int level) { return level / 3; }

float LevelSize(int level) {
    const float t = static_cast<float>(level) / static_cast<float>(CREATURE_LEVELS - 1);
    return FIRST_LEVEL_SIZE * std::pow(LAST_LEVEL_SIZE / FIRST_LEVEL_SIZE, t);
}

// The index is unchecked. The returned pointer refers to a string literal, so callers must not
// free it.
const char* FamilyName(int family) { return FAMILY_NAMES[family]; }

namespace {

// Draws the body layer at the given level scale.
Image DrawBodyLayer(const Look& look, int size, float k, V2 offset, Face& face) {
    Image layer(size, size);
    Canvas canvas(layer, k, offset);
    // The drawer receives face by reference; DrawCreature later reads the eye positions and radii
    // from it.
    FamilyDrawer(look.family)(canvas, look, face);
    return layer;
}

}  // namespace

CreatureArt DrawCreature(int level, int size) {
    CreatureArt art;
    art.level = level;
    const float unit = static_cast<float>(size) / 256.0f;
    const V2 anchor{MID, GROUND};
    const V2 anchorPx = anchor * unit;
    float scale = LevelScale(level);
    Face face;
    Image layer;
    float k = 0.0f;
    V2 offset;
    Look look;
    // Scaled about the feet until the silhouette has its level's size, and never so far that
    // anything drawn (a soft shadow edge, a glowing tip) leaves the tile box. The outlines keep
    // their width in pixels, so the silhouette does not grow quite in step with the scale: a few
    // rounds settle it. The first rounds run at half size.
    const float wanted = LevelSize(level);
    for (int pass = 0; pass < 6; ++pass) {
        const int trialSize = pass < 2 ? std::max(32, size / 2) : size;
        const float trialUnit = static_cast<float>(trialSize) / 256.0f;
        const float tk = trialUnit * scale;
        Face trialFace;
        const Image trial = DrawBodyLayer(MakeLook(level, scale), trialSize, tk, anchor * trialUnit - anchor * tk, trialFace);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        trial.OpaqueBounds(x0, y0, x1, y1, VISIBLE_ALPHA);
        const float reach = TileReach(x0, y0, x1, y1, anchor * trialUnit, trialSize);
        const float change = std::min(wanted / SilhouetteSize(trial, trialSize), 0.995f / reach);
        if (trialSize == size && std::abs(change - 1.0f) < 0.001f) break;
        scale *= change;
    }
    k = unit * scale;
    offset = anchorPx - anchor * k;
    look = MakeLook(level, scale);
    layer = DrawBodyLayer(look, size, k, offset, face);

    // Glow and fireflies sit behind the body, so they only show around it.
    art.body = Image(size, size);
    Canvas behind(art.body, k, offset);
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    layer.OpaqueBounds(bx0, by0, bx1, by1, 0.5f);
    const V2 top = behind.ToDesign({static_cast<float>(bx0), static_cast<float>(by0)});
    const V2 bottom = behind.ToDesign({static_cast<float>(bx1), static_cast<float>(by1)});
    const Box silhouette{top.x, top.y, bottom.x, bottom.y};
    // The tile box in this drawing's design units, less the room the producing stretch takes.
    const Box tilePixels = TileBoxPixels(size);
    const V2 tileTop = behind.ToDesign({tilePixels.x0, anchorPx.y - (anchorPx.y - tilePixels.y0) / LIVELIEST_STRETCH});
    const V2 tileBottom = behind.ToDesign({tilePixels.x1, anchorPx.y + (tilePixels.y1 - anchorPx.y) / LIVELIEST_STRETCH});
    const Box tile{tileTop.x, tileTop.y, tileBottom.x, tileBottom.y};
    if (level >= 42) {
        const float strength = 0.35f + 0.45f * static_cast<float>(level - 42) / 17.0f;
        // A round glow around the body, its soft edge kept inside the tile.
        const V2 center = silhouette.Center() + V2{0, silhouette.Height() * 0.12f};
        const float room = std::min({center.x - tile.x0, center.y - tile.y0, tile.x1 - center.x, tile.y1 - center.y});
        const float radius = std::min(std::max(silhouette.Width(), silhouette.Height()) * 0.5f, room / 1.35f);
        DrawAura(behind, center, V2{radius, radius * 0.92f}, Mix(look.extra, palette::GOLD, level >= 57 ? 0.6f : 0.25f), strength);
    }
    if (level >= 27) {
        Random rng = Random::FromName("motes" + std::to_string(level));
        const int count = 4 + (level - 27) / 6;
        const float moteSize = (5.0f + 2.0f * look.grandeur) / scale;
        // A mote's glow reaches about two and a half of its sizes from its centre.
        const Box area = silhouette.Grown(10.0f).Intersect(Box{tile.x0, tile.y0, tile.x1, silhouette.y1 - 24}.Grown(-2.6f * moteSize));
        if (!area.IsEmpty()) DrawMotes(behind, rng, area, count, Mix(Lighter(look.extra, 0.5f), palette::GOLD, 0.5f), moteSize);
    }
    art.body.Draw(layer, 0, 0);
    Canvas body(art.body, k, offset);

    const Box eyesDesign = EyesBounds(face, look.ink);
    const V2 e0 = body.ToPixels({eyesDesign.x0, eyesDesign.y0});
    const V2 e1 = body.ToPixels({eyesDesign.x1, eyesDesign.y1});
    art.eyeX = std::max(0, static_cast<int>(std::floor(e0.x)) - 1);
    art.eyeY = std::max(0, static_cast<int>(std::floor(e0.y)) - 1);
    art.eyeWidth = std::min(size, static_cast<int>(std::ceil(e1.x)) + 1) - art.eyeX;
    art.eyeHeight = std::min(size, static_cast<int>(std::ceil(e1.y)) + 1) - art.eyeY;
    const EyeState states[3] = {EyeState::Open, EyeState::Closed, EyeState::Happy};
    for (int i = 0; i < 3; ++i) {
        Image full(size, size);
        Canvas eyes(full, k, offset);
        DrawEyes(eyes, face, states[i], look.ink);
        art.eyes[static_cast<std::size_t>(i)] = full.Cropped(art.eyeX, art.eyeY, art.eyeWidth, art.eyeHeight);
    }
    art.leftEye = body.ToPixels(face.left);
    art.rightEye = body.ToPixels(face.right);
    art.eyeRadii = face.eyeRadii * k;
    art.ground = body.ToPixels(anchor);
    art.overhead = {static_cast<float>(size) * 0.5f, static_cast<float>(std::max(0, by0 - 4))};
    return art;
}

// Works on a copy of the body, so the art can be reused for other expressions. Any state other
// than Open or Closed selects the third picture.
Image ComposeCreature(const CreatureArt& art, EyeState state) {
    Image out = art.body;
    const std::size_t index = state == EyeState::Open ? 0 : (state == EyeState::Closed ? 1 : 2);
    out.Draw(art.eyes[index], static_cast<float>(art.eyeX), static_cast<float>(art.eyeY));
    return out;
}

// Describes the art as JSON. File names pad the level to two digits, as in monster_07_body.png.
// The arguments must stay in the order of the placeholders: the level appears once as a number and
// four more times in file names.
std::string CreatureManifest(const CreatureArt& art) {
    char buffer[1024];
    // Rounds to one decimal, matching the %.1f placeholders: 12.34 becomes 12.3.
    const auto r = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    std::snprintf(buffer, sizeof buffer,
                  "{\n"
                  "  \"level\": %d,\n"
                  "  \"family\": \"%s\",\n"
                  "  \"size\": [%d, %d],\n"
                  "  \"body\": \"monster_%02d_body.png\",\n"
                  "  \"eyes\": {\n"
                  "    \"open\": \"monster_%02d_eyes_open.png\",\n"
                  "    \"closed\": \"monster_%02d_eyes_closed.png\",\n"
                  "    \"happy\": \"monster_%02d_eyes_happy.png\",\n"
                  "    \"x\": %d,\n"
                  "    \"y\": %d,\n"
                  "    \"width\": %d,\n"
                  "    \"height\": %d,\n"
                  "    \"left\": [%.1f, %.1f],\n"
                  "    \"right\": [%.1f, %.1f],\n"
                  "    \"radius\": [%.1f, %.1f]\n"
                  "  },\n"
                  "  \"ground\": [%.1f, %.1f],\n"
                  "  \"overhead\": [%.1f, %.1f]\n"
                  "}\n",
                  art.level, FamilyName(FamilyOf(art.level)), art.body.Width(), art.body.Height(), art.level,
                  art.level, art.level, art.level, art.eyeX, art.eyeY, art.eyeWidth, art.eyeHeight,
                  static_cast<double>(r(art.leftEye.x)), static_cast<double>(r(art.leftEye.y)),
                  static_cast<double>(r(art.rightEye.x)), static_cast<double>(r(art.rightEye.y)),
                  static_cast<double>(r(art.eyeRadii.x)), static_cast<double>(r(art.eyeRadii.y)),
                  static_cast<double>(r(art.ground.x)), static_cast<double>(r(art.ground.y)),
                  static_cast<double>(r(art.overhead.x)), static_cast<double>(r(art.overhead.y)));
    return buffer;
}

}  // namespace bramblewick::art
