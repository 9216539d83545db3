/*
 * Paints the pictures for the interface in code: each public function makes its own Image, wraps
 * it in a Canvas, lays shapes on it from back to front and returns it. Later fills cover earlier
 * ones, so the order of the calls is part of the drawing: a glow or shadow comes first, then an
 * ink copy grown by a few units that shows as the outline, then the body and its highlights.
 * Functions given a width and height work in pixels, while those given one size scale up a
 * 100-unit design, or a 256-unit one for the guide. The functions share no state.
 */
#include "content/art/Interface.h"

#include "content/art/CreatureKit.h"
#include "content/art/Icons.h"

namespace bramblewick::art {

namespace {

// The face colour is lightened towards the top by the callers, and the darker lip is what stays
// visible below the face to give the button its thickness.
struct ButtonLook {
    uint32_t face;
    uint32_t lip;
};

// The switch has no default label, so compilers that check enum switches can report a colour that
// was added without a look. A value outside the enum falls through to the final return and gets
// the same look as Green.
ButtonLook LookOf(ButtonColor color) {
    switch (color) {
        case ButtonColor::Green: return {0x7DCB4E, 0x3F8A34};
        case ButtonColor::Red: return {0xEE6A6A, 0xA8343E};
        case ButtonColor::Grey: return {0xB8B2A8, 0x7A746C};
        case ButtonColor::Gold: return {0xF8C64A, 0xC07A22};
        case ButtonColor::Blue: return {0x62B4E8, 0x2F6AA8};
    }
    return {0x7DCB4E, 0x3F8A34};
}

// Wood grain as thin wavy lines clipped to a shape.
void DrawGrain(Canvas& c, const Shape& area, Box box, Color color, float spacing, bool horizontal, uint64_t seed) {
    // The pattern depends on the seed and on the order of the draws: one phase per line, then one
    // step to the next line. An extra draw in between would shift all the lines after it.
    Random rng(seed);
    const float span = horizontal ? box.Height() : box.Width();
    // Lines are stacked across the grain, so the span is the height for horizontal grain. With a
    // spacing of 9 the first sits at 4.5 and the next follow 7.2 to 11.7 further on. The spacing
    // must be above zero, because the loop advances only by multiples of it.
    for (float t = spacing * 0.5f; t < span; t += spacing * rng.Range(0.8f, 1.3f)) {
        std::vector<V2> pts;
        const float phase = rng.Range(0, 6.28f);
        // Each line is a polyline of 25 points. The 9 radians along it make a little under one and
        // a half waves, and the height of a wave is 12% of the spacing, or 1.08 pixels for a
        // spacing of 9, which is small enough to keep neighbours from crossing.
        for (int i = 0; i <= 24; ++i) {
            const float u = static_cast<float>(i) / 24.0f;
            const float wave = std::sin(u * 9.0f + phase) * spacing * 0.12f;
            pts.push_back(horizontal ? V2{box.x0 + u * box.Width(), box.y0 + t + wave} : V2{box.x0 + t + wave, box.y0 + u * box.Height()});
        }
        // The points run over the whole box, so the intersection with the area is what keeps the
        // grain off the outline and out of any hole in the shape.
        c.Fill(Intersect(Stroke(pts, spacing * 0.07f, spacing * 0.07f), area), color);
    }
}

}  // namespace

// The button is built as a lip with a shorter face on top. Both start at the same top edge, and
// the difference in height at the bottom is the visible lip.
Image DrawButton(ButtonColor color, int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const ButtonLook look = LookOf(color);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float ink = 5;
    const float r = h * 0.36f;
    // Insetting by the ink width plus one leaves room for the outline and a last clear pixel at
    // the border. At 300 by 100 the half size is 144 by 44, and the outline brings it to 149 by
    // 49.
    const Shape outer = RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - ink - 1, h * 0.5f - ink - 1}, r);
    c.Fill(Offset(outer, ink), palette::INK);
    c.Fill(outer, Hex(look.lip));
    // Moving the centre up by 6% of the height and shrinking the half height by the same amount
    // keeps the top edge in place and lifts the bottom by 12%. At a height of 100 the outer shape
    // spans 6 to 94 and the face 6 to 82, so 12 pixels of lip show.
    const Shape face = RoundBox({w * 0.5f, h * 0.5f - h * 0.06f}, {w * 0.5f - ink - 1, h * 0.5f - ink - 1 - h * 0.06f}, r * 0.9f);
    c.Fill(face, VerticalGradient(ink, Lighter(Hex(look.face), 0.25f), h * 0.8f, Hex(look.face)));
    // A glossy band across the top half and a light rim.
    const Shape gloss = RoundBox({w * 0.5f, h * 0.3f}, {w * 0.5f - ink - h * 0.16f, h * 0.12f}, h * 0.12f);
    c.Fill(gloss, palette::WHITE.WithAlpha(0.3f));
    // Subtracting a copy moved 3 pixels down leaves just a thin crescent along the top edge. The
    // same trick makes the rims and inner shadows in the functions below; the direction of the
    // move decides which edge is kept.
    c.Fill(Subtract(face, Translate(face, {0, 3})), palette::WHITE.WithAlpha(0.45f));
    return image;
}

