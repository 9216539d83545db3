// The middle families: frogs, bunnies, snails, fox kits, turtles, bear cubs and fawns.
#include "content/art/CreatureFamilies.h"

namespace bramblewick::art {

// The drawing functions here share a scheme. Parts are painted back to front, so a later call
// covers an earlier one, and y grows downwards. look.member picks the accessories. The eyes are
// not painted along with the body: the function records their place, size and iris colour in face.
// DrawCheeks and DrawMouth come last because they take the filled-in face and must lie over the
// head.
void DrawFrog(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {96, 12});
    // Hind legs go under the body. Centred 76 out with a radius of 32 they reach 108, so about 16
    // units show beside the body ellipse with its radius of 92.
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Ellipse({MID + side * 76, 214}, {32, 24}), look.bodyMat, ink, PartStyle{.gloss = false});
    }
    // The two eye bumps stay apart, as 76 - 2 * 31 leaves 14 units between them; the inner
    // SmoothUnion below then grows them softly out of the body.
    const Shape bumps = Union(Circle({MID - 38, 140}, 31), Circle({MID + 38, 140}, 31));
    const Shape body = SmoothUnion(SmoothUnion(Ellipse({MID, 192}, {92, 48}), bumps, 20), Ellipse({MID, 214}, {80, 22}), 10);
    DrawPart(c, body, look.bodyMat, ink, PartStyle{.shadeDepth = 0.1f});
    // Clipped to the body, because the belly ellipse reaches down to 248 while the body ellipse
    // ends at 240.
    c.Fill(Intersect(Ellipse({MID, 222}, {56, 26}), body), look.belly);
    // Freckles.
    for (V2 p : {V2{MID - 62, 178}, V2{MID - 70, 190}, V2{MID - 56, 192}, V2{MID + 64, 180}, V2{MID + 70, 193}, V2{MID + 57, 191}}) {
        c.Fill(Circle(p, 3.2f), look.bodyMat.shade.WithAlpha(0.7f));
    }
    for (float side : {-1.0f, 1.0f}) {
        // These feet come after the body and stand in front of it. The middle toe sits 3 units
        // lower than the outer two, which rounds the front edge.
        const V2 foot{MID + side * 40, 229};
        DrawPart(c, Union({Ellipse(foot, {18, 10}), Circle(foot + V2{-12, 4}, 6), Circle(foot + V2{0, 7}, 6), Circle(foot + V2{12, 4}, 6)}),
                 look.bodyMat, ink, PartStyle{.gloss = false});
    }
    if (look.member == 0) {
        DrawFlower(c, {MID + 46, 104}, 16, look.extra, palette::HONEY, 5, 0.2f, ink);
        DrawLeaf(c, {MID + 40, 110}, {MID + 12, 96}, 8, look.accentMat, ink * 0.8f);
    } else if (look.member == 1) {
        // A lily-pad hat with a notch.
        const Shape pad = Subtract(Ellipse({MID, 108}, {58, 16}), Polygon({{MID, 108}, {MID + 40, 88}, {MID + 56, 100}}));
        DrawPart(c, pad, look.accentMat, ink, PartStyle{.rim = false});
        c.Fill(Curve({MID - 40, 108}, {MID - 10, 112}, {MID + 20, 104}, 1.4f, 0.8f), look.accentMat.shade);
        DrawFlower(c, {MID - 14, 96}, 17, Hex(0xF7A8C4), look.extra, 6, 0.0f, ink);
    } else {
        DrawCrown(c, {MID, 112}, 66, 40, CrownKind::Gold, Hex(0xD9485F), ink);
    }

    // Each eye sits 2 units below the centre of its bump, and its radii of 17 and 19 leave a rim
    // of the 31 unit bump around it. If the bumps move, these must move too.
    face.left = {MID - 38, 142};
    face.right = {MID + 38, 142};
    face.eyeRadii = {17, 19};
    face.mouth = {MID, 186};
    face.mouthWidth = 34;
    face.mouthKind = look.member == 2 ? MouthKind::Open : MouthKind::Smile;
    face.iris = Scale(look.body, 0.7f);
    face.cheekOffset = 1.05f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

