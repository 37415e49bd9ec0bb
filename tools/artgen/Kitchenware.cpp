// Kitchen scenery and utensils (see Kitchenware.h).
#include "tools/artgen/Kitchenware.h"

#include <cmath>

#include "tools/artgen/Food.h"

namespace art {

namespace {
// A puff of three circles on a rounded bar, about 1.6 * s wide, so s = 38 gives roughly 62 units.
void cloud(cairo_t* cr, double cx, double cy, double s) {
    PathFn p = [=](cairo_t* c) {
        // Starting a new sub-path before each arc stops cairo from joining it to the previous
        // shape with a straight line.
        cairo_new_sub_path(c);
        cairo_arc(c, cx - s * 0.5, cy + s * 0.05, s * 0.32, 0, 2 * PI);
        cairo_new_sub_path(c);
        cairo_arc(c, cx, cy - s * 0.15, s * 0.42, 0, 2 * PI);
        cairo_new_sub_path(c);
        cairo_arc(c, cx + s * 0.5, cy + s * 0.05, s * 0.3, 0, 2 * PI);
        cairo_new_sub_path(c);
        roundedRect(c, cx - s * 0.8, cy, s * 1.6, s * 0.34, s * 0.17);
    };
    cairo_new_path(cr);
    p(cr);
    // All parts are filled in one go, so the slightly transparent white does not build up where
    // they overlap.
    setColor(cr, hex(0xFFFFFF, 0.95));
    cairo_fill(cr);
}

void curtain(cairo_t* cr, double x, double y, double w, double h, bool left) {
    // Gathered fabric: a few vertical folds, tied back at two thirds of its height.
    PathFn p = [=](cairo_t* c) {
        // The waist height is worked out again for the tie-back band below; change both together
        // or the band will leave the narrowest point.
        double tie = y + h * 0.62;
        // The outer edge hangs straight and the inner edge swings in to the waist and back out.
        // The left flag only swaps sides: the waist is 42% of the width away from the outer edge
        // in both cases.
        double outer = left ? x : x + w, inner = left ? x + w : x;
        double waist = left ? x + w * 0.42 : x + w * 0.58;
        cairo_move_to(c, outer, y);
        cairo_line_to(c, inner, y);
        cairo_curve_to(c, inner, y + h * 0.3, waist, tie - h * 0.1, waist, tie);
        cairo_curve_to(c, waist, tie + h * 0.1, inner - (left ? 8 : -8), y + h * 0.9, inner - (left ? 4 : -4),
                       y + h);
        cairo_line_to(c, outer, y + h);
        cairo_close_path(c);
    };
    Rgb fabric = hex(pal::CORAL);
    // Dots and folds are drawn over the full box and trimmed to the fabric by this clip.
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    setColor(cr, fabric);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Polka dots and fold shadows.
    for (double yy = y + 8; yy < y + h; yy += 16)
        for (double xx = x + ((int(yy) / 16) % 2 ? 6 : 14); xx < x + w; xx += 16) {
            // Rows are 16 apart, so the row number parity alternates and shifts the dots by 8,
            // half their spacing. With y = 20 the first rows are at 28 and 44: 28 / 16 = 1 starts
            // at offset 6 and 44 / 16 = 2 at offset 14.
            cairo_new_path(cr);
            cairo_arc(cr, xx, yy, 2.6, 0, 2 * PI);
            setColor(cr, hex(0xFFFFFF, 0.85));
            cairo_fill(cr);
        }
    for (int i = 1; i < 3; ++i) {
        // Two folds at one and two thirds of the width. Each is a 10-wide strip that darkens to
        // the right and then stops sharply, which reads as a crease.
        double fx = x + w * i / 3.0;
        linearSource(cr, fx - 5, 0, fx + 5, 0, hex(0x9A3A22, 0), hex(0x9A3A22, 0.22));
        cairo_rectangle(cr, fx - 5, y, 10, h);
        cairo_fill(cr);
    }
    // The clip ends before the outline and the band, since both reach past the edge of the fabric.
    cairo_restore(cr);
    outlinePath(cr, p, fabric);
    // Tie-back band.
    double tie = y + h * 0.62, waist = left ? x + w * 0.42 : x + w * 0.58;
    body(
        cr, [=](cairo_t* c) { roundedRect(c, waist - 12, tie - 5, 24, 10, 5); }, pal::SUNNY,
        BodyStyle{.outline = 2.5});
}
}  // namespace

// Paints from back to front: frame, view through the glass, glazing bars, shine, sill, curtains
// and rod. The box is the frame only; sill, curtains and rod stick out beyond it, the rod knobs by
// 49 units on each side.
void window(cairo_t* cr, double x, double y, double w, double h) {
    // Frame.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x, y, w, h, 22); }, 0xFFFFFF, BodyStyle{.outlinePct = -30});
    // The pane is the frame box less a 12-unit border on each side, and the scenery is placed by
    // fractions of it so that it follows the window size.
    double ix = x + 12, iy = y + 12, iw = w - 24, ih = h - 24;
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, ix, iy, iw, ih, 14);
    // This clip lets the sky and the glow be painted with cairo_paint and keeps clouds and hills
    // inside the rounded pane.
    cairo_clip(cr);
    linearSource(cr, 0, iy, 0, iy + ih, hex(0x7FCDF4), hex(0xD6F1FF));
    cairo_paint(cr);
    // Sun with soft rays.
    double sx = ix + iw * 0.78, sy = iy + ih * 0.26;
    // The glow fades to fully transparent at radius 60, so painting the whole pane tints just the
    // area around the sun.
    radialSource(cr, sx, sy, 60, hex(0xFFF6C0, 0.8), hex(0xFFF6C0, 0));
    cairo_paint(cr);
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, sx, sy, 20, 0, 2 * PI); }, pal::SUNNY, BodyStyle{.outline = 3});
    cloud(cr, ix + iw * 0.28, iy + ih * 0.3, 38);
    cloud(cr, ix + iw * 0.62, iy + ih * 0.5, 26);
    // Green hills and a little tree.
    cairo_new_path(cr);
    // Each hill is a wavy top edge closed along the bottom of the pane. The darker one comes
    // second and lower, so it covers the foot of the first and looks nearer.
    cairo_move_to(cr, ix, iy + ih * 0.78);
    cairo_curve_to(cr, ix + iw * 0.3, iy + ih * 0.62, ix + iw * 0.55, iy + ih * 0.85, ix + iw, iy + ih * 0.7);
    cairo_line_to(cr, ix + iw, iy + ih);
    cairo_line_to(cr, ix, iy + ih);
    cairo_close_path(cr);
    setColor(cr, 0x9ED96A);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, ix, iy + ih * 0.9);
    cairo_curve_to(cr, ix + iw * 0.4, iy + ih * 0.78, ix + iw * 0.7, iy + ih * 0.95, ix + iw, iy + ih * 0.86);
    cairo_line_to(cr, ix + iw, iy + ih);
    cairo_line_to(cr, ix, iy + ih);
    cairo_close_path(cr);
    setColor(cr, pal::GREEN);
    cairo_fill(cr);
    // The bars, inner edge and shine go over the finished view, and the edge line needs the clip
    // gone to keep its full width.
    cairo_restore(cr);
    // Glazing bars and the inner edge.
    cairo_new_path(cr);
    cairo_move_to(cr, x + w / 2, iy);
    cairo_line_to(cr, x + w / 2, iy + ih);
    cairo_move_to(cr, ix, iy + ih * 0.5);
    cairo_line_to(cr, ix + iw, iy + ih * 0.5);
    setColor(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    outlinePath(
        cr, [=](cairo_t* c) { roundedRect(c, ix, iy, iw, ih, 14); }, hex(0xFFFFFF), 3, -30);
    // Glass shine.
    cairo_new_path(cr);
    // Both streaks are stroked as one path, so their half-transparent white is blended once.
    cairo_move_to(cr, ix + 14, iy + ih * 0.42);
    cairo_line_to(cr, ix + iw * 0.2, iy + 12);
    cairo_move_to(cr, ix + 14, iy + ih * 0.3 + 30);
    cairo_line_to(cr, ix + iw * 0.3, iy + 12);
    setColor(cr, hex(0xFFFFFF, 0.45));
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Sill.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x - 14, y + h - 8, w + 28, 18, 8); }, pal::WOOD,
        BodyStyle{.gloss = false});
    // Curtains on a rod.
    curtain(cr, x - 26, y - 6, w * 0.3, h * 0.95, true);
    // Mirrors the left curtain, each hanging 26 units past the frame. For w = 220 the left one
    // covers x - 26 to x + 40 and the right one x + 180 to x + 246, which leaves the middle of the
    // view open.
    curtain(cr, x + w - w * 0.3 + 26, y - 6, w * 0.3, h * 0.95, false);
    // The rod spans y - 14 to y - 2 and the curtains start at y - 6, so drawing it after them
    // hides their top edges.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x - 40, y - 14, w + 80, 12, 6); }, pal::WOOD,
        BodyStyle{.gloss = false});
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, x - 40, y - 8, 9, 0, 2 * PI); }, pal::SUNNY,
        BodyStyle{.outline = 3});
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, x + w + 40, y - 8, 9, 0, 2 * PI); }, pal::SUNNY,
        BodyStyle{.outline = 3});
}