Image DrawRoundButton(ButtonColor color, int size) {
    Image image(size, size);
    Canvas c(image, static_cast<float>(size) / 100.0f, {0, 0});
    const ButtonLook look = LookOf(color);
    // The circles have different centres as well as radii. The lip ends at 94 and the face at 88,
    // so 6 units of lip show at the bottom, while at the top the face starts at 8, above the lip's
    // 12, and hides it.
    c.Fill(Circle({50, 52}, 46), palette::INK);
    c.Fill(Circle({50, 53}, 41), Hex(look.lip));
    const Shape face = Circle({50, 48}, 40);
    c.Fill(face, VerticalGradient(10, Lighter(Hex(look.face), 0.25f), 85, Hex(look.face)));
    c.Fill(Ellipse({50, 30}, {26, 12}), palette::WHITE.WithAlpha(0.3f));
    return image;
}

// The layers go from the edge inwards: outline, wooden frame, groove, parchment, and last the
// corner knots, which lie across both wood and paper. The frame takes 40 pixels beyond a 7-pixel
// margin on each side, so a side has to be longer than 94 pixels for any parchment to remain.
Image DrawPanel(int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float ink = 5;
    const float frame = 40;
    const Shape outer = RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - ink - 2, h * 0.5f - ink - 2}, 44);
    c.Fill(Offset(outer, ink), palette::INK);
    const Material wood = MakeMaterial(Hex(0x9A6640));
    c.Fill(outer, VerticalGradient(0, wood.light, h, wood.base));
    // Subtracting the inset shape leaves a ring, so grain is drawn only on the frame. The seed is
    // fixed, so it does not vary between calls with the same size.
    DrawGrain(c, Subtract(outer, Offset(outer, -frame)), {0, 0, w, h}, Hex(0x7A4A2E).WithAlpha(0.7f), 9, true, 11);
    // Carved groove along the frame.
    c.Fill(Shell(Offset(outer, -frame * 0.45f), 2.2f), Hex(0x5A3420).WithAlpha(0.8f));
    // The light line runs 3 pixels further in than the dark one, at 21 pixels from the frame's
    // edge instead of 18, so the pair reads as a cut with a lit side.
    c.Fill(Shell(Offset(outer, -frame * 0.45f - 3), 1.2f), wood.light.WithAlpha(0.6f));
    // Parchment.
    const Shape paper = Offset(outer, -frame);
    // This copy is 4 pixels larger than the paper and is covered by it in the next step, which
    // leaves a dark seam where parchment meets wood.
    c.Fill(Offset(paper, 4), Hex(0x5A3420));
    c.Fill(paper, RadialGradient({w * 0.5f, h * 0.45f}, std::max(w, h) * 0.6f, Hex(0xFBEFD2), Hex(0xEBD3A4)));
    c.Soft(Shell(paper, 6), Hex(0xC89E62).WithAlpha(0.35f), 6);
    // Leafy knots on the corners.
    for (V2 corner : {V2{frame * 0.9f, frame * 0.9f}, V2{w - frame * 0.9f, frame * 0.9f}, V2{frame * 0.9f, h - frame * 0.9f},
                      V2{w - frame * 0.9f, h - frame * 0.9f}}) {
        // The signs point from the corner towards the middle of the panel, so one set of offsets
        // serves all four corners. At the top left both are 1 and the leaves grow right and down;
        // at the bottom right both are -1.
        const float sx = corner.x < w * 0.5f ? 1.0f : -1.0f;
        const float sy = corner.y < h * 0.5f ? 1.0f : -1.0f;
        DrawLeaf(c, corner, corner + V2{sx * 30, sy * 4}, 8, MakeMaterial(palette::LEAF), 3);
        DrawLeaf(c, corner, corner + V2{sx * 4, sy * 30}, 8, MakeMaterial(Hex(0x8BCB6A)), 3);
        // The wooden knob has to follow the leaves, because it hides the point where their two
        // stems start. The berries then sit on the knob, nudged 2 pixels inwards.
        DrawPart(c, Circle(corner, 11), wood, 3.5f, PartStyle{.rim = false});
        DrawBerries(c, corner + V2{sx * 2, sy * 2}, 5.5f, palette::BERRY, 1, 0, 2.5f);
    }
    return image;
}