void DrawBunny(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {80, 12});
    // Ears are drawn before the head so that it hides their roots: an upright ear spans about 28
    // to 136, and the body ellipse starts at 112.
    for (float side : {-1.0f, 1.0f}) {
        // Only member 1 has a floppy ear, and only on the right of the picture; its left ear takes
        // the upright path below.
        const bool floppy = look.member == 1 && side > 0.0f;
        if (floppy) {
            const Shape ear = Curve({MID + 26, 118}, {MID + 60, 62}, {MID + 88, 100}, 17, 14);
            DrawPart(c, ear, look.bodyMat, ink);
            c.Soft(Curve({MID + 30, 110}, {MID + 60, 70}, {MID + 82, 100}, 8, 6), look.accent.WithAlpha(0.85f), 2);
            continue;
        }
        const V2 earC{MID + side * 30, 82};
        const float tilt = side * 0.16f;
        DrawPart(c, RotatedEllipse(earC, {19, 54}, tilt), look.bodyMat, ink);
        c.Soft(RotatedEllipse(earC + V2{side * 1.5f, 6}, {9, 40}, tilt), look.accent.WithAlpha(0.85f), 2);
    }
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 34, 229}, {24, 12}), look.bodyMat, ink, PartStyle{.gloss = false});
    // Head and lower body form one shape, not const because the cheeks are merged in before it is
    // drawn. Drawn as separate parts, the cheeks would get an outline of their own across the
    // face.
    Shape body = SmoothUnion(Ellipse({MID, 168}, {66, 56}), Ellipse({MID, 206}, {56, 32}), 24);
    // Fluffy cheeks.
    body = SmoothUnion(body, Scallop(Ellipse({MID, 182}, {76, 30}), {MID, 182}, 5, 10, 0.0f), 8);
    DrawPart(c, body, look.bodyMat, ink);
    c.Fill(Intersect(Ellipse({MID, 212}, {36, 24}), body), look.belly);
    c.Fill(Ellipse({MID, 184}, {24, 13}), look.belly);
    DrawPart(c, Heart({MID, 176}, 12), MakeMaterial(look.accent), ink * 0.5f, PartStyle{.rim = false, .gloss = false});
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 22, 212}, {12, 10}), look.bodyMat, ink * 0.8f, PartStyle{.gloss = false});
    if (look.member == 0) {
        // A four-leaf clover.
        const V2 cl{MID - 46, 118};
        std::vector<Shape> lobes;
        // Four hearts stand 9 units from the centre at -45, 45, 135 and 225 degrees. Their union
        // is drawn as one part, so no outlines cross in the middle.
        for (int i = 0; i < 4; ++i) lobes.push_back(Heart(cl + Polar(PI * 0.5f * static_cast<float>(i) - PI * 0.25f, 9), 14));
        DrawPart(c, Union(lobes), look.extraMat, ink * 0.8f, PartStyle{.rim = false, .gloss = false});
    } else if (look.member == 1) {
        DrawBerries(c, {MID - 44, 120}, 9, Hex(0xD9485F), 3, -0.2f, ink);
    } else {
        DrawCrown(c, {MID, 122}, 92, 38, CrownKind::Blossom, look.extra, ink);
    }

    face.left = {MID - 26, 160};
    face.right = {MID + 26, 160};
    face.eyeRadii = {16, 19};
    // The mouth hangs 15 units under the heart nose at 176, so the two have to move together.
    face.mouth = {MID, 191};
    face.mouthWidth = 13;
    face.mouthKind = MouthKind::Cat;
    face.iris = look.member == 2 ? Hex(0x8A5FB8) : Hex(0x7A4A3A);
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

