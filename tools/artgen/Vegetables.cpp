// Vegetables, eggs and small ingredients in the house style (declared in Food.h).
#include <cmath>
#include <vector>

#include "tools/artgen/Food.h"

namespace art {

// Lays a flat green blob first, then scatters short curved strokes over it. The strokes draw from
// seed + 1, so their random sequence starts from a different seed than the outline's, and one seed
// still fixes the whole pile.
void cabbagePile(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed) {
    BodyStyle st;
    st.gloss = false;
    body(
        cr, [=](cairo_t* c) { blobPath(c, cx, cy, rx, ry, 0.1, 9, seed); }, 0xB9E07A, st);
    Rand rnd(seed + 1);
    const unsigned cols[] = {0xE9F7C8, 0x9ED35A, 0xD3EDA0, 0x7CC242, 0xF6FBE6};
    // The number of strands follows the area, so small and large piles look equally dense: rx 60
    // and ry 33 give 1980 / 22 = 90. The cast drops the fraction, and a product below 22 gives no
    // strands at all.
    int count = int(rx * ry / 22);
    cairo_save(cr);
    cairo_new_path(cr);
    // The clip repeats the base blob's wobble, point count and seed with radii 4% larger, so
    // strands may cover the outline a little but can't stick out past the pile.
    blobPath(cr, cx, cy, rx * 1.04, ry * 1.04, 0.1, 9, seed);
    cairo_clip(cr);
    for (int i = 0; i < count; ++i) {
        // The square root spreads the strands evenly over the area. With a plain uniform distance
        // they would crowd the centre; with the root, only a quarter of them fall within half the
        // radius.
        double a = rnd.range(0, 2 * PI), d = std::sqrt(rnd.uniform());
        double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
        double len = rnd.range(10, 24), ang = rnd.range(-0.9, 0.9);
        cairo_new_path(cr);
        cairo_move_to(cr, x - len / 2 * std::cos(ang), y - len / 2 * std::sin(ang));
        // The ends turn with ang but the control points stay at fixed offsets from the middle, one
        // 4 above and one 4 below, which bends each strand into a slight S.
        cairo_curve_to(cr, x - len / 6, y - 4, x + len / 6, y + 4, x + len / 2 * std::cos(ang),
                       y + len / 2 * std::sin(ang));
        setColor(cr, cols[rnd.next() % 5]);
        cairo_set_line_width(cr, rnd.range(2, 3.4));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Lifts the clip, which would otherwise cut off whatever the caller draws next.
    cairo_restore(cr);
}

// The halved fruit is a cut face with paler flesh and three seeds, and returns early; the whole
// fruit gets a green star at its top instead. The star is painted last so that it overlaps the
// fruit's upper edge.
void miniTomato(cairo_t* cr, double cx, double cy, double r, bool halved) {
    if (halved) {
        body(
            cr, [=](cairo_t* c) { ellipsePath(c, cx, cy, r, r * 0.92); }, pal::RED);
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, r * 0.72, r * 0.66);
        setColor(cr, 0xFF8A6E);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {
            // Gives 90, 210 and 330 degrees. As y grows downwards in cairo, the first seed lies
            // straight below the centre and the other two at the upper left and right.
            double a = deg(90 + i * 120);
            cairo_new_path(cr);
            ellipsePath(cr, cx + std::cos(a) * r * 0.38, cy + std::sin(a) * r * 0.34, r * 0.2, r * 0.15);
            setColor(cr, 0xFFE08A);
            cairo_fill(cr);
        }
        return;
    }
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy, r, r * 0.94); }, pal::RED);
    BodyStyle leaf;
    leaf.gloss = false;
    leaf.outline = 2;
    body(
        cr, [=](cairo_t* c) { starPath(c, cx, cy - r * 0.8, r * 0.55, r * 0.2, 5); }, pal::GREEN, leaf);
}