// The tails are painted before the band so that it covers their inner ends. They run in to 70
// pixels from the side while the band starts at 52, which gives 18 pixels of overlap and no gap at
// the join.
Image DrawRibbon(int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float ink = 5;
    // Both materials are greens: the lighter one is for the band and the deeper one for the tails,
    // which makes the tails look folded behind it.
    const Material red = MakeMaterial(Hex(0x5DAA4A));
    const Material dark = MakeMaterial(Hex(0x3F7A34));
    for (float side : {-1.0f, 1.0f}) {
        const float x = side < 0 ? 8.0f : w - 8.0f;
        const float inner = side < 0 ? 70.0f : w - 70.0f;
        // The fifth point cuts the notch of the swallowtail. It lies 22 pixels inside the outer
        // edge on either side: for the left tail x is 8 and the notch is at 30, for the right one
        // it is at w - 30.
        const Shape tail = Polygon({{x, h * 0.36f}, {inner, h * 0.36f}, {inner, h * 0.86f}, {x, h * 0.86f}, {x + side * -22, h * 0.61f}});
        DrawPart(c, Offset(tail, -1), dark, ink, PartStyle{.gloss = false});
    }
    const Shape band = RoundBox({w * 0.5f, h * 0.45f}, {w * 0.5f - 52, h * 0.3f}, 10);
    // No gloss: the band must look the same wherever it is stretched.
    DrawPart(c, band, red, ink, PartStyle{.gloss = false, .shadeDepth = 0.2f});
    c.Fill(Intersect(Shell(Offset(band, -8), 1.5f), band), Hex(0xFFF4DC).WithAlpha(0.7f));
    return image;
}

// The corner radius equals the half height, which makes the frame a pill with fully round ends.
// The groove begins 14 pixels from the image edge: 6 for the margin and 8 for the wood.
Image DrawBarFrame(int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Shape outer = RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 6, h * 0.5f - 6}, h * 0.5f - 6);
    c.Fill(Offset(outer, 5), palette::INK);
    const Material wood = MakeMaterial(Hex(0x9A6640));
    c.Fill(outer, VerticalGradient(0, wood.light, h, wood.base));
    const Shape groove = Offset(outer, -8);
    c.Fill(Offset(groove, 2), Hex(0x4A2A18));
    c.Fill(groove, Hex(0x3A2418));
    // Keeping the top 4 pixels of the groove in ink gives a shadow cast by the frame, so the
    // groove looks sunken.
    c.Fill(Subtract(groove, Translate(groove, {0, 4})), palette::INK.WithAlpha(0.6f));
    return image;
}

// The inset of 14 is the same as that of the groove in DrawBarFrame, so a fill of equal width and
// height lies exactly in the groove. The two have to change together. The height must be above 28,
// or the bar has no thickness left.
Image DrawBarFill(int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Shape bar = RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 14, h * 0.5f - 14}, h * 0.5f - 14);
    c.Fill(bar, VerticalGradient(14, Hex(0xB8F07A), h - 14, Hex(0x4FA83A)));
    // The highlight is clipped to the bar so that its ends cannot stick out past the round caps.
    c.Fill(Intersect(RoundBox({w * 0.5f, h * 0.36f}, {w * 0.5f - 24, h * 0.08f}, h * 0.08f), bar), palette::WHITE.WithAlpha(0.45f));
    return image;
}

