// Cutlets, plates, vegetables, mounds and sauces in the house style (see Food.h).
#include "tools/artgen/Food.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

// The outline of a cutlet: an oval with gentle lumps, plus fine crumb bumps when coated.
void cutletPath(cairo_t* cr, double cx, double cy, const CutletShape& s, double bumps) {
    // Rebuilding the generator from the shape's seed on each call makes the outline repeatable.
    // cutlet() asks for this path several times, for side, face, shading and outline, and those
    // passes line up only because the same numbers come out in the same order.
    Rand rnd(s.seed);
    double p1 = rnd.range(0, 6.28), p2 = rnd.range(0, 6.28), p3 = rnd.range(0, 6.28);
    // Amplitudes are fractions of the radius: at lumpiness 1 the three waves add up to at most
    // 0.05 + 0.04 + 0.02 = 0.11, so the lumps stay within 11% of the plain oval.
    double a1 = 0.05 * s.lumpiness, a2 = 0.04 * s.lumpiness;
    const int n = 96;
    std::vector<double> pts;
    for (int i = 0; i < n; ++i) {
        double t = i * 2 * PI / n;
        double k = 1 + a1 * std::sin(2 * t + p1) + a2 * std::sin(3 * t + p2) +
                   0.02 * s.lumpiness * std::sin(5 * t + p3);
        // Even points step outward and odd ones inward by a smaller amount, which makes the
        // crumbly edge. Keep n even, or two outward points would meet where the outline closes. A
        // random number is drawn even when bumps is 0.
        k += bumps * (i % 2 == 0 ? 1 : -0.6) * (0.6 + 0.4 * rnd.uniform());
        // A pear-ish cutlet: the left end slightly narrower.
        double rx = s.rx, ry = s.ry * (1 - 0.08 * s.lumpiness * std::cos(t));
        pts.push_back(cx + rx * k * std::cos(t));
        pts.push_back(cy + ry * k * std::sin(t));
    }
    // The points are interleaved x, y pairs and the count is in points, so 96 is passed for 192
    // doubles.
    smoothClosed(cr, pts.data(), n);
}

// Colours of the top face and of the visible side, and the height of the edge bumps as a fraction
// of the radius; 0 keeps the edge smooth.
struct CoatLook {
    Rgb face, side;
    double bumps;
};

// Maps a coat to its colours and edge roughness. The switch has no default, so compilers can warn
// when a new Coat value is not handled here.
CoatLook coatLook(Coat c) {
    switch (c) {
        case Coat::Raw:
            return {hex(pal::MEAT), shade(pal::MEAT, -18), 0};
        case Coat::Floured:
            return {hex(0xF9E4DC), hex(0xEDC9BE), 0.006};
        case Coat::Egged:
            return {hex(0xF9C46E), hex(0xE7A452), 0};
        case Coat::Crumbed:
            return {hex(0xF4D28A), hex(0xE0B56A), 0.018};
        case Coat::Fried:
            return {hex(pal::CUTLET), hex(pal::CUTLET_DARK), 0.02};
    }
    // Reached only by a value outside the enumerators; it gives a smooth, plain meat colour.
    return {hex(pal::MEAT), hex(pal::MEAT), 0};
}

}  // namespace

// Recipe 0 and 1 have their own shapes and any other number, negative ones included, gets the long
// one. The seeds are fixed, so a recipe keeps the same lumps through its coats and only the fine
// edge bumps change.
CutletShape cutletShape(int recipe) {
    CutletShape s;
    if (recipe == 0) {
        s.rx = 88, s.ry = 50, s.thick = 8, s.lumpiness = 1.0, s.seed = 3;
    } else if (recipe == 1) {
        s.rx = 80, s.ry = 48, s.thick = 13, s.lumpiness = 0.3, s.seed = 7;  // thick oval
    } else {
        s.rx = 94, s.ry = 36, s.thick = 9, s.lumpiness = 0.7, s.seed = 11;  // long
    }
    return s;
}

void cutletPiece(cairo_t* cr, int w, int h, int recipe, Coat coat) {
    CutletShape s = cutletShape(recipe);
    // The face is raised by half the thickness so that face and side together are centred, then by
    // 4 more. With thick = 13 the face centre is at h/2 - 10.5 and the side centre at h/2 + 2.5.
    // The shape is not scaled to w and h, so the picture must be large enough for it.
    cutlet(cr, w / 2.0, h / 2.0 - s.thick / 2 - 4, s, coat);
    if (coat == Coat::Fried) {
        sparkle(cr, w * 0.22, h * 0.22, 9, hex(0xFFFFFF, 0.9));
        sparkle(cr, w * 0.8, h * 0.3, 6, hex(0xFFFFFF, 0.8));
    }
}

