// The young families: sprouts, puffballs, berry beetles, mushroom sprites, acorn critters,
// bramble mice and hedgehogs.
#include "content/art/CreatureFamilies.h"

namespace bramblewick::art {

// Paints from back to front, since later parts cover earlier ones: shadow, stem and leaves, feet,
// body, belly. The face fields are set before DrawCheeks and DrawMouth because both work from
// them. The other drawers below keep the same order.
void DrawSprout(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {74, 12});
    const Material leaf = look.accentMat;
    // The stem and leaves grow from behind the head.
    const V2 top = look.member == 1 ? V2{132, 70} : V2{130, 88};
    DrawPart(c, Curve({128, 130}, {120, 108}, top, 6.0f, 4.5f), leaf, ink, PartStyle{.rim = false, .gloss = false});
    // Member 1 has a taller stem with a third leaf low on it; the others carry two leaves at the
    // tip.
    if (look.member == 1) {
        DrawLeaf(c, {128, 104}, {86, 84}, 15, leaf, ink);
        DrawLeaf(c, top, {174, 56}, 17, leaf, ink);
        DrawLeaf(c, top, {120, 34}, 13, leaf, ink);
    } else {
        DrawLeaf(c, top, {92, 66}, 16, leaf, ink);
        DrawLeaf(c, top, {170, 62}, 17, leaf, ink);
    }
    // Placed relative to the stem tip, so it follows if the tip moves: for member 2 the tip is
    // (130, 88) and the flower sits at (130, 78).
    if (look.member == 2) DrawFlower(c, top + V2{0, -10}, 22, look.extra, palette::HONEY, 5, 0.2f, ink);
    // The point (120, 34) is the end of the third leaf above, so the two must be moved together.
    if (look.member == 1) DrawBerries(c, {120, 34}, 7, look.extra, 1, 0.0f, ink);

    // The feet come before the body, which hides their upper halves and leaves only the toes
    // showing.
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 34, 231}, {19, 11}), look.bodyMat, ink, PartStyle{.gloss = false});
    const Shape body = SmoothUnion(Ellipse({MID, 182}, {66, 58}), Ellipse({MID, 207}, {77, 30}), 24);
    DrawPart(c, body, look.bodyMat, ink);
    // Cutting the patch with the body keeps it inside the outline if either shape is changed
    // later.
    c.Fill(Intersect(Ellipse({MID, 222}, {44, 15}), body), look.belly);

    face.left = {MID - 27, 181};
    face.right = {MID + 27, 181};
    face.eyeRadii = {15, 17};
    face.mouth = {MID, 205};
    face.mouthWidth = 13;
    face.iris = Scale(look.accent, 0.9f);
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

// The member number chooses the headgear: two berries, three berries with a leaf, or a leaf crown.
// Member 2 also has an open mouth. The coat, tufts and muzzle are the same for all.
void DrawPuffball(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    const V2 center{MID, 162};
    DrawGroundShadow(c, {MID, GROUND}, {80, 12});
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 30, 229}, {17, 12}), look.bodyMat, ink, PartStyle{.gloss = false});
    // A little curl of fluff on top.
    DrawPart(c, Curve({MID - 4, 92}, {MID - 14, 68}, {MID + 8, 62}, 9, 4), look.bodyMat, ink, PartStyle{.rim = false, .gloss = false});
    const Shape fluff = Scallop(Circle(center, 74), center, 7, 16, 0.0f);
    DrawPart(c, fluff, look.bodyMat, ink, PartStyle{.shadeDepth = 0.12f});
    // Soft inner tufts give the coat its depth.
    for (int i = 0; i < 7; ++i) {
        // Seven tufts sit on a ring 52 from the centre, at angles from -2.6 to 1.3 radians in
        // steps of 0.65. The muzzle is filled afterwards and lies over them where they meet.
        const float a = -2.6f + static_cast<float>(i) * 0.65f;
        const V2 p = center + Polar(a, 52);
        c.Fill(Curve(p + Polar(a + 1.3f, 9), p, p + Polar(a - 1.0f, 8), 2.2f, 1.0f), look.bodyMat.light.WithAlpha(0.8f));
    }
    const Shape muzzle = Scallop(Ellipse({MID, 172}, {52, 42}), {MID, 172}, 4, 12, 0.3f);
    c.Fill(muzzle, look.belly);

    if (look.member == 0) {
        DrawBerries(c, {MID + 40, 98}, 10, look.accent, 2, 0.2f, ink);
    } else if (look.member == 1) {
        DrawBerries(c, {MID - 42, 98}, 10, look.accent, 3, -0.3f, ink);
        DrawLeaf(c, {MID + 30, 96}, {MID + 62, 70}, 11, look.extraMat, ink);
    } else {
        DrawCrown(c, {MID, 100}, 92, 40, CrownKind::Leaf, look.accent, ink);
    }

    face.left = {MID - 26, 160};
    face.right = {MID + 26, 160};
    face.eyeRadii = {16, 18};
    face.mouth = {MID, 187};
    face.mouthWidth = 14;
    face.mouthKind = look.member == 2 ? MouthKind::Open : MouthKind::Smile;
    face.iris = Scale(look.body, 0.7f);
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