// A disabled card has the same geometry as an enabled one and differs only in its colours, which
// turn to greys, so the two can be swapped without anything moving.
Image DrawStoreCard(bool enabled, int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float ink = 5;
    const Shape outer = RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - ink - 2, h * 0.5f - ink - 2}, 28);
    const Color woodColor = enabled ? Hex(0x9A6640) : Hex(0x7E7670);
    c.Fill(Offset(outer, ink), palette::INK);
    c.Fill(outer, VerticalGradient(0, Lighter(woodColor, 0.3f), h, woodColor));
    const Shape paper = Offset(outer, -12);
    c.Fill(Offset(paper, 3), Scale(woodColor, 0.6f));
    c.Fill(paper, VerticalGradient(0, enabled ? Hex(0xFBEFD2) : Hex(0xDCD6CC), h, enabled ? Hex(0xEBD3A4) : Hex(0xC4BCB0)));
    // A window of sky and moss where the creature stands.
    const Shape window = Intersect(RoundBox({w * 0.5f, h * 0.38f}, {w * 0.5f - 26, h * 0.26f}, 22), paper);
    c.Fill(Offset(window, 3), Scale(woodColor, 0.6f));
    c.Fill(window, VerticalGradient(h * 0.12f, enabled ? Hex(0xCFEFF4) : Hex(0xC8CCD0), h * 0.6f, enabled ? Hex(0xF4F6D8) : Hex(0xDCDCD4)));
    // The ellipse is wider than the card and its centre lies below the window's bottom edge, so
    // the clip leaves only a low curved mound. On a card 300 high its crest is at 156 and the
    // window ends at 192.
    const Shape hill = Intersect(Ellipse({w * 0.5f, h * 0.66f}, {w * 0.55f, h * 0.14f}), window);
    c.Fill(hill, enabled ? Hex(0x86C95E) : Hex(0x9A9A90));
    c.Fill(Intersect(Subtract(hill, Translate(hill, {0, 4})), window), enabled ? Hex(0xB0E08A) : Hex(0xB4B4AC));
    return image;
}

Image DrawLevelBadge(int size) {
    Image image(size, size);
    Canvas c(image, static_cast<float>(size) / 100.0f, {0, 0});
    for (int i = 0; i < 6; ++i) {
        // The extra PI / 6 turns the ring of leaves by half a step, so the first leaf is at -60
        // degrees rather than straight up, and the rest follow every 60 degrees.
        const float a = -PI * 0.5f + static_cast<float>(i) * PI / 3.0f + PI / 6.0f;
        // Leaves start at radius 20 and end at 48. The badge drawn afterwards covers their inner
        // parts, and only the tips look out from behind it.
        DrawLeaf(c, V2{50, 50} + Polar(a, 20), V2{50, 50} + Polar(a, 48), 10, MakeMaterial(i % 2 ? palette::LEAF : Hex(0x8BCB6A)), 3.5f);
    }
    const Shape badge = Star({50, 51}, 42, 33, 10, 0.0f);
    DrawPart(c, Offset(badge, 2), MakeMaterial(palette::GOLD, Hex(0x5A3520)), 4.5f, PartStyle{.shadeDepth = 0.1f});
    c.Fill(Circle({50, 51}, 27), Hex(0xB86A22));
    // This disc is 2 units smaller and 1 unit higher than the dark one, so the dark rim is 1 unit
    // thick at the top and 3 at the bottom, like a pressed medal.
    c.Fill(Circle({50, 50}, 25), VerticalGradient(25, Hex(0xFFE48A), 75, Hex(0xF0A83A)));
    return image;
}