void crumbTexture(cairo_t* cr, double x, double y, double w, double h, Rgb base, double density,
                  unsigned seed) {
    // Scatters small blobs with centres anywhere in the box. Their edges can cross the box, so the
    // caller sets a clip to keep them on the food.
    Rand rnd(seed * 7 + 3);
    // Density is crumbs per 100 square units: a box of 193.6 x 110 at density 1.6 gets 340 crumbs.
    // An empty box gets none.
    int count = int(w * h / 100.0 * density);
    for (int i = 0; i < count; ++i) {
        double px = x + rnd.range(0, w), py = y + rnd.range(0, h);
        double r = rnd.range(1.4, 3.8);
        double kind = rnd.uniform();
        // About 45% of the crumbs are lighter than the base, 40% darker and the remaining 15% pale
        // cream, which keeps the texture readable on both light and dark coats.
        Rgb c = kind < 0.45 ? shade(base, rnd.range(12, 28))
                            : (kind < 0.85 ? shade(base, -rnd.range(10, 24)) : hex(0xFFF3C8));
        c.a = rnd.range(0.55, 0.95);
        cairo_new_path(cr);
        blobPath(cr, px, py, r, r * rnd.range(0.6, 1.0), 0.3, 5, unsigned(i + seed * 31));
        setColor(cr, c);
        cairo_fill(cr);
    }
}