// Legs and antennae are painted before the body so that it hides where they join. The drupelets
// follow the body, and the calyx and ornaments come last, on top.
void DrawBerryBeetle(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    const V2 center{MID, 170};
    DrawGroundShadow(c, {MID, GROUND}, {82, 12});
    const Material legs = look.accentMat;
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Capsule({MID + side * 44, 214}, {MID + side * 56, 232}, 7), legs, ink, PartStyle{.gloss = false});
        DrawPart(c, Capsule({MID + side * 16, 220}, {MID + side * 20, 235}, 7), legs, ink, PartStyle{.gloss = false});
    }
    // Antennae with berry tips.
    for (float side : {-1.0f, 1.0f}) {
        const V2 tip{MID + side * 54, 72};
        DrawPart(c, Curve({MID + side * 14, 112}, {MID + side * 20, 80}, tip, 3.5f, 3.0f), legs, ink, PartStyle{.rim = false, .gloss = false});
        DrawPart(c, Circle(tip, 9), look.bodyMat, ink, PartStyle{.rim = false});
    }
    const Shape body = SmoothUnion(Ellipse(center, {78, 64}), Ellipse({MID, 196}, {70, 34}), 18);
    DrawPart(c, body, look.bodyMat, ink);
    // The bumpy drupelets of a bramble berry.
    const Shape inner = Offset(body, -7);
    // Tries a grid of 99 points and keeps those on the coat and off the face. Odd rows shift by 8,
    // half the column step, to pack the bumps like a honeycomb: row 3, column 5 lands at (MID + 8,
    // 150).
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 11; ++col) {
            const V2 p{MID - 80 + static_cast<float>(col) * 16 + static_cast<float>(row % 2) * 8.0f, 108 + static_cast<float>(row) * 14};
            // Distance is negative inside a shape. Together with the 7 units already taken off, a
            // bump stays about 9 from the body's edge, and its blurred spots, which reach a little
            // over 8, do not spill over the outline.
            if (inner.Distance(p) > -2) continue;
            // Dividing by the radii turns an ellipse of 62 by 36 around the face into a unit
            // circle, so a length below 1 means inside. The point (MID + 8, 150) gives about 0.62
            // and is skipped, which keeps bumps away from the eyes and mouth.
            const float faceGap = Length((p - V2{MID, 172}) / V2{62, 36});
            if (faceGap < 1.0f) continue;
            c.Soft(Circle(p + V2{-2, -2}, 4.2f), look.bodyMat.light.WithAlpha(0.55f), 1.2f);
            c.Soft(Circle(p + V2{2.5f, 3}, 3.2f), look.bodyMat.shade.WithAlpha(0.35f), 1.2f);
        }
    }
    // The little calyx cap.
    const Material calyx = look.extraMat;
    std::vector<Shape> sepals;
    for (int i = 0; i < 5; ++i) {
        // Fans the five sepals evenly around straight up, from 1.1 radians on one side to 1.1 on
        // the other; i = 2 points upward.
        const float a = -PI * 0.5f + (static_cast<float>(i) - 2.0f) * 0.55f;
        sepals.push_back(Leaf({MID, 110}, V2{MID, 110} + Polar(a, 30), 8));
    }
    // Joined into one shape first, so that the outline runs around the whole cap and not between
    // the sepals.
    DrawPart(c, Union(sepals), calyx, ink, PartStyle{.rim = false, .gloss = false});
    if (look.member == 2) {
        // A proud rhino horn.
        DrawHorn(c, {MID, 132}, {MID + 4, 98}, {MID - 16, 70}, 14, MakeMaterial(Hex(0xF6E2B8)), ink, 2);
    }
    if (look.member == 1) {
        DrawFlower(c, {MID + 48, 112}, 16, Hex(0xFFF4DC), look.extra, 5, 0.3f, ink);
    } else if (look.member == 2) {
        DrawBerries(c, {MID - 52, 116}, 9, look.extra, 2, -0.4f, ink);
    }

    face.left = {MID - 27, 168};
    face.right = {MID + 27, 168};
    face.eyeRadii = {16, 18};
    face.mouth = {MID, 194};
    face.mouthWidth = 13;
    face.iris = Mix(look.body, palette::WHITE, 0.2f);
    face.cheek = Mix(palette::BLUSH, palette::WHITE, 0.3f);
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