// Here y is the top surface of the board, so a jar stands on the shelf when its bottom equals y.
void shelf(cairo_t* cr, double x, double y, double w) {
    groundShadow(cr, x + w / 2 + 4, y + 20, w / 2, 6, 0.14);
    // The brackets are 12 wide, so the offsets 16 and 28 leave the same 16-unit margin at both
    // ends. They are drawn first and start at y + 10, so the 13-thick board covers their tops.
    for (double bx : {x + 16, x + w - 28}) {
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, bx, y + 10);
                cairo_line_to(c, bx + 12, y + 10);
                cairo_line_to(c, bx + 12, y + 34);
                cairo_close_path(c);
            },
            pal::GRAIN, BodyStyle{.outline = 2.5, .gloss = false});
    }
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x, y, w, 13, 5); }, pal::WOOD, BodyStyle{.gloss = false});
}

void jar(cairo_t* cr, double cx, double bottom, double w, double h, unsigned lid, unsigned content) {
    // The jar is placed by the centre of its base, and the top is derived from that.
    double x = cx - w / 2, y = bottom - h;
    groundShadow(cr, cx + 2, bottom, w * 0.5, 4, 0.15);
    // The glass starts 16% down and the lid is 20% tall, so the lid overlaps the glass and leaves
    // no gap at the neck.
    PathFn glass = [=](cairo_t* c) { roundedRect(c, x, y + h * 0.16, w, h * 0.84, w * 0.26); };
    // Content, then the glass over it.
    cairo_save(cr);
    cairo_new_path(cr);
    glass(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The rectangle runs past the bottom on purpose; the clip gives the content the rounded base
    // of the jar.
    cairo_rectangle(cr, x, y + h * 0.38, w, h);
    setColor(cr, content);
    cairo_fill(cr);
    // The seed is the low byte of the content colour, so the same content gets the same grain
    // pattern in each drawing.
    crumbTexture(cr, x, y + h * 0.38, w, h * 0.62, hex(content), 0.6, unsigned(content & 0xFF));
    cairo_restore(cr);
    cairo_new_path(cr);
    glass(cr);
    // The faint tint goes over both the content and the empty top, which puts the content behind
    // glass.
    setColor(cr, hex(0xE8F6FF, 0.35));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.22, y + h * 0.3);
    cairo_line_to(cr, x + w * 0.22, bottom - h * 0.18);
    setColor(cr, hex(0xFFFFFF, 0.7));
    cairo_set_line_width(cr, std::max(2.0, w * 0.09));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    outlinePath(cr, glass, hex(0x9FC4D8), 3, -20);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x - 2, y, w + 4, h * 0.2, 5); }, lid, BodyStyle{.outline = 3});
    // Label.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x + w * 0.18, y + h * 0.5, w * 0.64, h * 0.24, 4); }, pal::CREAM,
        BodyStyle{.outline = 2, .gloss = false});
    cairo_new_path(cr);
    // The heart takes the lid colour, so label and lid match without another parameter.
    heartPath(cr, cx, y + h * 0.62, h * 0.12);
    setColor(cr, lid);
    cairo_fill(cr);
}

