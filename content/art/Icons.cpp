/*
 * Paints interface icons, perk icons and shop pack pictures from simple shapes. Each public Draw
 * function creates a transparent square image, wraps it in a canvas measured in hundredths of its
 * width, and selects a case that paints into it before the image is returned. The helpers in the
 * unnamed namespace take a centre and a size, so several pictures can share them at different
 * scales. Layering comes purely from call order: what is painted later covers what is already
 * there. The name and colour tables are indexed by the same values as the switches, so their
 * orders must stay in step.
 */
#include "content/art/Icons.h"

#include "content/art/CreatureKit.h"

namespace bramblewick::art {

namespace {

// Outline width in design units. Some helpers scale it by r / 40, so a coin of radius 20 gets 2.5;
// others use it unchanged at every size.
constexpr float INK = 5.0f;

// Scales by width / 100, so a 256 pixel icon has 2.56 pixels per unit and (50, 50) is its middle.
// Only the width is used, which suits the square images made here.
Canvas IconCanvas(Image& image) { return Canvas(image, static_cast<float>(image.Width()) / 100.0f, {0, 0}); }

// The darker disc goes down first, shifted by a tenth of the radius, so that a rim of it shows
// below the face as the coin's thickness. Every offset and outline is a multiple of r, which keeps
// the design the same at any size.
void Coin(Canvas& c, V2 p, float r) {
    DrawPart(c, Circle(p + V2{0, r * 0.1f}, r), MakeMaterial(Hex(0xD8902A), Hex(0x5A3520)), INK * r / 40.0f, PartStyle{.gloss = false});
    DrawPart(c, Circle(p, r), MakeMaterial(palette::GOLD, Hex(0x5A3520)), INK * r / 40.0f, PartStyle{.rim = false});
    c.Fill(Ring(p, r * 0.74f, r * 0.08f), Hex(0xD99A2A));
    DrawPart(c, Circle(p + V2{0, r * 0.12f}, r * 0.32f), MakeMaterial(Hex(0xC2375A)), INK * 0.5f * r / 40.0f, PartStyle{.rim = false, .gloss = false});
    c.Fill(Circle(p + V2{-r * 0.1f, 0}, r * 0.09f), palette::WHITE.WithAlpha(0.85f));
    DrawLeaf(c, p + V2{0, -r * 0.18f}, p + V2{r * 0.34f, -r * 0.48f}, r * 0.14f, MakeMaterial(palette::LEAF), INK * 0.4f * r / 40.0f);
}

// Builds the cut stone from flat facets over one base fill. The widest line lies at -0.3r, the
// flat top at -0.82r and the tip at 0.95r; facets share these corners, so moving one point means
// moving it in each polygon that uses it.
void Gem(Canvas& c, V2 p, float r, Color color) {
    const float ink = INK * r / 40.0f;
    const std::vector<V2> outline = {p + V2{-r * 0.95f, -r * 0.3f}, p + V2{-r * 0.55f, -r * 0.82f}, p + V2{r * 0.55f, -r * 0.82f},
                                     p + V2{r * 0.95f, -r * 0.3f}, p + V2{0, r * 0.95f}};
    const Shape gem = Polygon(outline);
    // The grown ink copy must come before the gem fill, which then leaves just a border of it
    // visible.
    c.Fill(Offset(gem, ink), palette::INK);
    c.Fill(gem, color);
    const Color light = Lighter(color, 0.45f);
    const Color dark = Scale(color, 0.72f);
    c.Fill(Polygon({p + V2{-r * 0.95f, -r * 0.3f}, p + V2{r * 0.95f, -r * 0.3f}, p + V2{r * 0.55f, -r * 0.82f}, p + V2{-r * 0.55f, -r * 0.82f}}), light);
    // Only the middle and right lower facets are painted; the left one is the base colour showing
    // through.
    c.Fill(Polygon({p + V2{-r * 0.35f, -r * 0.3f}, p + V2{r * 0.35f, -r * 0.3f}, p + V2{0, r * 0.95f}}), Mix(color, light, 0.4f));
    c.Fill(Polygon({p + V2{r * 0.35f, -r * 0.3f}, p + V2{r * 0.95f, -r * 0.3f}, p + V2{0, r * 0.95f}}), dark);
    c.Fill(Polygon({p + V2{-r * 0.3f, -r * 0.82f}, p + V2{r * 0.05f, -r * 0.82f}, p + V2{-r * 0.15f, -r * 0.3f}, p + V2{-r * 0.55f, -r * 0.3f}}),
           palette::WHITE.WithAlpha(0.55f));
    c.Fill(Twinkle(p + V2{r * 0.5f, -r * 0.55f}, r * 0.22f), palette::WHITE);
}

// Paints the glow, then the leaf, then the star, so the glow stays behind both. The leaf runs from
// lower left to upper right because y grows downward.
void SkillLeaf(Canvas& c, V2 p, float r) {
    c.Soft(Circle(p, r * 0.9f), Hex(0xC8FF9A).WithAlpha(0.45f), r * 0.3f);
    DrawLeaf(c, p + V2{-r * 0.6f, r * 0.75f}, p + V2{r * 0.7f, -r * 0.85f}, r * 0.55f, MakeMaterial(Hex(0x6DCB4E)), INK * r / 40.0f);
    DrawFlat(c, Offset(Star(p + V2{r * 0.05f, 0}, r * 0.42f, r * 0.19f, 5, 0.0f), r * 0.03f), Hex(0xFFF3A0), palette::INK, INK * 0.6f * r / 40.0f);
}

// Told apart from the two-vector Cross in Geometry.h by its parameters. The strokes are joined
// before drawing so that no ink line crosses the middle. The outline keeps its full width even for
// the small cross on the muted speaker.
void Cross(Canvas& c, V2 p, float r, Color color) {
    const Shape x = Union(Capsule(p + V2{-r, -r}, p + V2{r, r}, r * 0.32f), Capsule(p + V2{-r, r}, p + V2{r, -r}, r * 0.32f));
    DrawFlat(c, x, color, palette::INK, INK);
}

// As in Cross, the bars are united first to get one outline around the whole sign.
void PlusShape(Canvas& c, V2 p, float r, Color color) {
    const Shape plus = Union(Capsule(p + V2{-r, 0}, p + V2{r, 0}, r * 0.34f), Capsule(p + V2{0, -r}, p + V2{0, r}, r * 0.34f));
    DrawFlat(c, plus, color, palette::INK, INK);
}

// Multiplying the x offsets by dir, 1 or -1, mirrors the arrow. With p.x = 50, r = 36 and dir = -1
// the tip is at 14, the head's back at 53.6 and the shaft's centre at 66.2; the shaft starts at
// 48.2, inside the head, so the two join without a gap.
void Arrow(Canvas& c, V2 p, float r, float dir, Color color) {
    const Shape head = Polygon({p + V2{dir * r, 0}, p + V2{-dir * r * 0.1f, -r * 0.85f}, p + V2{-dir * r * 0.1f, r * 0.85f}});
    const Shape shaft = RoundBox(p + V2{-dir * r * 0.45f, 0}, {r * 0.5f, r * 0.32f}, r * 0.1f);
    DrawFlat(c, Offset(Union(head, shaft), 2), color, palette::INK, INK);
}

// The same proportions as Arrow turned upward; the tip has a negative y offset because y grows
// downward.
void ArrowUp(Canvas& c, V2 p, float r, Color color) {
    const Shape head = Polygon({p + V2{0, -r}, p + V2{r * 0.85f, r * 0.1f}, p + V2{-r * 0.85f, r * 0.1f}});
    const Shape shaft = RoundBox(p + V2{0, r * 0.45f}, {r * 0.32f, r * 0.5f}, r * 0.1f);
    DrawFlat(c, Offset(Union(head, shaft), 2), color, palette::INK, INK);
}

// Heads, stems and the slanted beam become one shape before drawing, because separate outlines
// would cut through the joints.
void Note(Canvas& c, V2 p, float r, Color color) {
    const Shape note = Union({Ellipse(p + V2{-r * 0.45f, r * 0.55f}, {r * 0.36f, r * 0.28f}), Ellipse(p + V2{r * 0.55f, r * 0.35f}, {r * 0.36f, r * 0.28f}),
                              Capsule(p + V2{-r * 0.14f, r * 0.55f}, p + V2{-r * 0.14f, -r * 0.7f}, r * 0.1f),
                              Capsule(p + V2{r * 0.86f, r * 0.35f}, p + V2{r * 0.86f, -r * 0.9f}, r * 0.1f),
                              Polygon({p + V2{-r * 0.24f, -r * 0.62f}, p + V2{r * 0.96f, -r * 0.98f}, p + V2{r * 0.96f, -r * 0.6f}, p + V2{-r * 0.24f, -r * 0.26f}})});
    DrawFlat(c, note, color, palette::INK, INK);
}

// The cone is shared by both states, and only the right side changes: sound waves when on, a small
// red cross when off.
void Speaker(Canvas& c, V2 p, float r, bool on) {
    const Shape body = Polygon({p + V2{-r * 0.9f, -r * 0.32f}, p + V2{-r * 0.45f, -r * 0.32f}, p + V2{r * 0.1f, -r * 0.85f}, p + V2{r * 0.1f, r * 0.85f},
                                p + V2{-r * 0.45f, r * 0.32f}, p + V2{-r * 0.9f, r * 0.32f}});
    DrawFlat(c, Offset(body, 2), palette::CREAM, palette::INK, INK);
    if (on) {
        for (int i = 0; i < 2; ++i) {
            // Both arcs are centred on the cone's mouth and open 0.9 radians to either side of +x.
            // With r = 40 their radii are 16.8 and 30.4.
            const Shape wave = Arc(p + V2{r * 0.1f, 0}, r * (0.42f + 0.34f * static_cast<float>(i)), -0.9f, 0.9f, r * 0.14f);
            DrawFlat(c, wave, palette::CREAM, palette::INK, INK * 0.8f);
        }
    } else {
        Cross(c, p + V2{r * 0.62f, 0}, r * 0.3f, Hex(0xEE6A6A));
    }
}

// The plank lines and the diagonal brace reuse the wood's own shade, so changing the base colour
// recolours them too.
void Crate(Canvas& c, V2 p, float r) {
    const Material wood = MakeMaterial(Hex(0xC98A4B));
    DrawPart(c, RoundBox(p, {r, r * 0.78f}, r * 0.14f), wood, INK, PartStyle{.gloss = false});
    for (float y : {-0.35f, 0.35f}) c.Fill(Capsule(p + V2{-r * 0.85f, r * y}, p + V2{r * 0.85f, r * y}, r * 0.05f), wood.shade);
    c.Fill(Capsule(p + V2{-r * 0.7f, -r * 0.6f}, p + V2{r * 0.7f, r * 0.6f}, r * 0.09f), wood.shade);
}

// Box, lid, ribbon and bow are stacked in that order. The ribbon spans -0.8r to 0.8r, ending level
// with the bottom of the box but rising past the lid's top at -0.62r, where the bow is painted
// over it.
void GiftBox(Canvas& c, V2 p, float r, Color paper, Color ribbon) {
    DrawPart(c, RoundBox(p + V2{0, r * 0.2f}, {r * 0.8f, r * 0.6f}, r * 0.12f), MakeMaterial(paper), INK, PartStyle{.gloss = false});
    DrawPart(c, RoundBox(p + V2{0, -r * 0.42f}, {r * 0.92f, r * 0.2f}, r * 0.1f), MakeMaterial(paper), INK, PartStyle{.gloss = false});
    c.Fill(RoundBox(p + V2{0, 0}, {r * 0.16f, r * 0.8f}, 1), ribbon);
    for (float side : {-1.0f, 1.0f}) {
        // Each loop is an ellipse with a smaller one cut out, so the background shows through the
        // hole. Using side in both the offset and the tilt makes the loops mirror images.
        DrawFlat(c, Subtract(RotatedEllipse(p + V2{side * r * 0.32f, -r * 0.78f}, {r * 0.34f, r * 0.2f}, side * -0.5f),
                             RotatedEllipse(p + V2{side * r * 0.34f, -r * 0.78f}, {r * 0.15f, r * 0.07f}, side * -0.5f)),
                 ribbon, palette::INK, INK * 0.8f);
    }
}

// Cutting out a smaller circle shifted right and up leaves a crescent open to the upper right. The
// glow is painted first so it stays behind the moon.
void Moon(Canvas& c, V2 p, float r) {
    const Shape moon = Subtract(Circle(p, r), Circle(p + V2{r * 0.45f, -r * 0.3f}, r * 0.82f));
    c.Glow(moon, Hex(0xFFF3A0).WithAlpha(0.4f), r * 0.3f);
    DrawPart(c, moon, MakeMaterial(Hex(0xFFE48A)), INK, PartStyle{.rim = false});
}

// One stroke through four corners forms the letter. s is half its width and height, while the
// outline does not scale with it.
void Zee(Canvas& c, V2 p, float s) {
    const Shape z = Stroke({p + V2{-s, -s}, p + V2{s, -s}, p + V2{-s, s}, p + V2{s, s}}, s * 0.28f, s * 0.28f);
    DrawFlat(c, z, palette::WHITE, Hex(0x3A4A7A), INK * 0.6f);
}

}  // namespace

const char* IconName(Icon icon) {
    // Must list one name per icon in the order of the enum. The index isn't checked, so
    // Icon::COUNT must not be passed.
    static const char* const NAMES[] = {"coin", "gem", "skill_point", "plus", "minus", "close", "check", "arrow_left",
                                        "arrow_right", "gear", "music", "sound", "sound_off", "user", "mail", "exit",
                                        "play", "home", "store", "skill_tree", "shop", "lock", "playlist"};
    return NAMES[static_cast<int>(icon)];
}

Image DrawIcon(Icon icon, int size) {
    Image image(size, size);
    Canvas c = IconCanvas(image);
    const V2 m{50, 50};
    switch (icon) {
        case Icon::Coin: Coin(c, m, 40); break;
        case Icon::Gem: Gem(c, m + V2{0, 2}, 42, Hex(0xE0508A)); break;
        case Icon::SkillPoint: SkillLeaf(c, m, 42); break;
        case Icon::Plus: PlusShape(c, m, 30, Hex(0x8BE05A)); break;
        case Icon::Minus: DrawFlat(c, Capsule({20, 50}, {80, 50}, 10), Hex(0xEE6A6A), palette::INK, INK); break;
        case Icon::Close: Cross(c, m, 28, palette::WHITE); break;
        case Icon::Check:
            DrawFlat(c, Stroke({{18, 52}, {40, 74}, {84, 26}}, 10, 10), Hex(0x8BE05A), palette::INK, INK);
            break;
        case Icon::ArrowLeft: Arrow(c, m, 36, -1.0f, palette::CREAM); break;
        case Icon::ArrowRight: Arrow(c, m, 36, 1.0f, palette::CREAM); break;
        case Icon::Gear: {
            std::vector<Shape> teeth = {Circle(m, 30)};
            // Eight teeth, 45 degrees apart, each turned by its own angle so that it points
            // outward. A tooth centred 34 units out with half-size 8 reaches in to 26, overlapping
            // the disc of radius 30.
            for (int i = 0; i < 8; ++i) teeth.push_back(RoundBox(m + Polar(static_cast<float>(i) * PI / 4.0f, 34), {8, 8}, 2, static_cast<float>(i) * PI / 4.0f));
            // The hole is cut after the union, so a single outline follows the teeth and another
            // follows the hole.
            DrawPart(c, Subtract(Union(teeth), Circle(m, 12)), MakeMaterial(Hex(0xC8C2B8)), INK, PartStyle{});
            break;
        }
        case Icon::Music: Note(c, m + V2{-4, 0}, 34, palette::CREAM); break;
        case Icon::Sound: Speaker(c, m + V2{-6, 0}, 40, true); break;
        case Icon::SoundOff: Speaker(c, m + V2{-6, 0}, 40, false); break;
        case Icon::User:
            // The box cuts the shoulders flat at y = 90; the whole ellipse would run down to 116,
            // past the edge of the icon. The head is painted afterwards and overlaps them.
            DrawPart(c, Intersect(Ellipse({50, 86}, {34, 30}), RoundBox({50, 74}, {40, 16}, 1)), MakeMaterial(Hex(0x7DCB4E)), INK, PartStyle{.gloss = false});
            DrawPart(c, Circle({50, 38}, 20), MakeMaterial(Hex(0xFFE2C4)), INK, PartStyle{});
            break;
        case Icon::Mail: {
            const Material paper = MakeMaterial(palette::CREAM);
            DrawPart(c, RoundBox(m, {38, 27}, 5), paper, INK, PartStyle{.gloss = false});
            c.Fill(Stroke({{16, 28}, {50, 54}, {84, 28}}, 3, 3), palette::INK);
            DrawPart(c, Heart({50, 58}, 16), MakeMaterial(palette::BERRY), INK * 0.6f, PartStyle{.rim = false, .gloss = false});
            break;
        }
        case Icon::Exit: {
            const Material wood = MakeMaterial(Hex(0x9A6640));
            DrawPart(c, RoundBox({42, 52}, {24, 36}, 10), wood, INK, PartStyle{.gloss = false});
            c.Fill(Circle({56, 54}, 4), palette::GOLD);
            // Painted after the door so that the arrow crosses its right edge, from about x = 57
            // to a tip at 92.
            Arrow(c, {74, 52}, 18, 1.0f, Hex(0x8BE05A));
            break;
        }
        case Icon::Play: DrawFlat(c, Offset(Polygon({{34, 20}, {80, 50}, {34, 80}}), 5), palette::CREAM, palette::INK, INK); break;
        case Icon::Home: {
            DrawPart(c, RoundBox({50, 62}, {28, 22}, 4), MakeMaterial(palette::CREAM), INK, PartStyle{.gloss = false});
            // The roof follows the walls because it has to cover their top edge: the walls begin
            // at y = 40 and the roof's base is at 48.
            DrawPart(c, Offset(Polygon({{14, 48}, {50, 16}, {86, 48}}), 3), MakeMaterial(palette::BERRY), INK, PartStyle{.gloss = false});
            DrawPart(c, RoundBox({50, 72}, {8, 12}, 3), MakeMaterial(Hex(0x9A6640)), INK * 0.7f, PartStyle{.gloss = false, .shadeDepth = 0.0f});
            break;
        }
        case Icon::Store: {
            // A basket holding an egg.
            const Material basket = MakeMaterial(Hex(0xC98A4B));
            // Angles from PI to 2 PI trace the upper half of the circle, as y grows downward. The
            // handle's outline is made by hand: a grown ink copy, then the coloured arc over it.
            c.Fill(Offset(Arc({50, 52}, 26, PI, 2.0f * PI, 6), INK), palette::INK);
            c.Fill(Arc({50, 52}, 26, PI, 2.0f * PI, 6), Hex(0xA8703A));
            // The egg is cut off at y = 56, and the basket painted next starts at 54, hiding the
            // cut.
            DrawPart(c, Intersect(Ellipse({50, 46}, {16, 20}), RoundBox({50, 40}, {20, 16}, 1)), MakeMaterial(Hex(0xF6ECD8)), INK * 0.8f, PartStyle{.gloss = false});
            DrawPart(c, Polygon({{18, 54}, {82, 54}, {74, 84}, {26, 84}}), basket, INK, PartStyle{.gloss = false});
            // The lower ends move a tenth of the way toward x = 50 to follow the tapering sides:
            // 36 goes to 37.4, 50 stays and 64 goes to 62.6.
            for (float x : {36.0f, 50.0f, 64.0f}) c.Fill(Capsule({x, 58}, {x * 0.9f + 5, 80}, 1.8f), basket.shade);
            c.Fill(Capsule({22, 68}, {78, 68}, 1.8f), basket.shade);
            break;
        }
        case Icon::SkillTree: {
            DrawPart(c, Polygon({{42, 88}, {58, 88}, {54, 56}, {46, 56}}), MakeMaterial(Hex(0x8A5A3C)), INK, PartStyle{.gloss = false});
            // Blends three overlapping circles into one crown before the edge is scalloped. It is
            // drawn after the trunk, whose top it covers, and before the stars.
            const Shape crown = SmoothUnion({Circle({50, 40}, 24), Circle({30, 52}, 16), Circle({70, 52}, 16)}, 6);
            DrawPart(c, Scallop(crown, {50, 44}, 3, 12, 0), MakeMaterial(Hex(0x6DCB4E)), INK, PartStyle{});
            for (V2 p : {V2{38, 38}, V2{62, 44}, V2{50, 56}}) c.Fill(Star(p, 7, 3, 5, 0), Hex(0xFFF3A0));
            break;
        }
        case Icon::Shop: {
            const Material wood = MakeMaterial(Hex(0x9A6640));
            // The gems go first so that the chest hides their tips: they reach about y = 47 and
            // 45, while the chest's top edge is at 44.
            Gem(c, {36, 34}, 14, Hex(0xE0508A));
            Gem(c, {62, 30}, 16, Hex(0x5AB8E8));
            DrawPart(c, RoundBox({50, 66}, {36, 22}, 6), wood, INK, PartStyle{.gloss = false});
            c.Fill(RoundBox({50, 52}, {36, 4}, 2), palette::GOLD);
            DrawPart(c, RoundBox({50, 62}, {7, 8}, 2), MakeMaterial(palette::GOLD), INK * 0.6f, PartStyle{.gloss = false});
            break;
        }
        case Icon::Lock: {
            // The half circle of radius 18 ends at x = 32 and 68, the same x as the straight legs.
            // The lock's body is painted later and covers their lower ends.
            c.Fill(Offset(Arc({50, 44}, 18, PI, 2.0f * PI, 9), INK), palette::INK);
            c.Fill(Arc({50, 44}, 18, PI, 2.0f * PI, 9), Hex(0xC8C2B8));
            c.Fill(Offset(Capsule({32, 44}, {32, 54}, 4.5f), INK), palette::INK);
            c.Fill(Offset(Capsule({68, 44}, {68, 54}, 4.5f), INK), palette::INK);
            c.Fill(Capsule({32, 44}, {32, 54}, 4.5f), Hex(0xC8C2B8));
            c.Fill(Capsule({68, 44}, {68, 54}, 4.5f), Hex(0xC8C2B8));
            DrawPart(c, RoundBox({50, 66}, {28, 22}, 6), MakeMaterial(Hex(0xE8B84A)), INK, PartStyle{});
            c.Fill(Circle({50, 62}, 5), palette::INK);
            c.Fill(Capsule({50, 64}, {50, 74}, 2.5f), palette::INK);
            break;
        }
        case Icon::Playlist: {
            for (int i = 0; i < 3; ++i) {
                // The three lines sit at y = 28, 48 and 68.
                const float y = 28 + static_cast<float>(i) * 20;
                DrawFlat(c, Capsule({16, y}, {52, y}, 4.5f), palette::CREAM, palette::INK, INK * 0.8f);
            }
            Note(c, {68, 54}, 20, palette::CREAM);
            break;
        }
        // Leaves the image fully transparent. Having no default lets compilers that check enum
        // switches report a newly added icon.
        case Icon::COUNT: break;
    }
    return image;
}

const char* PerkName(int type) {
    // The type must be 0 to PERK_TYPES - 1, as it isn't checked. If PERK_TYPES grows without a new
    // name here, the extra entry is a null pointer.
    static const char* const NAMES[PERK_TYPES] = {"warehouse", "arena", "discount", "productivity", "gift_chance", "offline", "level_up"};
    return NAMES[type];
}

Color PerkColor(int type) {
    // Shares its order with PerkName. An entry missing after PERK_TYPES grows would be 0, which is
    // black.
    static const uint32_t COLORS[PERK_TYPES] = {0xC98A4B, 0x6DCB4E, 0xEE6A6A, 0xF5C542, 0xA87FE0, 0x6A8AE8, 0x3FC8B0};
    return Hex(COLORS[type]);
}

// Case numbers follow the order of the PerkName table. Unlike the two lookups above, an unknown
// type is harmless here and gives a transparent image.
Image DrawPerkIcon(int type, int size) {
    Image image(size, size);
    Canvas c = IconCanvas(image);
    switch (type) {
        case 0:  // warehouse: more room on the board
            Crate(c, {46, 56}, 30);
            PlusShape(c, {76, 28}, 14, Hex(0x8BE05A));
            break;
        case 1: {  // arena: more creatures producing at once
            const Shape tile = RoundBox({46, 60}, {32, 24}, 10);
            DrawPart(c, tile, MakeMaterial(Hex(0x86C95E)), INK, PartStyle{.gloss = false});
            DrawLeaf(c, {40, 58}, {28, 34}, 8, MakeMaterial(palette::LEAF), INK * 0.8f);
            DrawLeaf(c, {44, 58}, {58, 32}, 8, MakeMaterial(Hex(0x8BCB6A)), INK * 0.8f);
            PlusShape(c, {78, 28}, 14, Hex(0x8BE05A));
            break;
        }
        case 2: {  // discount: a price tag
            const Shape tag = Offset(Polygon({{20, 50}, {42, 22}, {84, 22}, {84, 78}, {42, 78}}), 3);
            // Subtracting the circle makes a real hole for the string, with the background visible
            // through it.
            DrawPart(c, Subtract(tag, Circle({36, 50}, 6)), MakeMaterial(Hex(0xEE6A6A)), INK, PartStyle{});
            // Two rings and the slanted bar after them form a percent sign.
            c.Fill(Ring({56, 38}, 6, 4), palette::WHITE);
            c.Fill(Ring({72, 62}, 6, 4), palette::WHITE);
            c.Fill(Capsule({74, 34}, {54, 66}, 2.5f), palette::WHITE);
            break;
        }
        case 3:  // productivity: a coin going up
            Coin(c, {42, 58}, 30);
            ArrowUp(c, {76, 34}, 22, Hex(0x8BE05A));
            break;
        case 4:  // gift chance: a gift with a lucky clover
            GiftBox(c, {46, 58}, 32, Hex(0xA87FE0), Hex(0xFFF0C8));
            for (int i = 0; i < 4; ++i) {
                // Hearts stand 6 units from (78, 26) at -45, 45, 135 and 225 degrees, making the
                // four leaves of the clover.
                DrawFlat(c, Heart(V2{78, 26} + Polar(PI * 0.5f * static_cast<float>(i) - PI * 0.25f, 6), 10), Hex(0x7DCB4E), palette::INK, 2.5f);
            }
            break;
        case 5:  // offline: the moon and a nap
            Moon(c, {44, 56}, 32);
            Zee(c, {72, 30}, 8);
            // The second letter is smaller, higher and further right, so the pair seems to drift
            // away.
            Zee(c, {86, 14}, 5);
            break;
        case 6:  // level up: a star rising
            DrawPart(c, Offset(Star({44, 56}, 34, 16, 5, 0.0f), 3), MakeMaterial(Hex(0x3FC8B0)), INK, PartStyle{});
            ArrowUp(c, {78, 30}, 20, palette::GOLD);
            break;
        default: break;
    }
    return image;
}

const char* ShopPackName(ShopPack pack) {
    // Names follow the order of ShopPack, and the index isn't checked.
    static const char* const NAMES[] = {"gems_small", "gems_medium", "gems_large", "coins", "skill_points"};
    return NAMES[static_cast<int>(pack)];
}

Image DrawShopPack(ShopPack pack, int size) {
    Image image(size, size);
    Canvas c = IconCanvas(image);
    // A soft halo shared by all packs, painted before the switch so that it stays behind the
    // goods.
    c.Soft(Circle({50, 54}, 40), Hex(0xFFF0B0).WithAlpha(0.5f), 10);
    switch (pack) {
        case ShopPack::GemsSmall:
            Gem(c, {50, 56}, 26, Hex(0xE0508A));
            break;
        case ShopPack::GemsMedium:
            Gem(c, {34, 62}, 20, Hex(0x5AB8E8));
            Gem(c, {66, 62}, 20, Hex(0x8A5FD8));
            // The largest gem comes last to overlap the two behind it; the coin pack is layered
            // the same way.
            Gem(c, {50, 44}, 24, Hex(0xE0508A));
            break;
        case ShopPack::GemsLarge: {
            const Material wood = MakeMaterial(Hex(0x9A6640));
            Gem(c, {30, 40}, 16, Hex(0x5AB8E8));
            Gem(c, {70, 38}, 16, Hex(0x8A5FD8));
            Gem(c, {50, 32}, 20, Hex(0xE0508A));
            // The chest's top edge at y = 50 covers the gem tips, which reach about 55, 53 and 51,
            // so the gems seem to stick out of it.
            DrawPart(c, RoundBox({50, 70}, {40, 20}, 6), wood, INK, PartStyle{.gloss = false});
            c.Fill(RoundBox({50, 56}, {40, 4}, 2), palette::GOLD);
            DrawPart(c, RoundBox({50, 66}, {8, 9}, 2), MakeMaterial(palette::GOLD), INK * 0.6f, PartStyle{.gloss = false});
            break;
        }
        case ShopPack::Coins:
            Coin(c, {32, 66}, 20);
            Coin(c, {68, 66}, 20);
            Coin(c, {50, 44}, 24);
            break;
        case ShopPack::SkillPoints:
            SkillLeaf(c, {34, 60}, 24);
            SkillLeaf(c, {64, 42}, 28);
            break;
    }
    return image;
}

}  // namespace bramblewick::art