// The stem and limbs take the belly material, and the cap takes the body material. Member 1 adds a
// small mushroom behind and a wavy cap; member 2 adds a glow behind, glowing spots and a star
// crown.
void DrawMushroomSprite(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {76, 12});
    if (look.member == 1) DrawMushroom(c, {MID + 78, 232}, 46, look.body, 0.25f, ink);
    if (look.member == 2) {
        c.Glow(Ellipse({MID, 120}, {100, 60}), look.accent.WithAlpha(0.35f), 26);
    }
    const Material stem = look.bellyMat;
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 26, 231}, {17, 10}), stem, ink, PartStyle{.gloss = false});
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Capsule({MID + side * 46, 190}, {MID + side * 62, 208}, 10), stem, ink, PartStyle{.gloss = false});
    }
    const Shape body = SmoothUnion(RoundBox({MID, 196}, {50, 38}, 30), Ellipse({MID, 212}, {54, 22}), 12);
    DrawPart(c, body, stem, ink);
    // Shade under the cap.
    c.Soft(Intersect(Ellipse({MID, 150}, {70, 24}), body), look.bellyMat.shade.WithAlpha(0.6f), 5);

    Shape cap = SmoothUnion(Ellipse({MID, 118}, {98, 62}), RoundBox({MID, 142}, {102, 14}, 14), 16);
    // Cuts the dome to heights 62 to 158. The ellipse alone would reach down to 180 and cover the
    // eyes at 189 with its outline close above them; the cut gives a flat underside.
    cap = Intersect(cap, RoundBox({MID, 110}, {120, 48}, 8));
    // Comes after the cut so that the underside becomes wavy too, and before the spots, which are
    // clipped to the final cap.
    if (look.member == 1) cap = Wobble(cap, {MID, 150}, 4, 9, 0.0f);
    DrawPart(c, cap, look.bodyMat, ink, PartStyle{.shadeDepth = 0.16f});
    const V2 spots[] = {{MID - 52, 106}, {MID - 8, 84}, {MID + 44, 100}, {MID + 76, 128}, {MID - 84, 132}, {MID + 14, 124}};
    const float sizes[] = {13, 11, 15, 8, 8, 9};
    for (int i = 0; i < 6; ++i) {
        // The spots near the rim would stick out, so they are clipped to the cap shrunk by 2,
        // which keeps them off the outline. Positions and sizes are paired by index, six of each.
        const Shape spot = Intersect(Ellipse(spots[i], {sizes[i], sizes[i] * 0.85f}), Offset(cap, -2));
        if (look.member == 2) c.Glow(spot, look.accent.WithAlpha(0.5f), 8);
        c.Fill(spot, look.accent);
    }
    if (look.member == 2) {
        DrawCrown(c, {MID, 64}, 50, 30, CrownKind::Star, look.extra, ink);
    }

    face.left = {MID - 23, 189};
    face.right = {MID + 23, 189};
    face.eyeRadii = {13, 15};
    face.mouth = {MID, 212};
    face.mouthWidth = 12;
    face.iris = Scale(look.body, 0.8f);
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

