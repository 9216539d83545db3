/*
 * Paints the objects of the play field in code: eggs, gifts, boosters, the spawn burst, the flying
 * star and the delete badge. Each function creates a square Image, gets a scaled canvas from
 * DesignCanvas and paints in design units from back to front, so moving a call changes what covers
 * what. Numbers such as family, variant or level select colours from small tables and switch extra
 * decorations on. Nothing is kept between calls, so equal arguments go through the same drawing
 * steps.
 */
#include "content/art/Items.h"

#include "content/art/CreatureKit.h"

namespace bramblewick::art {

namespace {

// This is an outline width in design units, not the colour palette::INK. In a 256-unit design
// painted at 128 pixels it comes out 2.6 pixels wide.
constexpr float INK = 5.2f;

// Only the width sets the scale, which fits because the images here are square. The canvas paints
// into the image passed in, so the image has to outlive it.
Canvas DesignCanvas(Image& image, float designSize) {
    return Canvas(image, static_cast<float>(image.Width()) / designSize, {0.0f, 0.0f});
}

// Family colours for eggs: a shell tint and a pattern colour.
struct EggLook {
    uint32_t shell;
    uint32_t pattern;
};
// The table has one row per family and is indexed with family % 20 in DrawEgg, so its length and
// that modulus have to change together.
constexpr EggLook EGG_LOOKS[20] = {
    {0xEAF6D2, 0x8FCB5E}, {0xE2F4EA, 0x7FC6A4}, {0xFFE0E0, 0xE4525E}, {0xFFF0E4, 0xE8584F}, {0xF6E6D0, 0xC98A4B},
    {0xF2ECE4, 0xB79E88}, {0xF8EAD8, 0x9A6A4A}, {0xE6F6D8, 0x78C25A}, {0xFFF4F6, 0xF59AB0}, {0xFFF0DA, 0xD9705A},
    {0xFFE8D4, 0xEC8A3E}, {0xE8F4DC, 0x6C8E4E}, {0xF6E4D2, 0xA8744E}, {0xFFF0E2, 0xD19A62}, {0xF0E6F0, 0x8C6A8F},
    {0xF6F2EA, 0xC9874A}, {0xFFF2D6, 0xE0A040}, {0xEEF0FA, 0x7FA3D0}, {0xE6F6EA, 0x3F8A64}, {0xFFF6DA, 0xE8B44E},
};

Shape EggShape(V2 center, float height) {
    const float h = height * 0.5f;
    return SmoothUnion(Ellipse(center + V2{0, h * 0.16f}, {h * 0.84f, h * 0.84f}), Ellipse(center + V2{0, -h * 0.18f}, {h * 0.66f, h * 0.82f}),
                       h * 0.4f);
}

}  // namespace

// The family sets several things separately: the colours by % 20, the pattern by % 4, and the
// golden extras by plain comparison. Family 17 takes row 17, the zigzag pattern, the band and the
// glow. It must not be negative, because % keeps the sign and would index before the table.
Image DrawEgg(int family, bool cracked, int size) {
    Image image(size, size);
    Canvas c = DesignCanvas(image, 256.0f);
    const EggLook& look = EGG_LOOKS[family % 20];
    const Color shellColor = Hex(look.shell);
    const Color pattern = Hex(look.pattern);
    DrawGroundShadow(c, {MID, GROUND}, {62, 11});
    const V2 center{MID, 166};
    const Shape egg = EggShape(center, 138);
    // The outline is ink mixed with 30% of a darkened pattern colour, so it suits the shell. The
    // cracks below use the same colour.
    const Material shell = MakeMaterial(shellColor, Mix(palette::INK, Scale(pattern, 0.4f), 0.3f));
    DrawPart(c, egg, shell, INK, PartStyle{.shadeDepth = 0.1f, .glossSize = 1.2f});
    // Patterns are clipped to this slightly smaller egg so that they stop short of the outline.
    const Shape inner = Offset(egg, -2);
    switch (family % 4) {
        case 0:
            for (V2 p : {V2{MID - 30, 140}, V2{MID + 22, 118}, V2{MID + 34, 170}, V2{MID - 12, 196}, V2{MID - 40, 182}, V2{MID + 6, 150}}) {
                // The comparison picks out the last dot in the list, which gets the smaller
                // radius. It is exact only because both sides are the same expression, so moving
                // that dot means changing both.
                c.Fill(Intersect(Circle(p, p.x == MID + 6 ? 7.0f : 11.0f), inner), pattern);
            }
            break;
        case 1: {
            std::vector<V2> zig;
            // Thirteen points run from MID - 80 to just short of MID + 80, wider than the egg, so
            // the clip ends the zigzag at the shell and not its own line ends.
            for (int i = 0; i <= 12; ++i) zig.push_back({MID - 80 + static_cast<float>(i) * 13.3f, (i % 2 == 0) ? 158.0f : 172.0f});
            c.Fill(Intersect(Stroke(zig, 6, 6), inner), pattern);
            for (int i = 0; i < 3; ++i) c.Fill(Intersect(Circle({MID - 26 + static_cast<float>(i) * 26, 200}, 5), inner), pattern);
            break;
        }
        case 2:
            for (int band = 0; band < 2; ++band) {
                std::vector<V2> wave;
                for (int i = 0; i <= 16; ++i) {
                    const float x = MID - 80 + static_cast<float>(i) * 10;
                    wave.push_back({x, 136 + static_cast<float>(band) * 48 + std::sin(static_cast<float>(i) * 0.9f) * 6});
                }
                c.Fill(Intersect(Stroke(wave, 5, 5), inner), pattern);
            }
            break;
        default:
            for (V2 p : {V2{MID - 28, 132}, V2{MID + 26, 150}, V2{MID - 10, 184}, V2{MID + 30, 198}, V2{MID - 42, 176}}) {
                c.Fill(Intersect(Star(p, 11, 5, 5, 0.2f), inner), pattern);
            }
            break;
    }
    // Grander families lay eggs with a golden band.
    if (family >= 10) {
        // The band is the outline of a second egg moved 100 units down. The top of the egg is near
        // 97, so the copy's top edge crosses the lower part at about 197 as an arch, and the clip
        // removes the rest.
        c.Fill(Intersect(Shell(Translate(egg, {0, 100}), 4.5f), inner), palette::GOLD);
        c.Fill(Intersect(Shell(Translate(egg, {0, 100}), 1.2f), inner), Lighter(palette::GOLD, 0.5f));
    }
    if (family >= 15) {
        c.Glow(Circle({MID, 160}, 20), palette::GOLD.WithAlpha(0.08f), 60);
        for (V2 p : {V2{MID - 74, 112}, V2{MID + 70, 128}, V2{MID + 58, 80}}) c.Fill(Twinkle(p, 9), Hex(0xFFF3A0));
    }
    // A leaf sprig on top: the forest is waiting for it.
    DrawLeaf(c, {MID + 2, 96}, {MID + 30, 72}, 10, MakeMaterial(palette::LEAF), INK * 0.8f);
    if (cracked) {
        const std::vector<V2> crack = {{MID - 66, 150}, {MID - 44, 162}, {MID - 28, 146}, {MID - 8, 166}, {MID + 12, 148},
                                       {MID + 30, 166}, {MID + 48, 150}, {MID + 68, 160}};
        // The crack is drawn wider than the egg and cut off at its edge, so it seems to go all the
        // way round. The two branches below start at points of this line, at MID - 8 and MID + 30,
        // and have to move with it.
        c.Fill(Intersect(Stroke(crack, 3.2f, 3.2f), Offset(egg, 1)), shell.outline);
        c.Fill(Intersect(Stroke({{MID - 8, 166}, {MID - 4, 184}, {MID + 6, 192}}, 2.4f, 1.2f), egg), shell.outline);
        c.Fill(Intersect(Stroke({{MID + 30, 166}, {MID + 34, 180}}, 2.2f, 1.2f), egg), shell.outline);
        c.Glow(Stroke(crack, 1, 1), Hex(0xFFF3A0).WithAlpha(0.35f), 10);
        for (V2 p : {V2{MID - 84, 120}, V2{MID + 84, 116}, V2{MID + 6, 64}}) c.Fill(Twinkle(p, 10), Hex(0xFFF3A0));
    }
    return image;
}

// Each half is skipped only for the opposite part, so a value that is neither Lid nor Box paints
// the whole gift. All parts use the same coordinates, so separate box and lid images line up when
// laid over each other.
Image DrawGift(int variant, GiftPart part, int size) {
    struct GiftLook {
        uint32_t paper;
        uint32_t ribbon;
        uint32_t dots;
    };
    // The array is sized by GIFT_VARIANTS. Raising that constant without adding a row would still
    // compile and give the new variant zero for all three colours.
    constexpr GiftLook LOOKS[GIFT_VARIANTS] = {
        {0xD9485F, 0xFFF0C8, 0xF47A8A}, {0x5DAA4A, 0xF5C542, 0x7DC766}, {0x8A5FB8, 0xF7A8C4, 0xA57FD0}, {0x4FA8C8, 0xFFFFFF, 0x74C4DE}};
    const GiftLook& look = LOOKS[variant % GIFT_VARIANTS];
    Image image(size, size);
    Canvas c = DesignCanvas(image, 256.0f);
    const Material paper = MakeMaterial(Hex(look.paper));
    const Material ribbon = MakeMaterial(Hex(look.ribbon));
    if (part != GiftPart::Lid) {
        DrawGroundShadow(c, {MID, GROUND}, {76, 12});
        const Shape box = RoundBox({MID, 186}, {64, 48}, 10);
        DrawPart(c, box, paper, INK, PartStyle{.shadeDepth = 0.1f});
        for (V2 p : {V2{MID - 44, 164}, V2{MID - 30, 206}, V2{MID + 36, 170}, V2{MID + 46, 212}, V2{MID - 50, 218}, V2{MID + 28, 150}}) {
            c.Fill(Intersect(Circle(p, 5), box), Hex(look.dots));
        }
        // The ribbon is longer than the box and is clipped to it, with its own outline turned off.
        // The next line then adds faint edges; the ribbon's short ends lie outside the box, so
        // only its two long sides are drawn.
        DrawPart(c, Intersect(RoundBox({MID, 186}, {13, 60}, 2), Offset(box, 0.5f)), ribbon, 0.0f, PartStyle{.outline = false, .gloss = false});
        c.Fill(Intersect(Shell(RoundBox({MID, 186}, {13, 60}, 2), 1.6f), box), ribbon.outline.WithAlpha(0.5f));
    }
    if (part != GiftPart::Box) {
        // Bow.
        for (float side : {-1.0f, 1.0f}) {
            const V2 loop{MID + side * 30, 100};
            const Shape bowLoop = Subtract(RotatedEllipse(loop, {32, 21}, side * -0.5f), RotatedEllipse(loop + V2{side * 4, 0}, {15, 8}, side * -0.5f));
            DrawPart(c, bowLoop, ribbon, INK, PartStyle{.gloss = false});
            // The tails reach down to 150, while the lid begins at 120 and is painted afterwards,
            // so their ends disappear behind it.
            DrawPart(c, TaperedCapsule({MID + side * 6, 126}, {MID + side * 30, 150}, 8, 6), ribbon, INK, PartStyle{.gloss = false});
        }
        DrawPart(c, Circle({MID, 110}, 14), ribbon, INK);
        const Shape lid = RoundBox({MID, 138}, {72, 18}, 8);
        DrawPart(c, lid, paper, INK, PartStyle{.shadeDepth = 0.25f});
        DrawPart(c, Intersect(RoundBox({MID, 138}, {14, 20}, 2), Offset(lid, 0.5f)), ribbon, 0.0f, PartStyle{.outline = false, .gloss = false});
        c.Fill(Intersect(Shell(RoundBox({MID, 138}, {14, 20}, 2), 1.6f), lid), ribbon.outline.WithAlpha(0.5f));
    }
    return image;
}

Image DrawBooster(BoosterKind kind, int level, int size) {
    Image image(size, size);
    Canvas c = DesignCanvas(image, 256.0f);
    // This runs from 0 at the first level to 1 at the highest and drives the size and strength of
    // the glow. It needs BOOSTER_LEVELS to be greater than 1.
    const float grow = static_cast<float>(level) / static_cast<float>(BOOSTER_LEVELS - 1);
    const Color glow = kind == BoosterKind::Speed ? Hex(0x8FE0FF) : Hex(0xFFD86A);
    DrawGroundShadow(c, {MID, GROUND}, {58, 10}, 0.22f);
    // The glow swells with the charm's level.
    c.Soft(Circle({MID, 140}, 58 + 22 * grow), glow.WithAlpha(0.18f + 0.3f * grow), 24 + 10 * grow);
    // Rays for the strongest charms.
    if (level >= 2) {
        // The number of rays grows with the level, 12 at level 2 and 14 at level 3, and the angle
        // uses the same count so that they stay evenly spaced.
        for (int i = 0; i < 8 + level * 2; ++i) {
            const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(8 + level * 2);
            c.Soft(Polygon({V2{MID, 140} + Polar(a - 0.06f, 60), V2{MID, 140} + Polar(a, 92 + 8 * grow), V2{MID, 140} + Polar(a + 0.06f, 60)}),
                   glow.WithAlpha(0.35f), 3);
        }
    }
    // Ribbon tails and a leaf hanger.
    const Color ribbonColor = kind == BoosterKind::Speed ? Hex(0x4F8AD8) : Hex(0xD9485F);
    // The ribbon tails start at 184 and the medallion reaches down to 196, so it hides their upper
    // ends when it is painted over them.
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Offset(Polygon({{MID + side * 8, 184}, {MID + side * 30, 226}, {MID + side * 18, 222}, {MID + side * 14, 232}, {MID, 190}}), 2),
                 MakeMaterial(ribbonColor), INK * 0.9f, PartStyle{.gloss = false});
    }
    DrawLeaf(c, {MID - 4, 84}, {MID - 40, 64}, 12, MakeMaterial(palette::LEAF), INK * 0.9f);
    DrawLeaf(c, {MID + 4, 84}, {MID + 38, 60}, 11, MakeMaterial(Hex(0x8BCB6A)), INK * 0.9f);
    // The medallion: wood, bronze, silver, gold and jewelled gold.
    constexpr uint32_t RIMS[BOOSTER_LEVELS] = {0xB07A4A, 0xD08A4E, 0xC8D2DE, 0xF5C542, 0xFFD84A};
    // The level indexes the table directly, without wrapping, so it has to be from 0 to
    // BOOSTER_LEVELS - 1.
    const Material rim = MakeMaterial(Hex(RIMS[level]));
    DrawPart(c, Circle({MID, 140}, 56), rim, INK, PartStyle{.shadeDepth = 0.1f});
    const Color face = kind == BoosterKind::Speed ? Hex(0x5AA8E8) : Hex(0xE8586A);
    DrawPart(c, Circle({MID, 140}, 42), MakeMaterial(face), INK * 0.7f, PartStyle{.rim = false, .shadeDepth = 0.12f});
    if (kind == BoosterKind::Speed) {
        // A lightning bolt with a wind swirl and a feather.
        c.Fill(Intersect(Arc({MID - 6, 146}, 28, PI * 0.55f, PI * 1.35f, 4), Circle({MID, 140}, 40)), Hex(0xBFE6FF).WithAlpha(0.8f));
        c.Fill(Intersect(Arc({MID + 10, 132}, 30, -PI * 0.35f, PI * 0.25f, 4), Circle({MID, 140}, 40)), Hex(0xBFE6FF).WithAlpha(0.8f));
        const Shape bolt = Polygon({{MID + 8, 102}, {MID - 20, 146}, {MID - 2, 146}, {MID - 10, 178}, {MID + 22, 130}, {MID + 4, 130}});
        DrawPart(c, Offset(bolt, 1.5f), MakeMaterial(Hex(0xFFE36A)), INK * 0.75f, PartStyle{.rim = false, .glossSize = 0.7f});
    } else {
        // A golden coin stamped with a berry.
        DrawPart(c, Circle({MID, 144}, 26), MakeMaterial(palette::GOLD, Hex(0x7A4A1A)), INK * 0.7f, PartStyle{.rim = false});
        c.Fill(Ring({MID, 144}, 20, 2.2f), Hex(0xD99A2A));
        DrawPart(c, Circle({MID, 148}, 11), MakeMaterial(Hex(0xC2375A)), INK * 0.5f, PartStyle{.rim = false, .gloss = false});
        c.Fill(Circle({MID - 4, 144}, 3), palette::WHITE.WithAlpha(0.8f));
        DrawLeaf(c, {MID, 138}, {MID + 12, 128}, 5, MakeMaterial(palette::LEAF), INK * 0.4f);
    }
    // Level pips: one per level above the first.
    for (int i = 0; i < level; ++i) {
        // The pips are centred on the bottom of the rim whatever their number: for level 3 the
        // offsets are -0.32, 0 and 0.32 radians. The radius of 49 lies midway between the face at
        // 42 and the rim's edge at 56.
        const float a = PI * 0.5f + (static_cast<float>(i) - static_cast<float>(level - 1) * 0.5f) * 0.32f;
        const V2 p = V2{MID, 140} + Polar(a, 49);
        DrawFlat(c, Star(p, 9, 4.2f, 5, 0.0f), Hex(0xFFF3A0), palette::INK, INK * 0.5f);
    }
    if (level == BOOSTER_LEVELS - 1) {
        // A square turned by 45 degrees becomes a diamond-shaped jewel. Its centre at 86 sits just
        // inside the top of the medallion, which is at 84.
        DrawPart(c, RotateAbout(RoundBox({MID, 86}, {9, 9}, 2), {MID, 86}, PI * 0.25f), MakeMaterial(Hex(0x6AE8D8)), INK * 0.6f,
                 PartStyle{.rim = false});
    }
    for (int i = 0; i < level; ++i) {
        const float a = -PI * 0.9f + static_cast<float>(i) * PI * 0.6f;
        c.Fill(Twinkle(V2{MID, 140} + Polar(a, 84), 8 + 2 * grow), Mix(glow, palette::WHITE, 0.5f));
    }
    return image;
}

