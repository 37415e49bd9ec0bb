// Cutlets, plates, vegetables, mounds and sauces in the house style (see Food.h).
#include "tools/artgen/Food.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

// The outline of a cutlet: an oval with gentle lumps, plus fine crumb bumps when coated.
void cutletPath(cairo_t* cr, double cx, double cy, const CutletShape& s, double bumps) {
    Rand rnd(s.seed);
    double p1 = rnd.range(0, 6.28), p2 = rnd.range(0, 6.28), p3 = rnd.range(0, 6.28);
    double a1 = 0.05 * s.lumpiness, a2 = 0.04 * s.lumpiness;
    const int n = 96;
    std::vector<double> pts;
    for (int i = 0; i < n; ++i) {
        double t = i * 2 * PI / n;
        double k = 1 + a1 * std::sin(2 * t + p1) + a2 * std::sin(3 * t + p2) +
                   0.02 * s.lumpiness * std::sin(5 * t + p3);
        k += bumps * (i % 2 == 0 ? 1 : -0.6) * (0.6 + 0.4 * rnd.uniform());
        // A pear-ish cutlet: the left end slightly narrower.
        double rx = s.rx, ry = s.ry * (1 - 0.08 * s.lumpiness * std::cos(t));
        pts.push_back(cx + rx * k * std::cos(t));
        pts.push_back(cy + ry * k * std::sin(t));
    }
    smoothClosed(cr, pts.data(), n);
}

struct CoatLook {
    Rgb face, side;
    double bumps;
};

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
    return {hex(pal::MEAT), hex(pal::MEAT), 0};
}

}  // namespace

void crumbTexture(cairo_t* cr, double x, double y, double w, double h, Rgb base, double density,
                  unsigned seed) {
    Rand rnd(seed * 7 + 3);
    int count = int(w * h / 100.0 * density);
    for (int i = 0; i < count; ++i) {
        double px = x + rnd.range(0, w), py = y + rnd.range(0, h);
        double r = rnd.range(1.4, 3.8);
        double kind = rnd.uniform();
        Rgb c = kind < 0.45 ? shade(base, rnd.range(18, 38))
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
    PathFn top = [=](cairo_t* c) { cutletPath(c, cx, cy, s, look.bumps); };
    PathFn side = [=](cairo_t* c) { cutletPath(c, cx, cy + s.thick, s, look.bumps); };
    // Side (thickness) first, then the top face.
    BodyStyle sideSt;
    sideSt.gloss = false;
    sideSt.highlight = 0;
    body(cr, side, look.side, sideSt);
    cairo_save(cr);
    cairo_new_path(cr);
    top(cr);
    setColor(cr, look.face);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    double x0 = cx - s.rx * 1.1, y0 = cy - s.ry * 1.1, w = s.rx * 2.2, h = s.ry * 2.2;
    switch (coat) {
        case Coat::Raw: {
            // A fat edge along the top and fine muscle lines.
            cairo_new_path(cr);
            cutletPath(cr, cx, cy + s.ry * 0.22, s, 0);
            cairo_rectangle(cr, x0, y0, w, h);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            setColor(cr, pal::FAT);
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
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
    cairo_restore(cr);
    BodyStyle st;
    st.gloss = coat == Coat::Egged || coat == Coat::Raw;
    st.highlight = coat == Coat::Egged ? 1.4 : 1.0;
    shadeBands(cr, top, look.face, st);
    outlinePath(cr, top, look.face);
}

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
        double off = (i - (slices - 1) / 2.0) * 2.5;
        cairo_save(cr);
        cairo_rectangle(cr, bx0 + (i > 0 ? gap / 2 : -20), cy - h,
                        sw - (i > 0 ? gap / 2 : -20) - gap / 2 + (i == slices - 1 ? 20 : 0), h * 2.5);
        cairo_clip(cr);
        cairo_translate(cr, off, -i * 0.8);
        cutlet(cr, cx, cy, s, Coat::Fried, i == 0);
        cairo_restore(cr);
        if (i > 0) {
            // The cut face: a thin strip of pale meat inside a golden crust rim, as tall as the cutlet there.
            double x = bx0 + off + gap / 2 - 1;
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

void cabbagePile(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed) {
    BodyStyle st;
    st.gloss = false;
    body(
        cr, [=](cairo_t* c) { blobPath(c, cx, cy, rx, ry, 0.1, 9, seed); }, 0xB9E07A, st);
    Rand rnd(seed + 1);
    const unsigned cols[] = {0xE9F7C8, 0x9ED35A, 0xD3EDA0, 0x7CC242, 0xF6FBE6};
    int count = int(rx * ry / 22);
    cairo_save(cr);
    cairo_new_path(cr);
    blobPath(cr, cx, cy, rx * 1.04, ry * 1.04, 0.1, 9, seed);
    cairo_clip(cr);
    for (int i = 0; i < count; ++i) {
        double a = rnd.range(0, 2 * PI), d = std::sqrt(rnd.uniform());
        double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
        double len = rnd.range(10, 24), ang = rnd.range(-0.9, 0.9);
        cairo_new_path(cr);
        cairo_move_to(cr, x - len / 2 * std::cos(ang), y - len / 2 * std::sin(ang));
        cairo_curve_to(cr, x - len / 6, y - 4, x + len / 6, y + 4, x + len / 2 * std::cos(ang),
                       y + len / 2 * std::sin(ang));
        setColor(cr, cols[rnd.next() % 5]);
        cairo_set_line_width(cr, rnd.range(2, 3.4));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void miniTomato(cairo_t* cr, double cx, double cy, double r, bool halved) {
    if (halved) {
        body(
            cr, [=](cairo_t* c) { ellipsePath(c, cx, cy, r, r * 0.92); }, pal::RED);
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, r * 0.72, r * 0.66);
        setColor(cr, 0xFF8A6E);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {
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
    roundedRect(cr, -s / 2, -s / 2, s, s * 0.28, s * 0.14);
    setColor(cr, 0x4E9A2C);
    cairo_fill(cr);
    cairo_restore(cr);
}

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
    cairo_set_line_width(cr, std::max(1.5, size * 0.06));
    cairo_stroke(cr);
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
    for (int i = 0; i < n; ++i) {
        double t = i * 2 * PI / n;
        double k = 1 + 0.1 * ((i % 2) ? 1 : -1);
        pts.push_back(std::cos(t) * size * 0.5 * k);
        pts.push_back(std::sin(t) * size * 0.32 * k);
    }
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
        cairo_arc_negative(c, 0, s * 0.35, s * 0.3, deg(325), deg(215));
        cairo_close_path(c);
    };
    BodyStyle st;
    st.outline = 2.6;
    st.gloss = false;
    body(cr, p, pal::ONION, st);
    cairo_new_path(cr);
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
    cairo_stroke(cr);
    cairo_restore(cr);
}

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
        for (int i = 0; i <= 8; ++i) cairo_line_to(c, cx - r + i * r / 4, cy + ((i % 2) ? -r * 0.18 : 0));
        cairo_curve_to(c, cx + r, cy + r * 0.9, cx - r, cy + r * 0.9, cx - r, cy);
        cairo_close_path(c);
    };
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy - r * 0.05, r * 0.78, r * 0.3);
    setColor(cr, pal::YOLK);
    cairo_fill(cr);
    body(cr, shell, 0xFFF6E6);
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
        double yk = std::sin(t) < 0 ? 1.0 : 0.55;  // flat bottom, domed top
        pts.push_back(cx + rx * k * std::cos(t));
        pts.push_back(cy + ry * k * std::sin(t) * yk);
    }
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