Image DrawRays(int size) {
    Image image(size, size);
    Canvas c(image, static_cast<float>(size) / 100.0f, {0, 0});
    const V2 center{50, 50};
    c.Soft(Circle(center, 26), Hex(0xFFF6C0).WithAlpha(0.8f), 18);
    for (int i = 0; i < 16; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / 16.0f;
        // Rays are 0.39 radians apart and 0.26 wide at the outer end, which leaves clear gaps
        // between them. They begin at radius 8, inside the soft glow, so their blunt inner ends do
        // not stand out.
        const Shape ray = Polygon({center + Polar(a - 0.05f, 8), center + Polar(a - 0.13f, 49), center + Polar(a + 0.13f, 49), center + Polar(a + 0.05f, 8)});
        // The gradient reaches zero alpha at radius 49, where the ray ends, so there is no hard
        // edge close to the image border. Both stops have the same colour, and only the opacity
        // changes.
        c.Fill(Intersect(ray, Circle(center, 49)), RadialGradient(center, 49, Hex(0xFFE68A, 0.75f), Hex(0xFFE68A, 0.0f)));
    }
    return image;
}

// The outer star is the same shape in both states, so lighting a star up does not shift it. The
// lit one adds a halo behind; the unlit one loses its gloss and gets a smaller, darker star
// inside.
Image DrawRewardStar(bool lit, int size) {
    Image image(size, size);
    Canvas c(image, static_cast<float>(size) / 100.0f, {0, 0});
    const Shape star = Offset(Star({50, 54}, 40, 19, 5, 0.0f), 4);
    if (lit) {
        c.Soft(Circle({50, 52}, 36), Hex(0xFFE88A).WithAlpha(0.55f), 12);
        DrawPart(c, star, MakeMaterial(palette::GOLD, Hex(0x5A3520)), 5, PartStyle{.shadeDepth = 0.12f});
    } else {
        DrawPart(c, star, MakeMaterial(Hex(0xB8A890), Hex(0x5A4A40)), 5, PartStyle{.gloss = false, .shadeDepth = 0.12f});
        c.Fill(Offset(Star({50, 56}, 22, 10, 5, 0.0f), 2), Hex(0x9A8A74));
    }
    return image;
}

Image DrawSpeechBubble(int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // With a margin of 9 and an outline of 5, 4 pixels stay free around the bubble for the soft
    // shadow that peeks out below.
    const Shape bubble = RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 9, h * 0.5f - 9}, 48);
    c.Soft(Translate(bubble, {0, 6}), palette::SHADOW.WithAlpha(0.2f), 5);
    c.Fill(Offset(bubble, 5), palette::INK);
    c.Fill(bubble, VerticalGradient(0, Hex(0xFFFDF4), h, Hex(0xF6ECD4)));
    c.Fill(Subtract(bubble, Translate(bubble, {0, 4})), palette::WHITE);
    return image;
}

Image DrawSpeechTail(int size) {
    Image image(size, size);
    Canvas c(image, static_cast<float>(size) / 100.0f, {0, 0});
    // Hangs below the bubble and points down-left toward the guide; the top edge is open so it
    // joins the bubble seamlessly when placed over its bottom border.
    const Shape tail = Polygon({{22, -20}, {88, -20}, {8, 94}});
    // The top edge of the tail lies at y = -20, so the ink along it falls outside the image and no
    // line crosses the join. The fill on the next line is within two steps per channel of the
    // bubble's bottom colour, so the two must be changed together.
    c.Fill(Offset(tail, 5), palette::INK);
    c.Fill(tail, Hex(0xF7EDD6));
    return image;
}

Image DrawNotificationMark(int size) {
    Image image(size, size);
    Canvas c(image, static_cast<float>(size) / 100.0f, {0, 0});
    DrawPart(c, Circle({50, 50}, 40), MakeMaterial(Hex(0xE8404E)), 7, PartStyle{.shadeDepth = 0.12f});
    // The stroke spans 21 to 61 once its round ends are counted, and the dot starts at 62.5. The
    // gap is only 1.5 units, so thickening either part closes it.
    c.Fill(Capsule({50, 28}, {50, 54}, 7), palette::WHITE);
    c.Fill(Circle({50, 70}, 7.5f), palette::WHITE);
    return image;
}