void DrawSnail(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {100, 12});
    // The shell sits 34 units right of the middle and the head 34 left, which keeps the face clear
    // of it. With a radius of 66 the shell ends 100 units out on the right, level with the end of
    // the foot.
    const V2 shellC{MID + 34, 142};
    const float shellR = 66;
    const Material shell = look.accentMat;
    // The foot stretches out on both sides under the shell.
    const Shape foot = SmoothUnion(Ellipse({MID, 222}, {100, 18}), Ellipse({MID - 30, 206}, {50, 30}), 14);
    DrawPart(c, foot, look.bodyMat, ink, PartStyle{.gloss = false});
    DrawPart(c, Circle(shellC, shellR), shell, ink, PartStyle{.shadeDepth = 0.12f});
    std::vector<V2> spiral;
    for (int i = 0; i <= 60; ++i) {
        const float t = static_cast<float>(i) / 60.0f;
        // As t runs from 0 to 1 the angle turns by 4.2 * PI, or 2.1 rounds, and the radius shrinks
        // from 0.88 to 0.08 of the shell's, about 58 down to 5 units.
        const float a = -PI * 0.5f + t * PI * 4.2f;
        spiral.push_back(shellC + Polar(a, shellR * (0.88f - 0.8f * t)));
    }
    c.Fill(Stroke(spiral, ink * 0.55f, ink * 0.35f), shell.outline.WithAlpha(0.85f));
    std::vector<V2> spiralLight;
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        // The light line follows the dark one inwards. It loses 0.4 of the shell radius per round
        // against 0.38 for the dark line, so it stays about 8 to 10 units inside it. Changing the
        // turns or the shrinkage of one spiral alone could make them cross.
        const float a = -PI * 0.5f + t * PI * 3.0f + 0.4f;
        spiralLight.push_back(shellC + Polar(a, shellR * (0.74f - 0.8f * t * 0.75f)));
    }
    c.Fill(Stroke(spiralLight, ink * 0.5f, ink * 0.2f), shell.light.WithAlpha(0.5f));
    if (look.member == 1) {
        DrawFlower(c, shellC + V2{18, -58}, 18, look.extra, palette::HONEY, 5, 0.3f, ink);
        DrawLeaf(c, shellC + V2{10, -58}, shellC + V2{-22, -76}, 10, MakeMaterial(Hex(0x6DBA5C)), ink);
    } else if (look.member == 2) {
        // A mossy garden on the shell.
        const Shape moss = Intersect(Scallop(Ellipse(shellC + V2{0, -54}, {46, 20}), shellC + V2{0, -54}, 5, 14, 0.0f),
                                     Offset(Circle(shellC, shellR), 4));
        // The moss is clipped to the shell grown by 4 units, so it laps slightly over the rim. The
        // mushrooms come after it and stand on top.
        DrawPart(c, moss, look.extraMat, ink, PartStyle{.gloss = false});
        DrawMushroom(c, shellC + V2{-18, -62}, 34, Hex(0xE8584F), -0.2f, ink);
        DrawMushroom(c, shellC + V2{14, -64}, 26, Hex(0xF5C542), 0.25f, ink);
    }
    // Head and antennae.
    for (float side : {-1.0f, 1.0f}) {
        // The stalks start at 140, inside the head, which begins at 122 and is painted later, so
        // their lower ends disappear behind it.
        const V2 tip{MID - 34 + side * 26, 92};
        DrawPart(c, Curve({MID - 34 + side * 12, 140}, {MID - 34 + side * 14, 112}, tip, 4.5f, 3.5f), look.bodyMat, ink,
                 PartStyle{.rim = false, .gloss = false});
        DrawPart(c, Circle(tip, 8), look.bodyMat, ink, PartStyle{.rim = false});
    }
    const Shape head = SmoothUnion(Ellipse({MID - 34, 170}, {54, 48}), Ellipse({MID - 30, 206}, {44, 24}), 16);
    DrawPart(c, head, look.bodyMat, ink);
    c.Fill(Intersect(Ellipse({MID - 34, 206}, {30, 14}), head), look.belly);
    // Tested apart from the moss above, because the crown has to be painted over the finished
    // head.
    if (look.member == 2) DrawCrown(c, {MID - 34, 126}, 46, 28, CrownKind::Gold, Hex(0x8FE8E0), ink);

    // The face is centred on the head at MID - 34 and not on the picture, with each eye 22 units
    // to the side.
    face.left = {MID - 56, 166};
    face.right = {MID - 12, 166};
    face.eyeRadii = {15, 17};
    face.mouth = {MID - 34, 192};
    face.mouthWidth = 13;
    face.mouthKind = MouthKind::Smile;
    face.iris = Scale(look.accent, 0.9f);
    face.cheekOffset = 0.95f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