Image DrawSpawnBurst(int size) {
    Image image(size, size);
    Canvas c = DesignCanvas(image, 256.0f);
    const V2 center{MID, 140};
    c.Soft(Circle(center, 70), Hex(0xFFF6C8).WithAlpha(0.75f), 40);
    for (int i = 0; i < 12; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / 12.0f;
        c.Soft(Polygon({center + Polar(a - 0.08f, 30), center + Polar(a, 118), center + Polar(a + 0.08f, 30)}), Hex(0xFFF0A0).WithAlpha(0.6f), 3);
    }
    for (int i = 0; i < 8; ++i) {
        // The offset of 0.2 here and of -0.3 for the sparkles keep the three rings from starting
        // at the same angle, so leaves and sparkles do not all line up with the rays.
        const float a = 2.0f * PI * static_cast<float>(i) / 8.0f + 0.2f;
        const V2 base = center + Polar(a, 72);
        // The tip is aimed 0.6 radians away from the outward direction, so the leaves seem to
        // whirl as they fly out.
        DrawLeaf(c, base, base + Polar(a + 0.6f, 26), 8, MakeMaterial(i % 2 ? palette::LEAF : Hex(0x8BCB6A)), 3.5f);
    }
    for (int i = 0; i < 6; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / 6.0f - 0.3f;
        DrawFlat(c, Twinkle(center + Polar(a, 100), 12), palette::WHITE, Hex(0xF5C542), 2.5f);
    }
    c.Fill(Circle(center, 26), palette::WHITE.WithAlpha(0.9f));
    return image;
}