Image DrawHudBar(int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The plank is moved up by 4 and runs from 10 to h - 18. The larger space below is for the
    // shadow, which is shifted 8 pixels down.
    const Shape plank = RoundBox({w * 0.5f, h * 0.5f - 4}, {w * 0.5f - 8, h * 0.5f - 14}, 36);
    c.Soft(Translate(plank, {0, 8}), palette::SHADOW.WithAlpha(0.3f), 6);
    c.Fill(Offset(plank, 5), palette::INK);
    const Material wood = MakeMaterial(Hex(0x8A5A3C));
    c.Fill(plank, VerticalGradient(0, wood.light, h, wood.base));
    DrawGrain(c, Offset(plank, -4), {0, 0, w, h}, Hex(0x6A4028).WithAlpha(0.6f), 14, true, 23);
    c.Fill(Subtract(plank, Translate(plank, {0, 5})), wood.light.WithAlpha(0.8f));
    // A mossy trim along the top edge.
    const Shape moss = Intersect(Scallop(RoundBox({w * 0.5f, 18}, {w * 0.5f - 10, 12}, 12), {w * 0.5f, 200}, 4, 60, 0), Offset(plank, 3));
    c.Fill(moss, Hex(0x7DBF5A));
    c.Fill(Subtract(moss, Translate(moss, {0, 4})), Hex(0xA8E07A));
    return image;
}

Image DrawHudPill(int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Shape pill = RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 6, h * 0.5f - 6}, h * 0.5f - 6);
    c.Fill(Offset(pill, 4), palette::INK);
    // The ink copy below also fills the inside of the pill, so the alpha of 0.92 lets a little ink
    // through and not the screen behind. Over opaque ink the result is 0.92 + 1 * 0.08 = 1, still
    // opaque.
    c.Fill(pill, Hex(0x3A2418).WithAlpha(0.92f));
    // Here the copy moves up, so the light crescent is left at the bottom edge, which makes the
    // pill look hollow instead of raised.
    c.Fill(Subtract(pill, Translate(pill, {0, -4})), palette::WHITE.WithAlpha(0.18f));
    return image;
}

Image DrawPointingHand(int size) {
    Image image(size, size);
    Canvas c(image, static_cast<float>(size) / 100.0f, {0, 0});
    const Material skin = MakeMaterial(Hex(0xFFE2C4));
    const Material cuff = MakeMaterial(Hex(0x7DCB4E));
    // The fingertip is at the top-left corner (about 14, 10) so it can be placed on a target.
    const Shape finger = Capsule({18, 14}, {44, 46}, 8);
    const Shape palm = RoundBox({56, 60}, {20, 18}, 12, -0.7f);
    const Shape knuckles = Union({Circle({60, 42}, 9), Circle({70, 50}, 9), Circle({74, 62}, 8.5f)});
    const Shape thumb = Capsule({40, 62}, {50, 70}, 8);
    // The parts are merged into one shape before drawing so that a single outline runs round the
    // whole hand. Drawn one by one, they would have ink lines across every joint.
    const Shape hand = SmoothUnion(SmoothUnion(finger, palm, 6), SmoothUnion(knuckles, thumb, 4), 5);
    // The cuff comes first so that the hand overlaps it. It has the same tilt of -0.7 as the palm,
    // which keeps the two in line.
    DrawPart(c, RoundBox({80, 82}, {14, 12}, 5, -0.7f), cuff, 4.5f, PartStyle{.gloss = false});
    DrawPart(c, hand, skin, 4.5f, PartStyle{.shadeDepth = 0.1f});
    c.Fill(Curve({56, 50}, {62, 52}, {64, 58}, 1.4f, 1.0f), skin.shade);
    c.Fill(Curve({64, 62}, {68, 64}, {70, 70}, 1.4f, 1.0f), skin.shade);
    c.Fill(Ellipse({20, 15}, {4, 3}), palette::WHITE.WithAlpha(0.6f));
    return image;
}

