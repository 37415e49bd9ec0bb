// The sauce bowl station (third game atlas): the salad growing in the wooden bowl with its two dressings
// (scene 7), the onion, egg and cucumber mix stirred into a creamy sauce with its brown drizzle (scene
// 27).
#include <cmath>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr unsigned SESAME = 0xB87A3E, PINK_DRESSING = 0xF08A6A, BROWN_SAUCE = 0x7A3E1D;

// The salad heaped in the bowl (294 × 180, its bottom edge on the bowl's near rim): 0 lettuce and
// cabbage, 1 + cherry tomatoes, 2 + cucumber slices, 3 + parsley and sesame.
void salad(cairo_t* cr, int w, int h, int stage) {
    const double cx = w / 2.0, cy = h * 0.55;
    cabbagePile(cr, cx, cy + 6, w * 0.44, h * 0.36, 19);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 1.3;
        lettuceLeaf(cr, cx + std::cos(a) * w * 0.3, cy + std::sin(a) * h * 0.22, 56, i * 70.0);
    }
    if (stage >= 1) {
        const double pts[5][2] = {{-90, 10}, {-30, -30}, {40, 20}, {95, -10}, {0, 40}};
        for (int i = 0; i < 5; ++i) miniTomato(cr, cx + pts[i][0], cy + pts[i][1], 17, i % 2 == 1);
    }
    if (stage >= 2) {
        const double pts[6][2] = {{-60, -20}, {10, -45}, {70, -25}, {-100, 30}, {60, 45}, {-20, 25}};
        for (int i = 0; i < 6; ++i) cucumberSlice(cr, cx + pts[i][0], cy + pts[i][1], 17);
    }
    if (stage >= 3) {
        herbSprig(cr, cx - 40, cy - 50, 30, 20);
        herbSprig(cr, cx + 82, cy + 10, 26, -30);
        herbSprig(cr, cx - 110, cy - 4, 24, 60);
        Rand rnd(44);
        for (int i = 0; i < 40; ++i) {
            cairo_new_path(cr);
            ellipsePath(cr, cx + rnd.range(-w * 0.38, w * 0.38), cy + rnd.range(-h * 0.35, h * 0.3), 2, 1.2);
            setColor(cr, i % 3 ? 0xFFF3D6 : 0x5A3A22);
            cairo_fill(cr);
        }
    }
}