// The bowl is centred on the lower end of the handle, so its bottom is at 0.92 * len. For len = 80
// the handle is 57.6 long, the bowl radius is 16 and the lowest point is 73.6 below top.
void ladle(cairo_t* cr, double cx, double top, double len) {
    BodyStyle st;
    st.hasOutlineColor = true;
    st.outlineColor = hex(pal::METAL_DARK);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 4, top, 8, len * 0.72, 4); }, pal::METAL, st);
    body(
        cr,
        [=](cairo_t* c) {
            cairo_new_sub_path(c);
            // With y pointing down, 0 to PI is the lower half of the circle, and closing the path
            // makes the flat rim of the bowl.
            cairo_arc(c, cx, top + len * 0.72, len * 0.2, 0, PI);
            cairo_close_path(c);
        },
        pal::METAL, st);
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, cx, top + 4, 6, 0, 2 * PI); }, pal::CORAL,
        BodyStyle{.outline = 2.5});
}

// Only the lengths follow len; the widths are fixed. The head starts at 58% while the handle ends
// at 60%, so the two overlap instead of leaving a seam.
void spatula(cairo_t* cr, double cx, double top, double len) {
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 5, top, 10, len * 0.6, 5); }, pal::GRAIN,
        BodyStyle{.gloss = false});
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 15, top + len * 0.58, 30, len * 0.42, 9); }, pal::MINT);
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + i * 7, top + len * 0.66);
        cairo_line_to(cr, cx + i * 7, top + len * 0.9);
        setColor(cr, shade(pal::MINT, -30));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void whisk(cairo_t* cr, double cx, double top, double len) {
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 5, top, 10, len * 0.4, 5); }, pal::SKY,
        BodyStyle{.gloss = false});
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        // Signed spread of each wire: the middle one gets 0 and runs straight, the others bow out
        // in pairs. A curve with both control points at the same offset reaches three quarters of
        // it, so for len = 62 the outer wires bulge about 12.3 units.
        double sp = i * len * 0.06;
        cairo_move_to(cr, cx, top + len * 0.38);
        cairo_curve_to(cr, cx + sp * 2.2, top + len * 0.6, cx + sp * 2.2, top + len * 0.98, cx, top + len);
        setColor(cr, pal::METAL_DARK);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void potPicture(cairo_t* cr, double x, double y, double w, double h) {
    double cx = x + w / 2;
    // The handles follow the shadow and come before the body, which hides their inner ends. For w
    // = 200 the left handle covers 2 to 34 and the body starts at 24.
    groundShadow(cr, cx + 4, y + h - 10, w * 0.42, 12);
    BodyStyle metal;
    metal.hasOutlineColor = true;
    metal.outlineColor = hex(pal::METAL_DARK);
    // Handles.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x + 2, y + h * 0.3, w * 0.16, h * 0.12, h * 0.06); }, 0x5A5F66,
        BodyStyle{.gloss = false});
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x + w * 0.82 - 2, y + h * 0.3, w * 0.16, h * 0.12, h * 0.06); },
        0x5A5F66, BodyStyle{.gloss = false});
    // Body.
    PathFn pot = [=](cairo_t* c) {
        // The walls are 0.76 * w apart at the top, while the rim ellipse drawn there is 0.8 * w
        // wide, so the rim overhangs slightly on both sides.
        cairo_move_to(c, x + w * 0.12, y + h * 0.22);
        cairo_line_to(c, x + w * 0.88, y + h * 0.22);
        cairo_curve_to(c, x + w * 0.88, y + h * 0.8, x + w * 0.86, y + h * 0.95, cx, y + h * 0.95);
        cairo_curve_to(c, x + w * 0.14, y + h * 0.95, x + w * 0.12, y + h * 0.8, x + w * 0.12, y + h * 0.22);
        cairo_close_path(c);
    };
    body(cr, pot, pal::METAL, metal);
    // Rim seen from above.
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, y + h * 0.22, w * 0.4, h * 0.1); }, pal::METAL, metal);
    cairo_new_path(cr);
    // Smaller than the rim ellipse and slightly lower, which leaves a metal ring around the dark
    // opening.
    ellipsePath(cr, cx, y + h * 0.23, w * 0.35, h * 0.07);
    setColor(cr, 0x4A5058);
    cairo_fill(cr);
    // Shine stripes.
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.22, y + h * 0.38);
    cairo_curve_to(cr, x + w * 0.21, y + h * 0.6, x + w * 0.24, y + h * 0.75, x + w * 0.3, y + h * 0.84);
    setColor(cr, hex(0xFFFFFF, 0.7));
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // A coral band.
    cairo_save(cr);
    // Clipping to the pot outline lets a plain rectangle follow the curved sides. The clip also
    // uses up the path, so the fill covers just the band, and it hides the part of the shine that
    // it crosses.
    cairo_new_path(cr);
    pot(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y + h * 0.5, w, h * 0.07);
    setColor(cr, pal::CORAL);
    cairo_fill(cr);
    cairo_restore(cr);
}