// The nut is an ellipse joined to a taper that forms the point at the bottom. The cap goes on
// after the nut and covers its top, and the scales are drawn on the finished cap.
void DrawAcornCritter(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {70, 12});
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 30, 230}, {17, 11}), look.bodyMat, ink, PartStyle{.gloss = false});
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Capsule({MID + side * 56, 176}, {MID + side * 72, 196}, 10), look.bodyMat, ink, PartStyle{.gloss = false});
    }
    const Shape nut = SmoothUnion(Ellipse({MID, 178}, {68, 58}), TaperedCapsule({MID, 200}, {MID, 236}, 34, 8), 22);
    DrawPart(c, nut, look.bodyMat, ink);
    c.Fill(Intersect(Ellipse({MID, 214}, {34, 18}), nut), look.belly);
    // Cap with its scaled pattern and a stalk.
    DrawPart(c, Curve({MID, 96}, {MID + 4, 78}, {MID + 18, 72}, 6, 4.5f), look.accentMat, ink, PartStyle{.rim = false, .gloss = false});
    // The box ends at 148 and cuts off the lower part of the ellipse. The band from 131 to 149
    // then covers that cut with a rounded rim, slightly wider than the dome.
    const Shape cap = SmoothUnion(Intersect(Ellipse({MID, 132}, {80, 44}), RoundBox({MID, 112}, {90, 36}, 4)),
                                  RoundBox({MID, 140}, {82, 9}, 9), 8);
    DrawPart(c, cap, look.accentMat, ink, PartStyle{.shadeDepth = 0.2f});
    const Shape capInner = Offset(cap, -4);
    for (int row = 0; row < 4; ++row) {
        for (int col = -6; col <= 6; ++col) {
            // Scales stand 14 apart, twice their radius of 7, so neighbours nearly touch. Odd rows
            // shift by half a step, as on roof tiles. The grid is wider than the cap, and the cut
            // with capInner removes the excess.
            const V2 p{MID + static_cast<float>(col) * 14 + static_cast<float>(row % 2) * 7.0f, 100 + static_cast<float>(row) * 12};
            c.Fill(Intersect(Arc(p, 7, 0.2f, PI - 0.2f, 2.2f), capInner), look.accentMat.shade);
        }
    }
    if (look.member == 1) {
        // A red channel above 0.8 in the extra material swaps in a fixed green for the leaf;
        // otherwise the extra material is used. The berries keep the extra colour in both cases.
        DrawLeaf(c, {MID - 20, 98}, {MID - 66, 70}, 14, look.extraMat.base.r > 0.8f ? MakeMaterial(Hex(0x6DBA5C)) : look.extraMat, ink);
        DrawBerries(c, {MID - 30, 96}, 9, look.extra, 2, 0.0f, ink);
    } else if (look.member == 2) {
        DrawCrown(c, {MID, 94}, 60, 38, CrownKind::Gold, Hex(0x8FE8E0), ink);
    }

    face.left = {MID - 25, 178};
    face.right = {MID + 25, 178};
    face.eyeRadii = {15, 17};
    face.mouth = {MID, 202};
    face.mouthWidth = 13;
    face.iris = Scale(look.accent, 1.4f);
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

// Tail and ears come first so that the head overlaps their inner ends. Head and torso are one
// blended shape with a single outline. The berry is for members 1 and 2, the flower and leaf for
// member 2 alone.
void DrawBrambleMouse(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {76, 12});
    // Tail curling up behind.
    DrawPart(c, Spline({{MID + 40, 222}, {MID + 78, 228}, {MID + 100, 206}, {MID + 98, 180}, {MID + 82, 172}, {MID + 72, 184}}, 6, 3),
             MakeMaterial(look.accent), ink, PartStyle{.rim = false, .gloss = false});
    for (float side : {-1.0f, 1.0f}) {
        const V2 ear{MID + side * 58, 104};
        DrawPart(c, Circle(ear, 38), look.bodyMat, ink);
        c.Soft(Circle(ear + V2{side * 2, 4}, 24), look.accent.WithAlpha(0.9f), 2);
    }
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 30, 231}, {19, 10}), look.bodyMat, ink, PartStyle{.gloss = false});
    const Shape body = SmoothUnion(Ellipse({MID, 196}, {60, 42}), Ellipse({MID, 156}, {62, 54}), 26);
    DrawPart(c, body, look.bodyMat, ink);
    c.Fill(Intersect(Ellipse({MID, 206}, {40, 28}), body), look.belly);
    c.Fill(Ellipse({MID, 176}, {30, 16}), look.belly);
    // Whiskers and nose.
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 2; ++i) {
            // The two whiskers spread apart: the upper runs from 172 to a tip at 170, the lower
            // from 180 to a tip at 184.
            const float y = 172 + static_cast<float>(i) * 8;
            c.Fill(Curve({MID + side * 36, y}, {MID + side * 52, y - 4}, {MID + side * 70, y - 2 + static_cast<float>(i) * 6}, 1.3f, 0.6f),
                   look.bodyMat.outline.WithAlpha(0.8f));
        }
    }
    DrawPart(c, Ellipse({MID, 170}, {8, 6}), MakeMaterial(look.accent), ink * 0.6f, PartStyle{.rim = false});
    // Little paws.
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 22, 206}, {11, 9}), look.bodyMat, ink * 0.8f, PartStyle{.gloss = false});
    if (look.member >= 1) DrawBerries(c, {MID, 204}, 10, look.extra, look.member == 1 ? 1 : 1, 0.0f, ink);
    if (look.member == 2) {
        DrawFlower(c, {MID - 70, 80}, 18, Hex(0xFFF4DC), palette::HONEY, 5, 0.4f, ink);
        DrawLeaf(c, {MID - 60, 86}, {MID - 28, 70}, 8, MakeMaterial(Hex(0x6DBA5C)), ink * 0.8f);
    }

    face.left = {MID - 25, 150};
    face.right = {MID + 25, 150};
    face.eyeRadii = {15, 18};
    face.mouth = {MID, 182};
    face.mouthWidth = 14;
    face.mouthKind = MouthKind::Cat;
    face.iris = Scale(look.body, 0.6f);
    face.cheekOffset = 1.1f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