void DrawFoxKit(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {92, 12});
    const Material tipMat = MakeMaterial(look.member == 1 ? Hex(0xBFE3F2) : palette::CREAM);
    // Tails: one for the young, three for the eldest.
    const int tails = look.member == 2 ? 3 : 1;
    for (int i = 0; i < tails; ++i) {
        // Fans three tails by -0.55, 0 and 0.55 radians around a shared base. A single tail is set
        // to 0 directly, since the formula would tilt it by -0.55.
        const float spread = tails == 1 ? 0.0f : (static_cast<float>(i) - 1.0f) * 0.55f;
        const V2 base{MID + 30, 214};
        const V2 tip = base + Rotate(V2{62, -96}, spread - 0.1f);
        const V2 ctrl = base + Rotate(V2{78, -20}, spread);
        // The curve alone is thin. The circle of radius 28, placed 0.55 of the way from the
        // control point to the tip, swells it into a bushy tail.
        const Shape tail = SmoothUnion(Curve(base, ctrl, tip, 14, 10), Circle(Lerp(ctrl, tip, 0.55f), 28), 18);
        DrawPart(c, tail, look.bodyMat, ink);
        // Clipped to the tail, so the circle colours its end without spilling past the outline.
        c.Fill(Intersect(Circle(tip, 22), tail), tipMat.base);
        if (look.member == 2) c.Glow(Circle(tip, 8), look.extra.WithAlpha(0.45f), 16);
    }
    for (float side : {-1.0f, 1.0f}) {
        const V2 base{MID + side * 40, 112};
        const Shape ear = Offset(Polygon({base + V2{-side * 24, 14}, base + V2{side * 26, 10}, base + V2{side * 12, -50}}), 6);
        DrawPart(c, ear, look.bodyMat, ink, PartStyle{.gloss = false});
        c.Fill(Offset(Polygon({base + V2{-side * 10, 8}, base + V2{side * 16, 6}, base + V2{side * 9, -32}}), 3), Mix(look.accent, look.body, 0.3f));
    }
    // The body goes before the head. It starts at 184 and the head ellipse reaches down to 206, so
    // the overlap hides the join.
    DrawPart(c, Ellipse({MID, 212}, {48, 28}), look.bodyMat, ink, PartStyle{.gloss = false});
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 22, 232}, {15, 9}), look.bodyMat, ink, PartStyle{.gloss = false});
    // A broad head with pointed cheek tufts.
    const Shape tufts = Polygon({{MID - 98, 178}, {MID - 40, 150}, {MID + 40, 150}, {MID + 98, 178}, {MID + 40, 198}, {MID - 40, 198}});
    // The tufts point 98 units out to either side, past the head ellipse's radius of 70, and the
    // smoothing melts them into the cheeks.
    const Shape head = SmoothUnion(Ellipse({MID, 152}, {70, 54}), Offset(tufts, 2), 14);
    DrawPart(c, head, look.bodyMat, ink);
    const Shape muzzle = SmoothUnion(Union(Ellipse({MID - 34, 180}, {40, 20}), Ellipse({MID + 34, 180}, {40, 20})),
                                     Ellipse({MID, 186}, {26, 20}), 8);
    // The head is shrunk by 1 unit for this clip, which keeps the pale muzzle just inside the
    // head's edge.
    c.Fill(Intersect(Offset(muzzle, 0), Offset(head, -1)), look.belly);
    DrawPart(c, Ellipse({MID, 170}, {9, 6.5f}), MakeMaterial(Hex(0x3A2A38)), ink * 0.5f, PartStyle{.rim = false});
    if (look.member == 1) {
        // A knitted scarf.
        DrawPart(c, RoundBox({MID + 26, 216}, {9, 16}, 8, -0.2f), look.accentMat, ink, PartStyle{.gloss = false});
        // The band covers the top of the hanging end, and the knot then covers the place where
        // they meet.
        DrawPart(c, Ellipse({MID, 201}, {46, 10}), look.accentMat, ink, PartStyle{.gloss = false});
        DrawPart(c, Circle({MID + 22, 203}, 9), look.accentMat, ink, PartStyle{.gloss = false});
    } else if (look.member == 2) {
        DrawCrown(c, {MID, 104}, 50, 30, CrownKind::Star, look.extra, ink);
    } else {
        DrawLeaf(c, {MID + 44, 108}, {MID + 80, 88}, 11, look.extraMat, ink);
        // The berries share the leaf's starting point and are painted after it, which hides the
        // end of the stalk.
        DrawBerries(c, {MID + 44, 108}, 8, Hex(0xD9485F), 2, 0.3f, ink);
    }

    face.left = {MID - 27, 150};
    face.right = {MID + 27, 150};
    face.eyeRadii = {15, 18};
    face.mouth = {MID, 180};
    face.mouthWidth = 13;
    face.mouthKind = MouthKind::Cat;
    face.iris = look.member == 1 ? Hex(0x4A7AC8) : Hex(0xB5652A);
    face.cheekOffset = 1.0f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