void knifePicture(cairo_t* cr, double x, double y, double w, double h) {
    // Handle on the left, rounded blade to the right.
    double hw = w * 0.36;
    BodyStyle metal;
    metal.hasOutlineColor = true;
    metal.outlineColor = hex(pal::METAL_DARK);
    PathFn blade = [=](cairo_t* c) {
        // The blade starts 6 units before hw while the handle ends 4 units after it. The handle is
        // drawn later and covers this 10-unit overlap.
        cairo_move_to(c, x + hw - 6, y + h * 0.18);
        cairo_line_to(c, x + w * 0.8, y + h * 0.18);
        cairo_curve_to(c, x + w - 4, y + h * 0.18, x + w - 4, y + h * 0.45, x + w - 12, y + h * 0.62);
        cairo_curve_to(c, x + w * 0.8, y + h * 0.92, x + w * 0.6, y + h * 0.86, x + hw - 6, y + h * 0.86);
        cairo_close_path(c);
    };
    body(cr, blade, pal::METAL, metal);
    cairo_new_path(cr);
    cairo_move_to(cr, x + hw + 4, y + h * 0.76);
    cairo_line_to(cr, x + w * 0.78, y + h * 0.74);
    setColor(cr, hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x + 4, y + h * 0.22, hw, h * 0.56, h * 0.26); }, pal::CORAL);
    for (double rx : {x + hw * 0.35, x + hw * 0.7})
        body(
            cr, [=](cairo_t* c) { cairo_arc(c, rx, y + h * 0.5, 4, 0, 2 * PI); }, pal::METAL,
            BodyStyle{.outline = 2});
}

