// The grand families: boars, rams, moss lions, stag spirits, dragon whelps and the ancient
// guardians of the forest.
#include "content/art/CreatureFamilies.h"

namespace bramblewick::art {

// Paints six creature families as layered flat shapes in the 256-unit design space, each function
// matching the FamilyDraw signature. Layers go down from back to front, so ears, legs, horns and
// wings drawn early have their roots hidden by the body or head that follows; moving a call
// changes what covers what. Look supplies colours, materials and outline width, and its member
// value picks the ornaments. Paired parts come from loops where side is -1 or 1 and mirrors x
// around MID. Each function ends by filling Face, then hands it to DrawCheeks and DrawMouth, so
// the fields must be set before those calls.
void DrawBoar(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {100, 13});
    // Bristly ridge along the back.
    std::vector<V2> ridge;
    // Fifteen points fan over the back, alternating radius 82 and 100. Both ends are even and so
    // low, which leaves seven bristles; the middle one, i = 7, points straight up and reaches y =
    // 68, well above the body's top at y = 100.
    for (int i = 0; i <= 14; ++i) {
        const float a = PI * 1.18f + PI * 0.64f * static_cast<float>(i) / 14.0f;
        ridge.push_back(V2{MID, 168} + Polar(a, (i % 2 == 0) ? 82.0f : 100.0f));
    }
    // The fan runs left to right, so the closing points go right first, then left. Swapping them
    // would make the outline cross itself. Both lie at y = 130, inside the body drawn later, which
    // hides this flat edge.
    ridge.push_back({MID + 30, 130});
    ridge.push_back({MID - 30, 130});
    DrawPart(c, Offset(Polygon(ridge), 3), look.extraMat, ink, PartStyle{.gloss = false});
    for (float side : {-1.0f, 1.0f}) {
        // The ear's lower inner corner lands inside the body ellipse, so the body painted later
        // covers the root and leaves just the upper part showing.
        const V2 base{MID + side * 62, 112};
        DrawPart(c, Offset(Polygon({base + V2{-side * 16, 16}, base + V2{side * 22, 8}, base + V2{side * 30, -26}}), 5), look.bodyMat, ink,
                 PartStyle{.gloss = false});
        c.Fill(Offset(Polygon({base + V2{-side * 4, 8}, base + V2{side * 16, 4}, base + V2{side * 22, -14}}), 2), Hex(0xF2A0B0));
    }
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Capsule({MID + side * 58, 204}, {MID + side * 62, 228}, 14), look.bodyMat, ink, PartStyle{.gloss = false});
        DrawPart(c, Capsule({MID + side * 26, 210}, {MID + side * 26, 230}, 14), look.bodyMat, ink, PartStyle{.gloss = false});
    }
    const Shape body = SmoothUnion(Ellipse({MID, 166}, {90, 66}), Ellipse({MID, 200}, {80, 28}), 16);
    DrawPart(c, body, look.bodyMat, ink);
    // The belly ellipse reaches down to y = 240 while the body ends near y = 228, so the clip is
    // what keeps the patch from spilling out below the boar.
    c.Fill(Intersect(Ellipse({MID, 220}, {50, 20}), body), look.belly);
    // Snout and tusks.
    const Shape snout = Ellipse({MID, 188}, {32, 22});
    DrawPart(c, snout, MakeMaterial(Mix(look.belly, Hex(0xF2A0B0), 0.45f), look.bodyMat.outline), ink * 0.8f, PartStyle{.rim = false, .glossSize = 0.7f});
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(Ellipse({MID + side * 11, 188}, {4.5f, 6.5f}), look.bodyMat.outline);
        // The tusk leaves the snout sideways, as its control point shares y = 200 with the base,
        // then bends up to y = 176. It comes after the snout so that it lies on top.
        DrawHorn(c, {MID + side * 30, 200}, {MID + side * 48, 200}, {MID + side * 46, 176}, 7, look.accentMat, ink * 0.8f, 0);
    }
    // Member 0 matches neither branch and stays plain. The ornaments follow the body and snout
    // because they rest on them.
    if (look.member == 1) {
        const Shape mantle = Scallop(Ellipse({MID, 116}, {56, 18}), {MID, 116}, 5, 14, 0.0f);
        DrawPart(c, mantle, MakeMaterial(Hex(0x7DBF5A)), ink, PartStyle{.gloss = false});
        DrawBerries(c, {MID + 30, 104}, 9, Hex(0xD9485F), 3, 0.2f, ink);
        DrawLeaf(c, {MID - 30, 110}, {MID - 62, 86}, 12, MakeMaterial(Hex(0x5DAA4A)), ink);
    } else if (look.member == 2) {
        // The ring centre lies close to the tusk's curve, so changing the tusk's points means
        // moving the ring as well.
        for (float side : {-1.0f, 1.0f}) c.Fill(Ring({MID + side * 42, 186}, 5, 3), palette::GOLD);
        DrawCrown(c, {MID, 108}, 70, 42, CrownKind::Gold, Hex(0x8FE8E0), ink);
    }

    face.left = {MID - 32, 152};
    face.right = {MID + 32, 152};
    face.eyeRadii = {15, 17};
    // The snout ends at y = 210, so the mouth sits just under it at 213.
    face.mouth = {MID, 213};
    face.mouthWidth = 14;
    face.mouthKind = MouthKind::Tiny;
    face.iris = Scale(look.body, 0.6f);
    face.cheekOffset = 1.1f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