// Pose 0 gives open eyes and a raised wing; any other value gives happy eyes and a wing stretched
// sideways. The left wing is painted before the body and tucks behind it, while the right one is
// painted last and lies in front.
Image DrawGuide(int pose, int size) {
    Image image(size, size);
    Canvas c(image, static_cast<float>(size) / 256.0f, {0, 0});
    const float ink = 5.2f;
    const Material body = MakeMaterial(Hex(0xA8805E));
    const Material belly = MakeMaterial(Hex(0xF6E2C0));
    const Material wing = MakeMaterial(Hex(0x8A6446));
    DrawGroundShadow(c, {128, 242}, {70, 10});
    // Feet.
    for (float side : {-1.0f, 1.0f}) {
        DrawPart(c, Union({Ellipse({128 + side * 26, 234}, {14, 8}), Circle({128 + side * 18, 238}, 5), Circle({128 + side * 34, 238}, 5)}),
                 MakeMaterial(Hex(0xF5B342)), ink * 0.8f, PartStyle{.gloss = false});
    }
    // Wings: the right one waves or points.
    DrawPart(c, RotatedEllipse({60, 164}, {22, 46}, 0.25f), wing, ink, PartStyle{.gloss = false});
    const Shape body0 = SmoothUnion(Ellipse({128, 150}, {76, 82}), Ellipse({128, 206}, {62, 30}), 20);
    const Shape tufts = Union(Polygon({{66, 90}, {84, 40}, {104, 84}}), Polygon({{190, 90}, {172, 40}, {152, 84}}));
    const Shape owl = SmoothUnion(body0, Offset(tufts, 4), 10);
    DrawPart(c, owl, body, ink);
    c.Fill(Intersect(Ellipse({128, 186}, {50, 50}), owl), belly.base);
    for (int row = 0; row < 3; ++row) {
        for (int col = -2; col <= 2; ++col) {
            const V2 p{128 + static_cast<float>(col) * 18 + static_cast<float>(row % 2) * 9, 168 + static_cast<float>(row) * 16};
            // This keeps the feather marks inside an ellipse a little smaller than the belly.
            // Shifting the middle row by 9 puts its last mark 45 units from the centre, and 45 /
            // 44 is over 1, so that mark is skipped; the other fourteen pass.
            if (Length((p - V2{128, 190}) / V2{44, 40}) > 1.0f) continue;
            c.Fill(Arc(p, 6, 0.3f, PI - 0.3f, 2.2f), belly.shade);
        }
    }
    // Face discs and spectacles.
    for (float side : {-1.0f, 1.0f}) c.Fill(Circle({128 + side * 30, 118}, 32), Hex(0xE8CFA8));
    for (float side : {-1.0f, 1.0f}) {
        Face eye;
        eye.left = {128 + side * 30, 118};
        // Both eye positions are set to the same point, so one pass paints only the eye of its own
        // side and the spectacle rim can follow straight on top of it.
        eye.right = eye.left;
        eye.eyeRadii = {17, 19};
        eye.iris = Hex(0xE8A82A);
        DrawEyes(c, eye, pose == 0 ? EyeState::Open : EyeState::Happy, ink);
        c.Fill(Ring({128 + side * 30, 118}, 27, 4.5f), Hex(0x6A4A2A));
        c.Fill(Ring({128 + side * 30, 118}, 27, 1.4f), Hex(0xF5C542));
    }
    c.Fill(Arc({128, 116}, 8, PI * 1.15f, PI * 1.85f, 4.5f), Hex(0x6A4A2A));
    Face beak;
    beak.mouth = {128, 142};
    beak.mouthWidth = 20;
    beak.mouthKind = MouthKind::Beak;
    DrawMouth(c, beak, ink);
    c.Soft(Ellipse({88, 146}, {10, 6}), palette::BLUSH.WithAlpha(0.55f), 3);
    c.Soft(Ellipse({168, 146}, {10, 6}), palette::BLUSH.WithAlpha(0.55f), 3);
    // Leaf scarf and acorn cap.
    DrawPart(c, SmoothUnion(Ellipse({128, 200}, {44, 9}), Leaf({150, 202}, {170, 232}, 9), 4), MakeMaterial(palette::LEAF), ink, PartStyle{.gloss = false});
    DrawPart(c, Intersect(Ellipse({128, 76}, {34, 22}), RoundBox({128, 66}, {40, 14}, 2)), MakeMaterial(Hex(0x7A5333)), ink, PartStyle{.gloss = false});
    DrawPart(c, Curve({128, 54}, {130, 46}, {138, 42}, 3.5f, 2.5f), MakeMaterial(Hex(0x7A5333)), ink * 0.8f, PartStyle{.gloss = false});
    if (pose == 0) {
        DrawPart(c, RotatedEllipse({204, 112}, {20, 44}, 0.55f), wing, ink, PartStyle{.gloss = false});
        for (int i = 0; i < 3; ++i) c.Fill(Arc({222, 84}, 16 + static_cast<float>(i) * 8, -PI * 0.45f, -PI * 0.05f, 3), palette::WHITE.WithAlpha(0.8f));
    } else {
        DrawPart(c, RotatedEllipse({214, 146}, {18, 46}, 1.25f), wing, ink, PartStyle{.gloss = false});
        c.Fill(Twinkle({240, 128}, 12), palette::GOLD);
    }
    return image;
}