void cutlet(cairo_t* cr, double cx, double cy, const CutletShape& s, Coat coat, bool shadow) {
    CoatLook look = coatLook(coat);
    if (shadow) groundShadow(cr, cx + 4, cy + s.ry * 0.55 + s.thick, s.rx * 1.02, s.ry * 0.55);
    // Both outlines use the same seed and bumps, so the side is an exact copy of the face moved
    // down by the thickness. Once the face is painted over it, just the lower edge shows.
    PathFn top = [=](cairo_t* c) { cutletPath(c, cx, cy, s, look.bumps); };
    PathFn side = [=](cairo_t* c) { cutletPath(c, cx, cy + s.thick, s, look.bumps); };
    // Side (thickness) first, then the top face.
    BodyStyle sideSt;
    sideSt.gloss = false;
    sideSt.highlight = 0;
    body(cr, side, look.side, sideSt);
    // Everything up to the matching restore is clipped to the face, so the coat details can be
    // scattered over a plain box. The fill keeps the path because the clip still needs it.
    cairo_save(cr);
    cairo_new_path(cr);
    top(cr);
    setColor(cr, look.face);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The box reaches 10% past the oval on each side, so that the texture also covers lumps that
    // bulge outward.
    double x0 = cx - s.rx * 1.1, y0 = cy - s.ry * 1.1, w = s.rx * 2.2, h = s.ry * 2.2;
    switch (coat) {
        case Coat::Raw: {
            // A fat edge along the top and fine muscle lines.
            cairo_new_path(cr);
            // With the even-odd rule, the box plus a lowered cutlet outline fills what lies in the
            // box but outside that outline. Inside the face clip this leaves a crescent along the
            // top edge, 0.22 * ry deep in the middle: 11 units for ry = 50.
            cutletPath(cr, cx, cy + s.ry * 0.22, s, 0);
            cairo_rectangle(cr, x0, y0, w, h);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            setColor(cr, pal::FAT);
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            // The offset seed keeps the line positions from replaying the numbers that shaped the
            // outline.
            Rand rnd(s.seed + 5);
            for (int i = 0; i < 5; ++i) {
                double yy = cy - s.ry * 0.3 + i * s.ry * 0.22;
                cairo_new_path(cr);
                cairo_move_to(cr, cx - s.rx * 0.6 + rnd.range(-8, 8), yy);
                cairo_curve_to(cr, cx - s.rx * 0.2, yy - 5, cx + s.rx * 0.2, yy + 5, cx + s.rx * 0.55, yy);
                setColor(cr, hex(0xE58D86, 0.5));
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            break;
        }
        case Coat::Floured: {
            Rand rnd(s.seed + 9);
            // One flour dot per 60 square units of the box; those that land outside the face are
            // clipped away.
            for (int i = 0; i < int(w * h / 60); ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, x0 + rnd.range(0, w), y0 + rnd.range(0, h), rnd.range(0.8, 2.4), 0, 2 * PI);
                setColor(cr, hex(0xFFFFFF, rnd.range(0.5, 0.95)));
                cairo_fill(cr);
            }
            // Pink meat peeking through in soft patches.
            for (int i = 0; i < 6; ++i) {
                cairo_new_path(cr);
                blobPath(cr, cx + rnd.range(-s.rx * 0.6, s.rx * 0.6), cy + rnd.range(-s.ry * 0.5, s.ry * 0.5),
                         rnd.range(8, 16), rnd.range(4, 8), 0.3, 7, s.seed + unsigned(i));
                setColor(cr, hex(pal::MEAT, 0.25));
                cairo_fill(cr);
            }
            break;
        }
        case Coat::Egged: {
            // Glossy wet egg: streaks of light and a few yolk-deep pools.
            Rand rnd(s.seed + 11);
            for (int i = 0; i < 5; ++i) {
                cairo_new_path(cr);
                blobPath(cr, cx + rnd.range(-s.rx * 0.7, s.rx * 0.7), cy + rnd.range(-s.ry * 0.6, s.ry * 0.6),
                         rnd.range(10, 22), rnd.range(5, 10), 0.3, 7, s.seed + 40 + unsigned(i));
                setColor(cr, hex(0xF0A540, 0.35));
                cairo_fill(cr);
            }
            for (int i = 0; i < 4; ++i) {
                // The streaks start at -0.55, -0.22, 0.11 and 0.44 of rx, so they spread over the
                // face from left to right with a little random height.
                double gx = cx - s.rx * 0.55 + i * s.rx * 0.33, gy = cy - s.ry * 0.35 + rnd.range(-6, 6);
                cairo_new_path(cr);
                cairo_move_to(cr, gx, gy);
                cairo_curve_to(cr, gx + 8, gy - 4, gx + 16, gy - 3, gx + 24, gy + 1);
                setColor(cr, hex(0xFFFFFF, 0.7));
                cairo_set_line_width(cr, 3.5);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
            break;
        }
        case Coat::Crumbed:
        case Coat::Fried:
            crumbTexture(cr, x0, y0, w, h, look.face, coat == Coat::Fried ? 1.6 : 1.4, s.seed);
            break;
    }
    // The clip has to end here, or the outer half of the outline stroke would be cut off.
    cairo_restore(cr);
    BodyStyle st;
    st.gloss = coat == Coat::Egged || coat == Coat::Raw;
    st.highlight = coat == Coat::Egged ? 1.4 : 1.0;
    shadeBands(cr, top, look.face, st);
    outlinePath(cr, top, look.face);
}

// Draws the whole fried cutlet once per slice, each time through a different vertical window. The
// shared seed makes the pieces belong to one outline. With zero slices nothing is drawn.
void slicedCutlet(cairo_t* cr, double cx, double cy, double w, double h, int slices, unsigned seed) {
    CutletShape s;
    s.rx = w / 2;
    s.ry = h / 2;
    s.thick = 6;
    s.seed = seed;
    double gap = 5;
    double sw = w / slices;
    for (int i = 0; i < slices; ++i) {
        double bx0 = cx - w / 2 + i * sw;
        // Fans the slices out around the middle one: four slices shift by -3.75, -1.25, 1.25 and
        // 3.75.
        double off = (i - (slices - 1) / 2.0) * 2.5;
        cairo_save(cr);
        // Inner edges give up half the gap on each side, while the two outer ends reach further
        // out so that lumps past the oval are not cut off.
        cairo_rectangle(cr, bx0 + (i > 0 ? gap / 2 : -20), cy - h,
                        sw - (i > 0 ? gap / 2 : -20) - gap / 2 + (i == slices - 1 ? 20 : 0), h * 2.5);
        cairo_clip(cr);
        // The translation comes after the clip, so the window stays in place and the cutlet slides
        // behind it. Each slice also rises 0.8 more than the one before.
        cairo_translate(cr, off, -i * 0.8);
        cutlet(cr, cx, cy, s, Coat::Fried, i == 0);
        cairo_restore(cr);
        if (i > 0) {
            // The cut face: a thin strip of pale meat inside a golden crust rim, as tall as the cutlet there.
            double x = bx0 + off + gap / 2 - 1;
            // Ellipse height at the cut. For w = 100, h = 60 and four slices, slice 2 has x = cx +
            // 2.75, so dx = 0.055 and half is about 27.6. The max() keeps the square root valid
            // when x falls past the end of the oval.
            double dx = (x - cx) / (w / 2);
            double half = h / 2 * std::sqrt(std::max(0.0, 1 - dx * dx)) * 0.92;
            double top = cy - half - i * 0.8, bottom = cy + half + 3;
            PathFn face = [=](cairo_t* c) { roundedRect(c, x - 1.5, top, 3.5, bottom - top, 1.75); };
            cairo_new_path(cr);
            face(cr);
            setColor(cr, 0xF8DCC4);
            cairo_fill(cr);
            outlinePath(cr, face, hex(pal::CUTLET), 1.5, -30);
        }
    }
}

void plate(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned face, unsigned rim,
           bool shadow) {
    if (shadow) groundShadow(cr, cx + 4, cy + ry * 0.18, rx * 1.02, ry * 1.0, 0.18);
    BodyStyle st;
    st.gloss = false;
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy, rx, ry); }, rim, st);
    // Well of the plate.
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + ry * 0.03, rx * 0.76, ry * 0.72);
    setColor(cr, face);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + ry * 0.03, rx * 0.76, ry * 0.72);
    setColor(cr, withAlpha(shade(face, -14), 1));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Shine on the rim.
    cairo_new_path(cr);
    // The arc is built in a stretched unit circle, but the matrix is restored before stroking, so
    // the pen keeps an even width. The restore does not discard the path. With y pointing down,
    // 195 to 245 degrees is the upper left.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx * 0.88, ry * 0.86);
    cairo_arc(cr, 0, 0, 1, deg(195), deg(245));
    cairo_restore(cr);
    setColor(cr, hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, std::max(3.0, ry * 0.06));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void powderMound(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb colour, unsigned seed) {
    PathFn p = [=](cairo_t* c) {
        double pts[] = {cx - rx,
                        cy + ry * 0.6,
                        cx - rx * 0.6,
                        cy - ry * 0.1,
                        cx - rx * 0.2,
                        cy - ry * 0.85,
                        cx + rx * 0.25,
                        cy - ry * 0.8,
                        cx + rx * 0.65,
                        cy - ry * 0.05,
                        cx + rx,
                        cy + ry * 0.6,
                        cx,
                        cy + ry * 0.85};
        smoothClosed(c, pts, 7);
    };
    BodyStyle st;
    st.outlinePct = -22;
    body(cr, p, colour, st);
    Rand rnd(seed);
    for (int i = 0; i < 30; ++i) {
        // The square root spreads the grains evenly by area; without it they would crowd at the
        // centre.
        double a = rnd.range(0, 2 * PI), d = std::sqrt(rnd.uniform());
        cairo_new_path(cr);
        cairo_arc(cr, cx + std::cos(a) * rx * 0.8 * d, cy + std::sin(a) * ry * 0.55 * d, rnd.range(0.8, 2), 0,
                  2 * PI);
        setColor(cr, withAlpha(shade(colour, -10), 0.6));
        cairo_fill(cr);
    }
}