// Paints from the outside in: skin, flesh, core, seeds, then the highlight. Each layer covers the
// middle of the one before, so the order can't be changed.
void cucumberSlice(cairo_t* cr, double cx, double cy, double r) {
    BodyStyle st;
    st.gloss = false;
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy, r, r * 0.9); }, 0x4E9A2C, st);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r * 0.8, r * 0.72);
    setColor(cr, 0xD9F2A8);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r * 0.45, r * 0.4);
    setColor(cr, 0xC2E58A);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        // The six seeds sit at 30, 90, 150 degrees and so on. Their far ends reach 0.3 + 0.09 =
        // 0.39 of r sideways, which keeps them inside the core's 0.45.
        double a = deg(i * 60 + 30);
        cairo_new_path(cr);
        ellipsePath(cr, cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.27, r * 0.09, r * 0.06);
        setColor(cr, 0xF4FBE0);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    ellipsePath(cr, cx - r * 0.3, cy - r * 0.35, r * 0.25, r * 0.1);
    setColor(cr, hex(0xFFFFFF, 0.6));
    cairo_fill(cr);
}

// Draws around the origin after moving and turning the context, so the skin strip stays on the
// cube's own top edge at any angle. rot is in degrees.
void cucumberCube(cairo_t* cr, double cx, double cy, double s, double rot) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rot));
    BodyStyle st;
    st.outline = 2.5;
    st.gloss = false;
    body(
        cr, [=](cairo_t* c) { roundedRect(c, -s / 2, -s / 2, s, s, s * 0.25); }, 0xCDEB95, st);
    cairo_new_path(cr);
    // The corner radius is half the strip's height, which makes its ends fully round.
    roundedRect(cr, -s / 2, -s / 2, s, s * 0.28, s * 0.14);
    setColor(cr, 0x4E9A2C);
    cairo_fill(cr);
    cairo_restore(cr);
}

// golden weighs the raw potato colour against a fried gold; friesPile passes 0.6 to 0.95. The band
// grows with thick, so thin and thick sticks are shaded in proportion.
void potatoStick(cairo_t* cr, double cx, double cy, double len, double thick, double rotDeg, double golden) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    Rgb c = mix(hex(pal::POTATO), hex(0xF2B340), golden);
    BodyStyle st;
    st.outline = 2.8;
    st.band = thick * 0.2;
    st.gloss = false;
    body(
        cr, [=](cairo_t* k) { roundedRect(k, -len / 2, -thick / 2, len, thick, thick * 0.3); }, c, st);
    cairo_restore(cr);
}

// Later sticks cover earlier ones. w and h guide the spread but don't bound it: with w = 100 a
// centre may lie 30 off cx and a level stick reach 35 further, so leave a margin around the pile.
void friesPile(cairo_t* cr, double cx, double cy, double w, double h, int count, unsigned seed) {
    Rand rnd(seed);
    for (int i = 0; i < count; ++i) {
        double x = cx + rnd.range(-w * 0.3, w * 0.3), y = cy + rnd.range(-h * 0.25, h * 0.25);
        potatoStick(cr, x, y, rnd.range(w * 0.45, w * 0.7), rnd.range(h * 0.16, h * 0.22), rnd.range(-40, 40),
                    rnd.range(0.6, 0.95));
    }
}

void herbSprig(cairo_t* cr, double cx, double cy, double size, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, size * 0.5);
    cairo_curve_to(cr, 0, size * 0.2, -size * 0.05, 0, 0, -size * 0.2);
    setColor(cr, 0x4E9A2C);
    // Keeps the stem visible on small sprigs: at size 20 the 6% would be 1.2, so 1.5 is used. The
    // minimum applies below size 25.
    cairo_set_line_width(cr, std::max(1.5, size * 0.06));
    cairo_stroke(cr);
    // Leaf centres as fractions of size, with negative y towards the tip. The last one is drawn
    // over the middle, where the others meet. The loop below has the count 6 written out, so
    // change both together.
    const double pts[][2] = {{0, -0.28},    {-0.2, -0.12}, {0.2, -0.12},
                             {-0.14, 0.08}, {0.16, 0.06},  {0, -0.05}};
    for (int i = 0; i < 6; ++i) {
        double r = size * 0.16;
        BodyStyle st;
        st.outline = 2;
        st.gloss = false;
        body(
            cr,
            [=](cairo_t* c) {
                // The blob seeds depend only on i, so all sprigs share the same leaf shapes and
                // differ just in size and angle.
                blobPath(c, pts[i][0] * size, pts[i][1] * size, r, r, 0.25, 6, unsigned(i + 3));
            },
            i % 2 ? 0x5DB336 : pal::GREEN, st);
    }
    cairo_restore(cr);
}