Image DrawFlyingStar(int size) {
    Image image(size, size);
    // This design is 100 units wide, not 256, so outline widths here are not comparable with INK.
    Canvas c = DesignCanvas(image, 100.0f);
    c.Soft(Circle({50, 50}, 30), Hex(0xFFE88A).WithAlpha(0.5f), 14);
    const Shape star = Offset(Star({50, 53}, 34, 16, 5, 0.0f), 3);
    DrawPart(c, star, MakeMaterial(palette::GOLD, Hex(0x7A4A1A)), 4.5f, PartStyle{.shadeDepth = 0.14f});
    c.Fill(Circle({42, 44}, 4), palette::WHITE.WithAlpha(0.9f));
    return image;
}

Image DrawDeleteBadge(int size) {
    Image image(size, size);
    Canvas c = DesignCanvas(image, 100.0f);
    DrawPart(c, Circle({50, 50}, 42), MakeMaterial(Hex(0xE2505E)), 5, PartStyle{});
    // A little bin.
    const Material tin = MakeMaterial(Hex(0xFFF4E8));
    // Body, lid and handle are painted upwards and overlap or touch: the body starts at 39 where
    // the lid ends, and the handle's lower edge at 32 lies over the lid's top at 31, so no gap
    // opens between them.
    DrawPart(c, RoundBox({50, 58}, {17, 19}, 4), tin, 3.5f, PartStyle{.rim = false, .gloss = false});
    DrawPart(c, RoundBox({50, 35}, {22, 4}, 3), tin, 3.5f, PartStyle{.rim = false, .gloss = false});
    DrawPart(c, RoundBox({50, 29}, {7, 3}, 2), tin, 3.0f, PartStyle{.rim = false, .gloss = false});
    for (float x : {-8.0f, 0.0f, 8.0f}) c.Fill(Capsule({50 + x, 48}, {50 + x, 68}, 2), Hex(0xC0404E));
    return image;
}

}  // namespace bramblewick::art