// Layers the ram from legs through wool, face and forelock to the horns, which come after the wool
// and face so that their curls lie in front. Flowers or a crown go on last.
void DrawRam(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {98, 13});
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Capsule({MID + side * 34, 206}, {MID + side * 36, 230}, 11), MakeMaterial(look.extra), ink, PartStyle{.gloss = false});
    }
    const V2 center{MID, 162};
    const Shape wool = SmoothUnion(Scallop(Ellipse(center, {94, 74}), center, 9, 18, 0.0f), Scallop(Ellipse({MID, 200}, {78, 28}), {MID, 200}, 6, 12, 0.0f), 8);
    DrawPart(c, wool, look.bodyMat, ink);
    // Ten curl marks are spaced 0.64 radians apart from -2.9 to 2.86. That leaves about 0.52
    // radians before the first one again, so the ring closes without a doubled mark. The 0.86
    // factor flattens the ring to 70 by 60, following the wool's oval and staying inside its 94 by
    // 74 radii.
    for (int i = 0; i < 10; ++i) {
        const float a = -2.9f + static_cast<float>(i) * 0.64f;
        const V2 p = center + Polar(a, 70) * V2{1.0f, 0.86f};
        c.Fill(Arc(p, 8, a + 1.0f, a + 3.6f, 2.6f), look.bodyMat.shade.WithAlpha(0.55f));
    }
    // Face.
    const Material faceMat = MakeMaterial(Mix(look.extra, palette::CREAM, 0.25f), look.bodyMat.outline);
    const Shape faceShape = SmoothUnion(Ellipse({MID, 160}, {46, 42}), Ellipse({MID, 186}, {32, 24}), 14);
    DrawPart(c, faceShape, faceMat, ink * 0.9f);
    c.Fill(Intersect(Ellipse({MID, 190}, {24, 16}), faceShape), Mix(faceMat.base, palette::CREAM, 0.45f));
    c.Fill(Curve({MID - 6, 182}, {MID, 186}, {MID + 6, 182}, 2.5f, 2.5f), look.bodyMat.outline);
    // The forelock is centred at y = 118, exactly the top of the face ellipse, so it hides the
    // seam between face and wool.
    const Shape tuft = Scallop(Ellipse({MID, 118}, {36, 14}), {MID, 118}, 5, 10, 0.0f);
    DrawPart(c, tuft, look.bodyMat, ink * 0.9f, PartStyle{.gloss = false});
    // Curled horns.
    const Material horn = look.accentMat;
    for (float side : {-1.0f, 1.0f}) {
        const V2 hc{MID + side * 62, 138};
        std::vector<V2> pts;
        // Traces a shrinking spiral of 31 points: the angle sweeps 279 degrees while the radius
        // falls from 34 to 14. It starts above the centre on the head side, swings outward and
        // down, then curls back in. Multiplying just the cosine by side mirrors the left horn
        // without changing its vertical shape.
        for (int i = 0; i <= 30; ++i) {
            const float t = static_cast<float>(i) / 30.0f;
            const float a = -PI * 0.62f + t * PI * 1.55f;
            pts.push_back(hc + V2{side * std::cos(a), std::sin(a)} * (34.0f - 20.0f * t));
        }
        const Shape hornShape = Spline(pts, 14, 5);
        DrawPart(c, hornShape, horn, ink, PartStyle{.gloss = false, .shadeDepth = 0.1f});
        // Places six ridges, at i = 3, 7, 11, 15, 19 and 23. These bounds also keep i - 1 and i +
        // 1 inside the 31 points for the direction taken below.
        for (int i = 3; i < 27; i += 4) {
            const V2 p = pts[static_cast<std::size_t>(i)];
            // The difference between the two neighbours gives the horn's direction at this point;
            // {-d.y, d.x} then turns it a quarter turn to run the ridge across the horn.
            const V2 d = Normalize(pts[static_cast<std::size_t>(i + 1)] - pts[static_cast<std::size_t>(i - 1)]);
            // Follows the same 14 to 5 taper passed to Spline, for example 13.1 at i = 3 and 7.1
            // at i = 23. Change both together, or the ridges will no longer suit the horn's
            // thickness.
            const float w = 14.0f - 9.0f * static_cast<float>(i) / 30.0f;
            c.Fill(Intersect(Capsule(p - V2{-d.y, d.x} * w, p + V2{-d.y, d.x} * w, ink * 0.25f), hornShape), horn.shade);
        }
        // The last spiral point is the inner end of the curl. It has to be used here because pts
        // is rebuilt for each side.
        if (look.member == 2) c.Glow(Circle(pts.back(), 4), look.accent.WithAlpha(0.6f), 14);
    }
    if (look.member == 1) {
        DrawFlower(c, {MID - 34, 110}, 15, Hex(0xFFF4DC), palette::HONEY, 5, 0.2f, ink);
        DrawFlower(c, {MID + 34, 108}, 13, Hex(0xF7A8C4), palette::HONEY, 5, 0.6f, ink);
    } else if (look.member == 2) {
        DrawCrown(c, {MID, 112}, 56, 34, CrownKind::Star, Hex(0x8FE8E0), ink);
    }

    face.left = {MID - 22, 156};
    face.right = {MID + 22, 156};
    face.eyeRadii = {13, 16};
    // The mouth falls within the light muzzle patch, below the nose line that bottoms out at about
    // y = 186.
    face.mouth = {MID, 196};
    face.mouthWidth = 11;
    face.mouthKind = MouthKind::Tiny;
    face.iris = look.member == 2 ? Hex(0x6A8AE8) : Hex(0x8A5A3A);
    face.cheekOffset = 0.95f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