void lettuceLeaf(cairo_t* cr, double cx, double cy, double size, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    std::vector<double> pts;
    const int n = 22;
    // Even points are pulled in by 10% and odd ones pushed out by 10%, which makes eleven frills.
    // For size 100, point 0 lies at x = 45 and point 11 at x = -55. n must stay even, or two
    // inward points would meet where the ring closes.
    for (int i = 0; i < n; ++i) {
        double t = i * 2 * PI / n;
        double k = 1 + 0.1 * ((i % 2) ? 1 : -1);
        pts.push_back(std::cos(t) * size * 0.5 * k);
        pts.push_back(std::sin(t) * size * 0.32 * k);
    }
    // pts holds x, y pairs and n counts points, so 22 stands for 44 doubles.
    body(
        cr, [&](cairo_t* c) { smoothClosed(c, pts.data(), n); }, 0x8ED14E);
    cairo_new_path(cr);
    cairo_move_to(cr, -size * 0.42, 0);
    cairo_curve_to(cr, -size * 0.1, -size * 0.04, size * 0.1, size * 0.03, size * 0.4, 0);
    setColor(cr, 0xD8F0A8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void carrotPiece(cairo_t* cr, double cx, double cy, double s, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    // Half-moon slice.
    PathFn p = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        // Sweeping from 180 to 360 degrees passes over the top, and closing the path adds the flat
        // base. The centre is lowered by 0.15 s, so the slice spans -0.35 s to 0.15 s around the
        // origin. The lighter arc below shares this centre to stay parallel to the edge.
        cairo_arc(c, 0, s * 0.15, s * 0.5, deg(180), deg(360));
        cairo_close_path(c);
    };
    BodyStyle st;
    st.outline = 2.8;
    body(cr, p, pal::ORANGE, st);
    cairo_new_path(cr);
    cairo_arc(cr, 0, s * 0.15, s * 0.26, deg(180), deg(360));
    setColor(cr, 0xFFBE6A);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void onionPiece(cairo_t* cr, double cx, double cy, double s, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    PathFn p = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 0, s * 0.35, s * 0.55, deg(215), deg(325));
        // The inner edge has to run backwards. A plain cairo_arc from 325 to 215 would add a full
        // turn to the end angle and sweep 250 degrees the long way round.
        cairo_arc_negative(c, 0, s * 0.35, s * 0.3, deg(325), deg(215));
        cairo_close_path(c);
    };
    BodyStyle st;
    st.outline = 2.6;
    st.gloss = false;
    body(cr, p, pal::ONION, st);
    cairo_new_path(cr);
    // Runs about midway between the radii 0.3 and 0.55 and stops 7 degrees short at both ends, so
    // the layer line stays within the piece.
    cairo_arc(cr, 0, s * 0.35, s * 0.43, deg(222), deg(318));
    setColor(cr, 0xF2D98A);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void potatoChunk(cairo_t* cr, double cx, double cy, double s, double rotDeg, unsigned seed) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    BodyStyle st;
    st.outline = 2.8;
    body(
        cr, [=](cairo_t* c) { blobPath(c, 0, 0, s * 0.5, s * 0.44, 0.12, 5, seed); }, pal::POTATO, st);
    cairo_new_path(cr);
    // The patch of skin is an arc centred near the left edge and bulging inwards, as far as x =
    // -0.26 s.
    cairo_arc(cr, -s * 0.48, -s * 0.05, s * 0.22, deg(-60), deg(60));
    setColor(cr, pal::POTATO_SKIN);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void mushroom(cairo_t* cr, double cx, double cy, double s, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    BodyStyle st;
    st.outline = 2.6;
    st.gloss = false;
    body(
        cr, [=](cairo_t* c) { roundedRect(c, -s * 0.14, -s * 0.05, s * 0.28, s * 0.5, s * 0.1); }, 0xF6E9D2,
        st);
    // The cap comes after the stem and hides its top 0.1 s, so no gap shows between them. It takes
    // body's default style, not the stem's st.
    body(
        cr,
        [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, 0, s * 0.05, s * 0.45, deg(180), deg(360));
            cairo_close_path(c);
        },
        0xC7946A);
    cairo_restore(cr);
}