void DrawTurtle(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {104, 13});
    const Material shell = look.accentMat;
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Ellipse({MID + side * 78, 220}, {24, 16}), look.bodyMat, ink, PartStyle{.gloss = false});
    }
    // The ellipse is cut off flat by a box that ends at 202, so only its upper part is left as the
    // dome. A bar from 186 to 206 is then blended on as the rim.
    const Shape dome = SmoothUnion(Intersect(Ellipse({MID, 176}, {104, 82}), RoundBox({MID, 140}, {120, 62}, 4)),
                                   RoundBox({MID, 196}, {104, 10}, 10), 10);
    DrawPart(c, dome, shell, ink, PartStyle{.shadeDepth = 0.12f});
    // Shell plates.
    const Shape inner = Offset(dome, -10);
    const Color seam = Mix(shell.shade, shell.outline, 0.3f);
    for (V2 p : {V2{MID, 138}, V2{MID - 52, 156}, V2{MID + 52, 156}, V2{MID - 28, 112}, V2{MID + 28, 112}}) {
        std::vector<V2> hex;
        // Corners at 30, 90, 150 degrees and so on, 22 units from the centre, give a hexagon
        // standing on a point.
        for (int i = 0; i < 6; ++i) hex.push_back(p + Polar(PI / 6.0f + PI / 3.0f * static_cast<float>(i), 22));
        // Cut by the dome shrunk by 10 units, which keeps the plates clear of its edge. The upper
        // pair needs it most: their corners reach up to 90, above the dome's top at 94.
        const Shape plate = Intersect(Offset(Polygon(hex), 2), inner);
        c.Fill(Shell(plate, ink * 0.3f), seam);
        // The highlight is the plate shrunk by 6, overlapped with a copy moved 3 units up and
        // left. That trims its lower right side, so the light seems to come from the upper left.
        c.Soft(Intersect(Offset(plate, -6), Translate(Offset(plate, -6), {-3, -3})), shell.light.WithAlpha(0.35f), 2);
    }
    c.Fill(RoundBox({MID, 196}, {100, 7}, 7), Mix(shell.base, look.belly, 0.5f));
    if (look.member == 1) {
        DrawFlower(c, {MID - 44, 104}, 16, look.extra, palette::HONEY, 5, 0.1f, ink);
        DrawFlower(c, {MID + 50, 110}, 13, palette::CREAM, palette::HONEY, 5, 0.5f, ink);
        DrawLeaf(c, {MID - 34, 104}, {MID - 6, 84}, 9, MakeMaterial(Hex(0x6DBA5C)), ink);
    } else if (look.member == 2) {
        // The moss may reach 5 units past the dome, so it bulges over the edge without hanging in
        // the air.
        const Shape moss = Intersect(Scallop(Ellipse({MID, 98}, {60, 22}), {MID, 98}, 5, 16, 0.0f), Offset(dome, 5));
        DrawPart(c, moss, MakeMaterial(Hex(0x7DBF5A)), ink, PartStyle{.gloss = false});
        // A little sapling with a golden fruit.
        DrawPart(c, Curve({MID + 20, 90}, {MID + 18, 70}, {MID + 26, 52}, 4, 3), MakeMaterial(palette::BARK), ink, PartStyle{.gloss = false});
        // The leaves cover the trunk's end at 52, as they reach down to about 66. The fruit
        // follows so that it lies on them.
        DrawPart(c, Scallop(Circle({MID + 26, 44}, 22), {MID + 26, 44}, 4, 9, 0.0f), MakeMaterial(Hex(0x6DBA5C)), ink);
        DrawBerries(c, {MID + 30, 46}, 7, look.extra, 2, 0.0f, ink);
        DrawMushroom(c, {MID - 34, 92}, 30, Hex(0xE8584F), -0.2f, ink);
    }
    // Head peeking out in front.
    const Shape head = SmoothUnion(Circle({MID, 184}, 44), Ellipse({MID, 214}, {34, 20}), 14);
    DrawPart(c, head, look.bodyMat, ink);
    c.Fill(Intersect(Ellipse({MID, 220}, {24, 14}), head), look.belly);
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 40, 228}, {16, 10}), look.bodyMat, ink, PartStyle{.gloss = false});

    face.left = {MID - 20, 180};
    face.right = {MID + 20, 180};
    face.eyeRadii = {14, 16};
    face.mouth = {MID, 204};
    // mouthKind is not set for the turtle, so it keeps the kind that face came with.
    face.mouthWidth = 12;
    face.iris = Scale(look.accent, 1.1f);
    face.cheekOffset = 0.85f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