void crumbMound(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed) {
    std::vector<double> pts;
    Rand rnd(seed);
    const int n = 40;
    for (int i = 0; i < n; ++i) {
        double t = i * 2 * PI / n;
        double k = 1 + ((i % 2) ? 0.04 : -0.03) * rnd.range(0.5, 1.5);
        // With y pointing down, a negative sine is the upper half, which keeps its full height
        // while the lower half is flattened to 55%.
        double yk = std::sin(t) < 0 ? 1.0 : 0.55;  // flat bottom, domed top
        pts.push_back(cx + rx * k * std::cos(t));
        pts.push_back(cy + ry * k * std::sin(t) * yk);
    }
    // The points are computed once and captured by reference, so fill, shading and outline share
    // one edge. The function must not outlive pts.
    PathFn p = [&](cairo_t* c) { smoothClosed(c, pts.data(), n); };
    Rgb base = hex(0xF1C266);
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    setColor(cr, base);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    crumbTexture(cr, cx - rx, cy - ry, rx * 2, ry * 2, base, 2.2, seed);
    cairo_restore(cr);
    BodyStyle st;
    st.gloss = false;
    shadeBands(cr, p, base, st);
    outlinePath(cr, p, base);
}

void saucePool(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb colour, unsigned seed) {
    body(
        cr, [=](cairo_t* c) { blobPath(c, cx, cy, rx, ry, 0.07, 10, seed); }, colour);
}

void liquidBubble(cairo_t* cr, double x, double y, double r, double alpha) {
    // Bubbles that are too small or fully faded are skipped, so a caller can let either value run
    // down to zero.
    if (r < 0.8 || alpha <= 0) return;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    setColor(cr, hex(0xFFF3C0, 0.32 * alpha));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xFFFFFF, 0.88 * alpha));
    cairo_set_line_width(cr, std::max(1.0, r * 0.26));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.29, 0, 2 * PI);
    setColor(cr, hex(0xFFFFFF, 0.92 * alpha));
    cairo_fill(cr);
}

// Three S-shaped curls whose spacing, height and line width all scale with h. The middle one rises
// 0.9 * h and the outer two 0.8 * h.
void steam(cairo_t* cr, double cx, double cy, double h, double alpha) {
    for (int i = -1; i <= 1; ++i) {
        double x = cx + i * h * 0.35;
        cairo_new_path(cr);
        cairo_move_to(cr, x, cy);
        cairo_curve_to(cr, x - h * 0.2, cy - h * 0.3, x + h * 0.2, cy - h * 0.55, x,
                       cy - h * (0.9 - 0.1 * std::abs(i)));
        setColor(cr, hex(0xFFFFFF, alpha));
        cairo_set_line_width(cr, h * 0.09);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

}  // namespace art