// All three states use a frame of radius 42 and a centre of radius 31, so a node keeps its size
// when its state changes. A new state needs its own case, since nothing is drawn for a value not
// listed.
Image DrawSkillNode(NodeState state, int size) {
    Image image(size, size);
    Canvas c(image, static_cast<float>(size) / 100.0f, {0, 0});
    const V2 center{50, 50};
    const float ink = 4.5f;
    switch (state) {
        case NodeState::Locked: {
            DrawPart(c, Circle(center, 42), MakeMaterial(Hex(0x8E867E)), ink, PartStyle{.gloss = false});
            c.Fill(Circle(center, 31), Hex(0x5A524C));
            const Shape vine = Spline({{10, 66}, {30, 58}, {50, 70}, {72, 52}, {92, 60}}, 3, 2.5f);
            DrawPart(c, vine, MakeMaterial(Hex(0x6A7A4A)), 2.5f, PartStyle{.gloss = false});
            for (V2 p : {V2{30, 58}, V2{60, 62}, V2{82, 55}}) DrawFlat(c, Polygon({p + V2{-3, 0}, p + V2{3, 0}, p + V2{0, -7}}), Hex(0x8E6A4A), palette::INK, 1.2f);
            break;
        }
        case NodeState::Available: {
            c.Soft(Circle(center, 46), Hex(0xB8F08A).WithAlpha(0.5f), 6);
            DrawPart(c, Circle(center, 42), MakeMaterial(Hex(0x9A6640)), ink, PartStyle{});
            c.Fill(Circle(center, 31), Hex(0xFBEFD2));
            c.Fill(Ring(center, 31, 3), Hex(0x7DCB4E));
            break;
        }
        case NodeState::Bought: {
            c.Soft(Circle(center, 48), Hex(0xFFE88A).WithAlpha(0.6f), 6);
            for (int i = 0; i < 4; ++i) {
                const float a = static_cast<float>(i) * PI * 0.5f + PI * 0.25f;
                // The tip is turned 0.4 radians from the base, which gives the leaves a pinwheel
                // sweep. They are painted before the frame, so only the part beyond radius 42
                // shows.
                DrawLeaf(c, center + Polar(a, 34), center + Polar(a + 0.4f, 50), 7, MakeMaterial(palette::LEAF), 2.8f);
            }
            DrawPart(c, Circle(center, 42), MakeMaterial(palette::GOLD, Hex(0x5A3520)), ink, PartStyle{});
            c.Fill(Circle(center, 31), Hex(0xFFF6DC));
            c.Fill(Ring(center, 31, 3), Hex(0xE89A2A));
            break;
        }
    }
    return image;
}

// The proportions follow the height, and the width only sets the length. At a height of 40 the
// vine runs from 12 to w - 12 with a radius of 6.4. The perk type is read only for bought links.
Image DrawSkillLink(NodeState state, int perkType, int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float y = h * 0.5f;
    const Shape vine = Capsule({h * 0.3f, y}, {w - h * 0.3f, y}, h * 0.16f);
    switch (state) {
        case NodeState::Locked:
            c.Fill(Offset(vine, 3), palette::INK.WithAlpha(0.6f));
            c.Fill(vine, Hex(0x8E867E));
            break;
        case NodeState::Available:
            c.Fill(Offset(vine, 3), palette::INK);
            c.Fill(vine, Hex(0x7DCB4E));
            c.Fill(Subtract(vine, Translate(vine, {0, 2})), Hex(0xB8F08A));
            break;
        case NodeState::Bought: {
            const Color color = PerkColor(perkType);
            c.Glow(vine, color.WithAlpha(0.5f), h * 0.35f);
            c.Fill(Offset(vine, 3), palette::INK);
            c.Fill(vine, color);
            c.Fill(Subtract(vine, Translate(vine, {0, 2})), Lighter(color, 0.5f));
            break;
        }
    }
    return image;
}

}  // namespace bramblewick::art