void DrawBearCub(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {90, 13});
    const Material ear = look.bodyMat;
    for (float side : {-1.0f, 1.0f}) {
        // Ears go before the head, which covers their lower inner part: the head starts at 80 and
        // the ears reach down to 118.
        DrawPart(c, Circle({MID + side * 56, 92}, 26), ear, ink);
        c.Fill(Circle({MID + side * 56, 94}, 14), look.belly);
    }
    DrawPart(c, SmoothUnion(Ellipse({MID, 208}, {64, 34}), Ellipse({MID, 186}, {54, 30}), 14), look.bodyMat, ink, PartStyle{.gloss = false});
    c.Fill(Ellipse({MID, 212}, {36, 22}), look.belly);
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 36, 230}, {22, 12}), look.bodyMat, ink, PartStyle{.gloss = false});
    const Shape head = Ellipse({MID, 140}, {74, 60});
    DrawPart(c, head, look.bodyMat, ink);
    const Shape muzzle = Ellipse({MID, 166}, {30, 22});
    DrawPart(c, muzzle, look.bellyMat, ink * 0.6f, PartStyle{.rim = false, .shadeDepth = 0.1f, .glossSize = 0.6f});
    DrawPart(c, Ellipse({MID, 156}, {12, 8}), MakeMaterial(Hex(0x3A2A38)), ink * 0.5f, PartStyle{.rim = false});
    // The arms come after the head, so their upper ends, from 180, lie over its lower edge.
    for (float side : {-1.0f, 1.0f}) DrawPart(c, Ellipse({MID + side * 52, 198}, {15, 18}), look.bodyMat, ink * 0.9f, PartStyle{.gloss = false});
    if (look.member == 0) {
        // A little honey pot hugged to the tummy.
        const Shape pot = SmoothUnion(Ellipse({MID, 206}, {24, 20}), RoundBox({MID, 188}, {18, 5}, 4), 4);
        DrawPart(c, pot, MakeMaterial(Hex(0xE9A23B)), ink * 0.9f);
        // The honey covers the pot's neck, which spans 183 to 193, and its scalloped edge looks
        // like drips.
        DrawPart(c, Scallop(Ellipse({MID, 186}, {20, 7}), {MID, 186}, 3, 8, 0.0f), MakeMaterial(palette::HONEY), ink * 0.6f, PartStyle{.gloss = false});
    } else if (look.member == 1) {
        DrawLeaf(c, {MID - 10, 84}, {MID - 50, 62}, 15, MakeMaterial(Hex(0x6DBA5C)), ink);
        DrawLeaf(c, {MID + 4, 82}, {MID + 40, 56}, 13, MakeMaterial(Hex(0x8BCB6A)), ink);
        DrawBerries(c, {MID - 6, 84}, 9, Hex(0xD9485F), 3, 0.0f, ink);
    } else {
        // A crescent moon on the brow and a crown of stars.
        const Shape moon = Subtract(Circle({MID, 110}, 11), Circle({MID + 6, 106}, 9));
        // The second circle bites through the upper right rim of the first, which leaves a
        // crescent. The glow is at full strength inside the shape, so the solid fill has to come
        // after it.
        c.Glow(moon, look.extra.WithAlpha(0.5f), 8);
        c.Fill(moon, look.extra);
        DrawCrown(c, {MID, 86}, 70, 36, CrownKind::Star, Hex(0x8FE8E0), ink);
    }

    face.left = {MID - 30, 138};
    face.right = {MID + 30, 138};
    face.eyeRadii = {15, 17};
    face.mouth = {MID, 172};
    face.mouthWidth = 14;
    face.mouthKind = look.member == 1 ? MouthKind::Open : MouthKind::Cat;
    face.iris = look.member == 2 ? Hex(0x8FA8FF) : Hex(0x9A5A2E);
    face.cheekOffset = 1.1f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