// Builds the lion around its mane: the tail goes behind it, the ears, body and paws over it, and
// the head over them all. Members 1 and 2 decorate the mane before the head is drawn, so the face
// stays clear.
void DrawMossLion(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {100, 13});
    // Tail with a tuft, curling up at the side.
    DrawPart(c, Spline({{MID + 50, 220}, {MID + 96, 218}, {MID + 110, 190}, {MID + 104, 166}}, 6, 5), look.bodyMat, ink,
             PartStyle{.rim = false, .gloss = false});
    // Centred just above the tail's last point at y = 166, so the tuft covers the open end.
    DrawPart(c, Scallop(Circle({MID + 104, 160}, 14), {MID + 104, 160}, 4, 7, 0.0f), look.accentMat, ink, PartStyle{.gloss = false});
    const V2 maneC{MID, 140};
    const Shape mane = Scallop(Circle(maneC, 84), maneC, 11, 16, 0.0f);
    DrawPart(c, mane, look.accentMat, ink, PartStyle{.shadeDepth = 0.1f});
    if (look.member == 1) {
        // A mane of leaves.
        for (int i = 0; i < 14; ++i) {
            // Steps of a full turn divided by 14 stop one short of the start, so no leaf is
            // doubled. The count is even, which keeps the two greens alternating where leaf 13
            // meets leaf 0; an odd count would put two alike side by side. Leaves run from radius
            // 62 to 100, past the mane's base radius of 84.
            const float a = static_cast<float>(i) * 2.0f * PI / 14.0f + 0.2f;
            DrawLeaf(c, maneC + Polar(a, 62), maneC + Polar(a, 100), 12, i % 2 == 0 ? look.accentMat : MakeMaterial(Hex(0x8BCB6A)), ink * 0.8f);
        }
    } else if (look.member == 2) {
        for (int i = 0; i < 8; ++i) {
            // Eight single berries sit 45 degrees apart at radius 78, just inside the mane's base
            // circle of 84.
            const float a = static_cast<float>(i) * 2.0f * PI / 8.0f - 0.3f;
            DrawBerries(c, maneC + Polar(a, 78), 8, Hex(0xD9485F), 1, a, ink * 0.8f);
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Circle({MID + side * 42, 96}, 16), look.bodyMat, ink);
        c.Fill(Circle({MID + side * 42, 98}, 8), look.belly);
    }
    DrawPart(c, SmoothUnion(Ellipse({MID, 210}, {62, 30}), Ellipse({MID, 192}, {44, 26}), 12), look.bodyMat, ink, PartStyle{.gloss = false});
    for (float side : {-1.0f, 1.0f}) {
        const V2 paw{MID + side * 30, 228};
        DrawPart(c, Ellipse(paw, {22, 13}), look.bodyMat, ink, PartStyle{.gloss = false});
        // Three short strokes at -7, 0 and 7 units from the paw's centre divide it into toes.
        for (float t : {-1.0f, 0.0f, 1.0f}) c.Fill(Capsule(paw + V2{t * 7, 2}, paw + V2{t * 7, 9}, 1.4f), look.bodyMat.outline);
    }
    const Shape head = Ellipse({MID, 146}, {58, 52});
    DrawPart(c, head, look.bodyMat, ink);
    // The two circles have centres 26 apart and radii of 17, so they overlap and blend into one
    // double-lobed muzzle.
    const Shape muzzle = SmoothUnion(Circle({MID - 13, 172}, 17), Circle({MID + 13, 172}, 17), 6);
    c.Fill(Intersect(muzzle, head), look.belly);
    DrawPart(c, Polygon({{MID - 11, 160}, {MID + 11, 160}, {MID, 170}}), MakeMaterial(Hex(0xC8606A)), ink * 0.55f, PartStyle{.rim = false, .gloss = false});
    // Member 1 gets nothing here, since its leaf mane already sets it apart.
    if (look.member == 2) {
        DrawCrown(c, {MID, 100}, 62, 40, CrownKind::Gold, look.accent, ink);
    } else if (look.member == 0) {
        DrawFlower(c, {MID + 52, 92}, 14, Hex(0xFFF4DC), palette::HONEY, 5, 0.3f, ink);
    }

    face.left = {MID - 24, 140};
    face.right = {MID + 24, 140};
    face.eyeRadii = {14, 17};
    face.mouth = {MID, 176};
    face.mouthWidth = 14;
    face.mouthKind = MouthKind::Cat;
    face.iris = look.member == 2 ? Hex(0x9A5AC8) : Hex(0xB5782A);
    face.cheekOffset = 1.05f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