// The coat is painted first and stands out behind the smaller body. The member number changes only
// what is stuck in the spikes.
void DrawHedgehog(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    const V2 center{MID, 178};
    DrawGroundShadow(c, {MID, GROUND}, {86, 12});
    // The spiky coat: a star of rounded thorns around the back.
    std::vector<V2> pts;
    const int spikes = 15;
    // Yields 31 points: the 16 even ones are tips at radius 96, the 15 odd ones notches at 74.
    // Both ends are therefore tips, and i = 15 puts a notch straight up, at 1.5 PI.
    for (int i = 0; i <= spikes * 2; ++i) {
        const float a = PI * 1.02f + PI * 0.96f * static_cast<float>(i) / static_cast<float>(spikes * 2);
        pts.push_back(center + Polar(a, (i % 2 == 0) ? 96.0f : 74.0f) * V2{1.0f, 1.02f});
    }
    // The arc ends on the right, so the right point must come before the left one; swapped, the
    // polygon's edges would cross. Both are hidden behind the body.
    pts.push_back(center + V2{40, 20});
    pts.push_back(center + V2{-40, 20});
    const Shape coat = SmoothUnion(Offset(Polygon(pts), 3.5f), Ellipse(center + V2{0, 4}, {84, 56}), 10);
    DrawPart(c, coat, look.accentMat, ink, PartStyle{.shadeDepth = 0.1f});
    for (int i = 0; i < 9; ++i) {
        const float a = PI * 1.1f + PI * 0.8f * static_cast<float>(i) / 8.0f;
        const V2 p = center + Polar(a, 66);
        c.Fill(Curve(p, p + Polar(a, 10), p + Polar(a + 0.15f, 20), 2.5f, 0.8f), look.accentMat.light.WithAlpha(0.7f));
    }
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 36, 230}, {18, 10}), look.bodyMat, ink, PartStyle{.gloss = false});
    const Shape body = SmoothUnion(Ellipse({MID, 188}, {66, 50}), Ellipse({MID, 210}, {60, 26}), 14);
    DrawPart(c, body, look.bodyMat, ink);
    // The two circles are centred close to the eyes set below, at 25 to either side and the same
    // height of 180. Move the mask whenever the eyes move.
    const Shape mask = SmoothUnion(Circle({MID - 26, 180}, 30), Circle({MID + 26, 180}, 30), 16);
    c.Fill(Intersect(mask, body), look.belly);
    DrawPart(c, Ellipse({MID, 199}, {9, 7}), MakeMaterial(Hex(0x3A2A38)), ink * 0.5f, PartStyle{.rim = false});

    if (look.member == 1) {
        DrawBerries(c, {MID - 52, 104}, 10, look.extra, 3, -0.3f, ink);
        DrawBerries(c, {MID + 62, 118}, 9, look.extra, 2, 0.5f, ink);
    } else if (look.member == 2) {
        DrawLeaf(c, {MID + 36, 100}, {MID + 82, 70}, 14, MakeMaterial(Hex(0x6DBA5C)), ink);
        // Drawn after the leaf so that it covers the leaf's base, which lies within its radius of
        // 16.
        DrawPart(c, Circle({MID + 40, 96}, 16), MakeMaterial(Hex(0xE8584F)), ink);
        DrawCrown(c, {MID - 24, 92}, 48, 30, CrownKind::Blossom, look.extra, ink);
    } else {
        DrawLeaf(c, {MID + 20, 94}, {MID + 54, 62}, 12, MakeMaterial(Hex(0x6DBA5C)), ink);
    }

    face.left = {MID - 25, 180};
    face.right = {MID + 25, 180};
    face.eyeRadii = {14, 16};
    face.mouth = {MID, 210};
    face.mouthWidth = 12;
    face.iris = Scale(look.accent, 1.2f);
    face.cheekOffset = 0.9f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

}  // namespace bramblewick::art