void DrawFawn(Canvas& c, const Look& look, Face& face) {
    const float ink = look.ink;
    DrawGroundShadow(c, {MID, GROUND}, {84, 12});
    const Material antler = MakeMaterial(look.member == 2 ? Hex(0xE8F6F0) : Hex(0xE9D2B0));
    // Antlers grow with the family.
    for (float side : {-1.0f, 1.0f}) {
        const V2 base{MID + side * 22, 100};
        if (look.member == 0) {
            // Member 0 gets short stubs and skips the branching antlers. They start 6 units below
            // the base, where the head painted later hides the joint.
            DrawPart(c, TaperedCapsule(base + V2{0, 6}, base + V2{side * 6, -14}, 8, 6), antler, ink, PartStyle{.gloss = false});
            continue;
        }
        // Short enough that the crowned fawn stands on its tile as large as its level asks.
        const float length = look.member == 1 ? 62.0f : 74.0f;
        const std::vector<V2> tips = DrawAntler(c, base, side, length, look.member == 1 ? 1 : 2, 6.5f, antler, ink);
        if (look.member == 2) {
            for (V2 t : tips) c.Glow(Circle(t, 4), look.extra.WithAlpha(0.55f), 14);
            // Sits at 0.3 along a curve from the base: with length 74 that is about 6 units out
            // and 26 up. The curve is written out here and not taken from DrawAntler, so the
            // flower does not follow a change of the bend made there.
            DrawFlower(c, BezierAt(base, base + V2{side * length * 0.08f, -length * 0.62f}, base + V2{side * length * 0.55f, -length}, 0.3f),
                       11, Hex(0xF7A8C4), palette::HONEY, 5, 0.2f, ink * 0.8f);
        } else {
            // Uses the second tip, so DrawAntler must return at least two for this member.
            DrawLeaf(c, tips[1], tips[1] + V2{side * 26, 10}, 9, look.extraMat, ink * 0.8f);
        }
    }
    // Body, legs and a little tail.
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Capsule({MID + side * 30, 206}, {MID + side * 32, 230}, 10), look.bodyMat, ink, PartStyle{.gloss = false});
        // The hoof is a circle cut by the same capsule as the leg, so it colours the leg from 222
        // to its end at 240. The two capsules must stay equal.
        c.Fill(Intersect(Circle({MID + side * 32, 234}, 12), Capsule({MID + side * 30, 206}, {MID + side * 32, 230}, 10)), look.accentMat.base);
    }
    DrawPart(c, Ellipse({MID, 200}, {54, 28}), look.bodyMat, ink, PartStyle{.gloss = false});
    // The topmost spot starts at 192, about where the chin ends, so the head painted later leaves
    // the spots visible.
    for (V2 p : {V2{MID - 34, 196}, V2{MID - 22, 206}, V2{MID + 30, 198}, V2{MID + 40, 208}}) c.Fill(Circle(p, 4), look.belly);
    // Ears sideways like leaves.
    for (float side : {-1.0f, 1.0f}) {
        const V2 base{MID + side * 46, 120};
        // The ears start 46 units out, inside the head's radius of 58, so the head then covers
        // their roots. The pink inner leaf stops 8 units short of the tip along x.
        DrawPart(c, Leaf(base, base + V2{side * 52, -18}, 18), look.bodyMat, ink, PartStyle{.gloss = false});
        c.Soft(Leaf(base + V2{side * 6, 0}, base + V2{side * 44, -15}, 9), Hex(0xF7B8C0).WithAlpha(0.9f), 2);
    }
    const Shape head = SmoothUnion(Ellipse({MID, 136}, {58, 50}), Ellipse({MID, 166}, {36, 26}), 16);
    DrawPart(c, head, look.bodyMat, ink);
    c.Fill(Intersect(Ellipse({MID, 172}, {28, 18}), head), look.belly);
    DrawPart(c, Ellipse({MID, 162}, {9, 6}), MakeMaterial(Hex(0x3A2A38)), ink * 0.5f, PartStyle{.rim = false});
    for (V2 p : {V2{MID - 6, 104}, V2{MID + 8, 100}, V2{MID + 2, 114}}) c.Fill(Circle(p, 3.5f), look.belly.WithAlpha(0.9f));
    if (look.member == 2) {
        // Comes after the brow freckles and lies over them. The glow is laid on top of the star
        // and tints its middle.
        c.Fill(Star({MID, 108}, 9, 4, 4, 0.0f), Hex(0xFFF6C0));
        c.Glow(Circle({MID, 108}, 3), look.extra.WithAlpha(0.6f), 10);
    }

    face.left = {MID - 26, 134};
    face.right = {MID + 26, 134};
    face.eyeRadii = {15, 18};
    // The mouth lies on the pale patch, which spans 154 to 190, and below the nose, which ends at
    // 168.
    face.mouth = {MID, 176};
    face.mouthWidth = 12;
    face.mouthKind = MouthKind::Cat;
    face.iris = look.member == 2 ? Hex(0x3FA8A0) : Hex(0x8A4A2A);
    face.cheekOffset = 1.05f;
    DrawCheeks(c, face);
    DrawMouth(c, face, ink);
}

}  // namespace bramblewick::art