// A glossy drizzle of dressing laid over the bowl's contents (270 × 140), drawn as a looping line.
void drizzle(cairo_t* cr, int w, int h, unsigned colour, int pattern) {
    cairo_new_path(cr);
    const int n = 80;
    for (int i = 0; i <= n; ++i) {
        const double t = i / double(n);
        double x = 0, y = 0;
        if (pattern == 0) {  // loose zigzag across
            x = 30 + t * (w - 60);
            y = h / 2.0 + std::sin(t * 2 * PI * 3.5) * (h * 0.3);
        } else if (pattern == 1) {  // spiral
            const double a = t * 2 * PI * 2.2, r = 10 + t * (w * 0.3);
            x = w / 2.0 + std::cos(a) * r;
            y = h / 2.0 + std::sin(a) * r * 0.42;
        } else {  // a quick zigzag there and back
            const double u = t < 0.5 ? t * 2 : 2 - t * 2;
            x = 34 + u * (w - 68);
            y = h / 2.0 + std::sin(t * 2 * PI * 6) * (h * 0.22) + (t < 0.5 ? -12 : 12);
        }
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_path_t* path = cairo_copy_path(cr);
    setColor(cr, shade(colour, -30));
    cairo_set_line_width(cr, 6.5);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    setColor(cr, colour);
    cairo_set_line_width(cr, 4.2);
    cairo_stroke(cr);
    cairo_translate(cr, -1.2, -1.5);
    cairo_append_path(cr, path);
    setColor(cr, hex(0xFFFFFF, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

// The sauce mix seen from straight above (the bowl squashes it into perspective), 240 × 240: 0 onion
// cubes, 1 + boiled egg, 2 + cucumber, 3 stirred into a creamy sauce with every bit in it.
void sauceMix(cairo_t* cr, int w, int h, int stage) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 6;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    if (stage == 3) {
        radialSource(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, hex(0xFFF4CC), hex(0xF2D98E));
        cairo_fill_preserve(cr);
    }
    cairo_clip(cr);
    Rand rnd(60);
    const int layers = stage == 3 ? 3 : stage + 1;
    for (int layer = 0; layer < layers; ++layer) {
        const int count = stage == 3 ? 30 : 42;
        for (int i = 0; i < count; ++i) {
            const double a = rnd.range(0, 2 * PI), rr = std::sqrt(rnd.uniform()) * r * 0.92;
            const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
            const double s = rnd.range(15, 20), rot = rnd.range(-40, 40);
            if (layer == 0) {
                cairo_save(cr);
                eggWhiteCube(cr, x, y, s, rot, false);
                cairo_restore(cr);
                cairo_new_path(cr);
                roundedRect(cr, x - s / 2, y - s / 2, s, s, 3);
                setColor(cr, hex(pal::ONION, 0.5));
                cairo_fill(cr);
            } else if (layer == 1) {
                eggWhiteCube(cr, x, y, s, rot, i % 3 == 0);
            } else {
                cucumberCube(cr, x, y, s * 0.85, rot);
            }
        }
    }
    if (stage == 3) {
        // The cream over everything, with swirls from the spoon.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        setColor(cr, hex(0xFFF1C4, 0.5));
        cairo_fill(cr);
        // Parsley and pepper flecks on the cream.
        Rand flecks(71);
        for (int i = 0; i < 36; ++i) {
            const double a = flecks.range(0, 2 * PI), rr = std::sqrt(flecks.uniform()) * r * 0.9;
            cairo_new_path(cr);
            ellipsePath(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr, i % 3 ? 2.6 : 1.6,
                        i % 3 ? 1.6 : 1.6);
            setColor(cr, i % 3 ? hex(0x4E9A2A) : hex(0x3A2A1A));
            cairo_fill(cr);
        }
        for (int a = 0; a < 5; ++a) {
            cairo_new_path(cr);
            for (int i = 0; i <= 24; ++i) {
                const double t = i / 24.0, ang = a * 2 * PI / 5 + t * 2.2, rr = r * (0.15 + 0.75 * t);
                if (i == 0)
                    cairo_move_to(cr, cx + std::cos(ang) * rr, cy + std::sin(ang) * rr);
                else
                    cairo_line_to(cr, cx + std::cos(ang) * rr, cy + std::sin(ang) * rr);
            }
            setColor(cr, hex(0xFFFFFF, 0.55));
            cairo_set_line_width(cr, 5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    (void)h;
}

}  // namespace

ART_FAMILY(SauceBowl) {
    for (int i = 0; i < 4; ++i)
        addFrame("Game3", frameName("bowlBe", i), 294, 180,
                 [i](cairo_t* cr, int w, int h) { salad(cr, w, h, i); });
    addFrame("Game3", "sourceImg0000", 270, 140,
             [](cairo_t* cr, int w, int h) { drizzle(cr, w, h, SESAME, 0); });
    addFrame("Game3", "sourceImg0001", 270, 140,
             [](cairo_t* cr, int w, int h) { drizzle(cr, w, h, PINK_DRESSING, 1); });
    addFrame("Game3", "sourceImg0002", 270, 140,
             [](cairo_t* cr, int w, int h) { drizzle(cr, w, h, BROWN_SAUCE, 2); });
    for (int i = 0; i < 4; ++i)
        addFrame("Game3", frameName("saladBe", i), 240, 240,
                 [i](cairo_t* cr, int w, int h) { sauceMix(cr, w, h, i); });
}

}  // namespace art