// Draws the stag from antlers to head, so the head covers the antler bases at y = 84. Antler tips
// come back from DrawAntler and are decorated straight away, while they are still known for that
// side.
void DrawStagSpirit(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {92, 13});
    const Material antler = look.accentMat;
    // Ears, head, brow mark, crown and face fields are all placed relative to this point and move
    // with it. The antler bases and neck use fixed coordinates, so they must be shifted by hand if
    // it changes.
    const V2 headC{MID, 112};
    for (float side : {-1.0f, 1.0f}) {
        // Spreading rather than towering: a stag as tall as its antlers would have to stand
        // smaller than the fawns before it to fit its tile.
        const V2 base{MID + side * 22, 84};
        const std::vector<V2> tips = DrawAntler(c, base, side, 50, 3, 7.0f, antler, ink);
        if (look.member == 0) {
            // Starting at index 1 leaves the first tip bare, and the loop simply does nothing if
            // there are fewer than two tips.
            for (std::size_t i = 1; i < tips.size(); ++i) DrawLeaf(c, tips[i], tips[i] + V2{side * 20, -6}, 7, look.extraMat, ink * 0.8f);
        } else if (look.member == 1) {
            for (V2 t : tips) c.Glow(Circle(t, 5), look.extra.WithAlpha(0.6f), 8);
        } else {
            for (V2 t : tips) c.Glow(Circle(t, 5), palette::GOLD.WithAlpha(0.55f), 8);
            // Indexes 1 and 2 are read directly from the vector, so this branch relies on
            // DrawAntler returning at least three tips. Keep that in mind before lowering the tine
            // count of 3.
            DrawFlower(c, tips[1], 10, look.extra, palette::HONEY, 5, 0.2f, ink * 0.8f);
            DrawFlower(c, tips[2], 8, palette::CREAM, palette::HONEY, 5, 0.6f, ink * 0.8f);
        }
    }
    // Long legs with dark hooves, a deep body and a proud neck.
    const Color hoof = Scale(look.body, 0.45f);
    for (float side : {-1.0f, 1.0f}) {
        const Shape back = Capsule({MID + side * 52, 196}, {MID + side * 56, 228}, 9);
        DrawPart(c, back, look.bodyMat, ink, PartStyle{.gloss = false});
        // Clipping a circle to the leg gives a hoof exactly as wide as the leg, with a curved
        // upper edge. The circle's top is at y = 223, which is where the dark colour begins.
        c.Fill(Intersect(Circle({MID + side * 56, 234}, 11), back), hoof);
        const Shape front = Capsule({MID + side * 22, 200}, {MID + side * 22, 230}, 10);
        DrawPart(c, front, look.bodyMat, ink, PartStyle{.gloss = false});
        c.Fill(Intersect(Circle({MID + side * 22, 236}, 12), front), hoof);
    }
    DrawPart(c, Ellipse({MID, 192}, {70, 30}), look.bodyMat, ink, PartStyle{.gloss = false});
    DrawPart(c, TaperedCapsule({MID, 186}, {MID, 132}, 30, 22), look.bodyMat, ink, PartStyle{.gloss = false});
    // A flowing mane of leaves, moonlight or blossoms around the neck.
    const Shape mane = Scallop(Ellipse({MID, 172}, {48, 30}), {MID, 172}, 7, 12, 0.4f);
    DrawPart(c, mane, look.member == 0 ? look.extraMat : look.bellyMat, ink * 0.9f, PartStyle{.gloss = false});
    if (look.member == 2) {
        for (int i = 0; i < 5; ++i) {
            // Five blossoms run from x = 88 to 168 in steps of 20, with y alternating between 182
            // and 174. Passing the index as the angle turns each one differently, so they don't
            // look stamped.
            DrawFlower(c, {MID - 40 + static_cast<float>(i) * 20, 176 + (i % 2 == 0 ? 6.0f : -2.0f)}, 9, i % 2 ? palette::CREAM : look.extra,
                       palette::HONEY, 5, static_cast<float>(i), ink * 0.7f);
        }
    } else if (look.member == 1) {
        // Four sparkles at x = 98, 118, 138 and 158 alternate between y = 168 and 178.
        for (int i = 0; i < 4; ++i) c.Fill(Twinkle({MID - 30 + static_cast<float>(i) * 20, 172 + (i % 2 ? 6.0f : -4.0f)}, 6), Hex(0xB8F4FF));
    }
    for (float side : {-1.0f, 1.0f}) {
        // This root lies inside the head ellipse, so the head drawn next hides where the ear
        // begins.
        const V2 base = headC + V2{side * 38, -12};
        DrawPart(c, Leaf(base, base + V2{side * 44, -20}, 14), look.bodyMat, ink, PartStyle{.gloss = false});
        c.Fill(Leaf(base + V2{side * 6, -1}, base + V2{side * 36, -17}, 6.5f), Hex(0xF7B8C0));
    }
    const Shape head = SmoothUnion(Ellipse(headC, {46, 40}), Ellipse(headC + V2{0, 30}, {26, 22}), 16);
    DrawPart(c, head, look.bodyMat, ink);
    c.Fill(Intersect(Ellipse(headC + V2{0, 36}, {21, 14}), head), look.belly);
    DrawPart(c, Ellipse(headC + V2{0, 27}, {9, 6}), MakeMaterial(Hex(0x3A2A38)), ink * 0.5f, PartStyle{.rim = false});
    // The spirit mark on the brow.
    const Color mark = look.member == 2 ? palette::GOLD : look.extra;
    // The glow goes down before the star so the star stays crisp on top of it.
    c.Glow(Circle(headC + V2{0, -24}, 4), mark.WithAlpha(0.6f), 12);
    c.Fill(Star(headC + V2{0, -24}, 9, 4, 4, 0.0f), Mix(mark, palette::WHITE, 0.5f));
    if (look.member == 2) DrawCrown(c, headC + V2{0, -34}, 38, 24, CrownKind::Gold, Hex(0xF7A8C4), ink);

    face.left = headC + V2{-21, 0};
    face.right = headC + V2{21, 0};
    face.eyeRadii = {13, 16};
    face.mouth = headC + V2{0, 40};
    face.mouthWidth = 11;
    face.mouthKind = MouthKind::Cat;
    face.iris = look.member == 1 ? Hex(0x4A7AC8) : (look.member == 2 ? Hex(0xC89A2A) : Hex(0x7A4A2A));
    face.cheekOffset = 1.0f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