void drawWall(cairo_t* cr, int w, int h, WallLayout layout) {
    // Cream upper wall with soft vertical stripes.
    setColor(cr, pal::WALL);
    cairo_paint(cr);
    // The stripes run the full height; the tiles painted afterwards cover their lower part, so the
    // order matters.
    for (int x = 0; x < w; x += 40) {
        cairo_rectangle(cr, x, 0, 18, h);
        setColor(cr, hex(0xFFEBD0, 0.6));
        cairo_fill(cr);
    }
    // A smaller y means a higher tile edge, so the kitchen layout gets 38 units more tiling than
    // the other case.
    double tileTop = layout == WallLayout::Kitchen ? 262 : 300;
    tiles(cr, 0, tileTop, w, h - tileTop, 40, hex(0xFFF8EE), hex(pal::TILE));
    // Trim rail above the tiles.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, -10, tileTop - 8, w + 20, 14, 7); }, pal::MINT,
        BodyStyle{.gloss = false});
    if (layout == WallLayout::Kitchen) {
        // The window has a fixed x with its centre at 130 + 110 = 240, while the right-hand shelf
        // and rail are measured from w. The scene is therefore symmetric at w = 480.
        window(cr, 130, 26, 220, 170);
        shelf(cr, 6, 150, 104);
        // The bottom of each jar is 150, the same as the shelf's y; move them together. The left
        // jars take up 14 to 46, 51 to 77 and 81 to 103, without touching.
        jar(cr, 30, 150, 32, 44, pal::CORAL, 0xFFFDF6);
        jar(cr, 64, 150, 26, 36, pal::SKY, 0xF1C266);
        jar(cr, 92, 150, 22, 30, pal::MINT, 0xE8463A);
        shelf(cr, w - 110, 150, 104);
        jar(cr, w - 84, 150, 30, 40, pal::SUNNY, 0x8ED14E);
        jar(cr, w - 50, 150, 32, 46, pal::CORAL, 0xF39A2B);
        jar(cr, w - 22, 150, 20, 28, pal::SKY, 0x7A3E1D);
        // Hanging rails with utensils on each side.
        body(
            cr, [](cairo_t* c) { roundedRect(c, 12, 196, 100, 8, 4); }, pal::METAL,
            BodyStyle{.outline = 2.5, .gloss = false});
        // The tools start at y = 200, the middle of the rail, and are drawn over it so that they
        // seem to hang from it. The ladle reaches 273.6, past the tile edge at 262, so tiles and
        // trim have to be painted earlier.
        ladle(cr, 34, 200, 80);
        spatula(cr, 62, 200, 70);
        whisk(cr, 90, 200, 62);
        body(
            cr, [=](cairo_t* c) { roundedRect(c, w - 112.0, 196, 100, 8, 4); }, pal::METAL,
            BodyStyle{.outline = 2.5, .gloss = false});
        // These positions mirror 34, 62 and 90 on the left rail, but the tools come in a different
        // order.
        whisk(cr, w - 90, 200, 62);
        ladle(cr, w - 62, 200, 80);
        spatula(cr, w - 34, 200, 70);
    }
}

}  // namespace art