void butterPat(cairo_t* cr, double cx, double cy, double s) {
    groundShadow(cr, cx + 2, cy + s * 0.32, s * 0.6, s * 0.16);
    // Block in a light perspective: top face and front face.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - s * 0.5, cy - s * 0.1, s, s * 0.42, s * 0.1); }, 0xF7D66A);
    // The top face reaches down to cy - 0.06 s while the front face starts at cy - 0.1 s. Painting
    // it second covers that overlap and leaves one clean edge.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - s * 0.5, cy - s * 0.42, s, s * 0.36, s * 0.12); },
        0xFFEA9A);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.3);
    setColor(cr, hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void rouxBlock(cairo_t* cr, double cx, double cy, double s, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    body(
        cr, [=](cairo_t* c) { roundedRect(c, -s / 2, -s * 0.35, s, s * 0.7, s * 0.14); }, 0xB0662A);
    // Grooves at one and two thirds of the width: for s = 60 they fall at x = -10 and 10. With the
    // level line below they split the block into six pieces.
    for (int i = 1; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -s / 2 + i * s / 3, -s * 0.3);
        cairo_line_to(cr, -s / 2 + i * s / 3, s * 0.3);
        setColor(cr, 0x8A4A1C);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -s / 2 + 3, 0);
    cairo_line_to(cr, s / 2 - 3, 0);
    setColor(cr, 0x8A4A1C);
    // Uses the line width set in the loop above.
    cairo_stroke(cr);
    cairo_restore(cr);
}

// yolk changes only the colour, so white and yolk cubes have the same shape and can be mixed
// freely.
void eggWhiteCube(cairo_t* cr, double cx, double cy, double s, double rotDeg, bool yolk) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    BodyStyle st;
    st.outline = 2.4;
    st.gloss = false;
    body(
        cr, [=](cairo_t* c) { roundedRect(c, -s / 2, -s / 2, s, s, s * 0.3); }, yolk ? pal::YOLK : pal::SHELL,
        st);
    cairo_restore(cr);
}

void wholeEgg(cairo_t* cr, double cx, double cy, double r, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    body(
        cr,
        [=](cairo_t* c) {
            // Six x, y pairs starting at the top. The widest pair lies below the centre at 0.35 r
            // and the top reaches 1.25 r against 1.0 r at the bottom, which gives the narrow upper
            // end.
            const double pts[] = {0, -r * 1.25, r * 0.8,   -r * 0.55, r * 0.95, r * 0.35,
                                  0, r * 1.0,   -r * 0.95, r * 0.35,  -r * 0.8, -r * 0.55};
            smoothClosed(c, pts, 6);
        },
        0xFFF6E6);
    cairo_restore(cr);
}

void crackedEgg(cairo_t* cr, double cx, double cy, double r) {
    // Half a shell holding its yolk.
    PathFn shell = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - r, cy);
        // Nine points, r / 4 apart, run from the left end to the right; odd ones rise by 0.18 r as
        // teeth. The count of steps is even, so both ends sit at cy, where the curve of the shell
        // joins them.
        for (int i = 0; i <= 8; ++i) cairo_line_to(c, cx - r + i * r / 4, cy + ((i % 2) ? -r * 0.18 : 0));
        cairo_curve_to(c, cx + r, cy + r * 0.9, cx - r, cy + r * 0.9, cx - r, cy);
        cairo_close_path(c);
    };
    // The yolk goes first so that the shell covers its lower part. Its top, at cy - 0.35 r, still
    // shows above the teeth.
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy - r * 0.05, r * 0.78, r * 0.3);
    setColor(cr, pal::YOLK);
    cairo_fill(cr);
    body(cr, shell, 0xFFF6E6);
}

}  // namespace art