// Paints the wings, tail, horns and feet before the single blended shape that serves as both head
// and torso, then adds belly, arms and ornaments over it. The wings grow with member through span.
void DrawDragonWhelp(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {100, 13});
    // Wings.
    const Material wing = look.extraMat;
    // Spread as far as the tile lets a whelp of these levels grow: wider wings would make it smaller.
    const float span = look.member == 0 ? 0.78f : (look.member == 1 ? 0.86f : 0.94f);
    for (float side : {-1.0f, 1.0f}) {
        const V2 root{MID + side * 40, 150};
        // Scaling this vector widens and raises the wing together. For member 2 the right wing's
        // outer corner is near x = 249.4, and the offset of 4 brings it to about 253.4, so little
        // room is left before the 256 edge.
        const V2 top = root + V2{side * 76, -62} * span;
        std::vector<V2> pts = {root + V2{0, -14}, top, top + V2{side * 10, 6}};
        // Walks the trailing edge in thirds from the outer corner to below the root. Each step
        // adds a point pulled in by 8 and up by 10 before the edge point itself, which cuts the
        // notches between the wing's fingers. The order matters, as the polygon joins the points
        // as they are pushed.
        for (int i = 0; i < 3; ++i) {
            const float t = static_cast<float>(i + 1) / 3.0f;
            const V2 edge = Lerp(top + V2{side * 10, 6}, root + V2{side * 10, 34}, t);
            pts.push_back(edge + V2{-side * 8, -10});
            pts.push_back(edge);
        }
        pts.push_back(root + V2{0, 30});
        const Shape w = Offset(Polygon(pts), 4);
        DrawPart(c, w, wing, ink, PartStyle{.gloss = false});
        // Ribs end at the one-third and two-thirds points of the same edge, so they meet the
        // finger tips; this Lerp must match the one above. The last third is left out because it
        // lies beside the root.
        for (int i = 1; i <= 2; ++i) {
            const V2 edge = Lerp(top + V2{side * 10, 6}, root + V2{side * 10, 34}, static_cast<float>(i) / 3.0f);
            c.Fill(Intersect(Curve(root, Lerp(root, edge, 0.5f) + V2{0, -8}, edge, 2.5f, 1.5f), w), wing.shade);
        }
    }
    // Tail with a spade tip.
    DrawPart(c, Spline({{MID + 40, 214}, {MID + 78, 224}, {MID + 96, 206}, {MID + 100, 184}}, 14, 6), look.bodyMat, ink, PartStyle{.gloss = false});
    // The spade's lower point at y = 194 overlaps the tail's end at y = 184, so no gap shows
    // between them.
    DrawPart(c, Offset(Polygon({{MID + 100, 160}, {MID + 114, 186}, {MID + 100, 194}, {MID + 86, 186}}), 3), wing, ink, PartStyle{.gloss = false});
    // Horns.
    const Material horn = look.accentMat;
    for (float side : {-1.0f, 1.0f}) {
        // The base lies inside the body shape, which later covers it, while the tip at y = 62
        // stays in view. The glow below repeats the tip's coordinates.
        DrawHorn(c, {MID + side * 32, 104}, {MID + side * 38, 76}, {MID + side * 58, 62}, 10, horn, ink, 2);
        if (look.member == 2) c.Glow(Circle({MID + side * 58, 62}, 4), look.accent.WithAlpha(0.6f), 14);
    }
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 36, 228}, {22, 12}), look.bodyMat, ink, PartStyle{.gloss = false});
    const Shape body = SmoothUnion(Ellipse({MID, 150}, {70, 60}), Ellipse({MID, 200}, {62, 36}), 22);
    DrawPart(c, body, look.bodyMat, ink);
    // Belly plates.
    const Shape belly = Intersect(Ellipse({MID, 204}, {36, 32}), body);
    c.Fill(belly, look.belly);
    // The plate lines lie at y = 190, 202 and 214. Each spans 80 units, wider than the 72-unit
    // belly, so clipping makes them end exactly on its curved edge.
    for (int i = 0; i < 3; ++i) c.Fill(Intersect(Capsule({MID - 40, 190 + static_cast<float>(i) * 12}, {MID + 40, 190 + static_cast<float>(i) * 12}, 1.4f), belly), Scale(look.belly, 0.8f));
    // A little crest spike.
    DrawPart(c, Offset(Polygon({{MID - 10, 94}, {MID, 74}, {MID + 10, 94}}), 3), wing, ink * 0.8f, PartStyle{.gloss = false});
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Capsule({MID + side * 52, 186}, {MID + side * 60, 200}, 10), look.bodyMat, ink * 0.9f, PartStyle{.gloss = false});
        c.Fill(Ellipse({MID + side * 14, 168}, {3, 2.5f}), look.bodyMat.outline);
    }
    if (look.member == 1) {
        const V2 g{MID, 112};
        // A quarter of PI turns the rounded square 45 degrees about its own centre, making a
        // diamond-shaped gem on the brow.
        DrawPart(c, RotateAbout(RoundBox(g, {9, 9}, 2), g, PI * 0.25f), MakeMaterial(palette::GOLD), ink * 0.7f, PartStyle{.rim = false});
    } else if (look.member == 2) {
        DrawCrown(c, {MID, 96}, 56, 34, CrownKind::Gold, look.accent, ink);
    }

    face.left = {MID - 27, 142};
    face.right = {MID + 27, 142};
    face.eyeRadii = {16, 19};
    face.mouth = {MID, 176};
    face.mouthWidth = 16;
    face.mouthKind = MouthKind::Fangs;
    face.iris = look.member == 1 ? Hex(0xF5A23B) : (look.member == 2 ? Hex(0x6AE8D8) : Hex(0xC8A82A));
    face.cheekOffset = 1.05f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

// Draws the branches, feet and arms first, then the broad body over their roots, and after it the
// grain, moss, face plate and rune. The mushroom and two flowers appear on all members; branch
// ornaments, crown and mouth differ.
void DrawAncientGuardian(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {112, 14});
    const Material bark = look.accentMat;
    // A crown of branches.
    for (float side : {-1.0f, 1.0f}) {
        const V2 base{MID + side * 46, 96};
        const std::vector<V2> tips = DrawAntler(c, base, side, look.member == 2 ? 92.0f : 80.0f, 3, 9, bark, ink);
        for (V2 t : tips) {
            if (look.member == 0) {
                DrawPart(c, Scallop(Circle(t, 13), t, 3, 8, 0.0f), MakeMaterial(Hex(0x7DBF5A)), ink * 0.8f, PartStyle{.gloss = false});
            } else {
                if (look.member == 1) {
                    // Subtracting a negative y puts the crystal's base 4 units below the branch
                    // tip. With side = 1 and a tip at (200, 40), it runs from (198, 44) to (208,
                    // 24), leaning outward.
                    DrawCrystal(c, t - V2{side * 2, -4}, t + V2{side * 8, -16}, 7, look.extra, ink * 0.7f);
                } else {
                    c.Glow(Circle(t, 6), palette::GOLD.WithAlpha(0.5f), 16);
                    // Using side as the angle turns the left and right flowers in opposite
                    // directions.
                    DrawFlower(c, t, 11, Hex(0xFFE48A), Hex(0xF08A3A), 5, side, ink * 0.7f);
                }
            }
        }
    }
    // Arms and feet.
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Ellipse({MID + side * 48, 228}, {30, 14}), look.bodyMat, ink, PartStyle{.gloss = false});
        DrawPart(c, Capsule({MID + side * 92, 168}, {MID + side * 100, 206}, 18), look.bodyMat, ink, PartStyle{.gloss = false});
    }
    const Shape body = SmoothUnion(Ellipse({MID, 156}, {100, 80}), Ellipse({MID, 204}, {90, 30}), 20);
    DrawPart(c, body, look.bodyMat, ink);
    // Bark grain.
    for (int i = 0; i < 7; ++i) {
        // Seven lines start from x = 44 to 212 in steps of 28, which is 84 either side of MID.
        const float x = MID - 84 + static_cast<float>(i) * 28;
        // Clipping to a body shrunk by 8 keeps the grain clear of the outline.
        c.Fill(Intersect(Curve({x, 150}, {x + 8, 182}, {x - 2, 222}, 2.0f, 1.0f), Offset(body, -8)), look.bodyMat.shade.WithAlpha(0.6f));
    }
    // Mossy mantle over the shoulders.
    const Shape moss = Intersect(Scallop(Ellipse({MID, 104}, {92, 34}), {MID, 104}, 7, 20, 0.0f), Offset(body, 8));
    DrawPart(c, moss, MakeMaterial(look.member == 1 ? Hex(0x6FB0A0) : Hex(0x7DBF5A)), ink, PartStyle{.gloss = false});
    DrawMushroom(c, {MID - 70, 100}, 30, Hex(0xE8584F), -0.3f, ink);
    DrawFlower(c, {MID + 66, 96}, 13, Hex(0xF7A8C4), palette::HONEY, 5, 0.2f, ink);
    DrawFlower(c, {MID + 44, 84}, 10, palette::CREAM, palette::HONEY, 5, 0.6f, ink);
    // Face plate and glowing rune.
    c.Soft(Ellipse({MID, 162}, {58, 40}), look.belly.WithAlpha(0.85f), 10);
    const Color rune = look.member == 0 ? look.extra : (look.member == 1 ? look.extra : Hex(0xFFF3A0));
    // Joining the arc and dot into one shape lets the glow and the fill share the same outline.
    const Shape runeShape = Union({Arc({MID, 212}, 10, -PI * 0.9f, PI * 0.5f, 3.5f), Circle({MID, 212}, 3)});
    c.Glow(runeShape, rune.WithAlpha(0.5f), 12);
    c.Fill(runeShape, Mix(rune, palette::WHITE, 0.5f));
    // The crowns come after the moss because their bases, at y = 84 and 86, lie within it and
    // would otherwise be covered.
    if (look.member == 2) DrawCrown(c, {MID, 84}, 84, 50, CrownKind::Gold, Hex(0x6AE8D8), ink);
    else if (look.member == 1) DrawCrown(c, {MID, 86}, 60, 30, CrownKind::Star, look.extra, ink);

    face.left = {MID - 30, 156};
    face.right = {MID + 30, 156};
    face.eyeRadii = {17, 20};
    face.mouth = {MID, 188};
    face.mouthWidth = 16;
    // This is the one family here whose mouth kind depends on member; the other five use a fixed
    // kind.
    face.mouthKind = look.member == 2 ? MouthKind::Open : MouthKind::Smile;
    face.iris = look.member == 1 ? Hex(0x5AB8E8) : (look.member == 2 ? Hex(0xE8A82A) : Hex(0x5AA84A));
    face.cheekOffset = 1.0f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

}  // namespace bramblewick::art
