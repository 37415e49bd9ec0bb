// The first stirring tool, a wooden spatula ("handle1", third game atlas, 100 × 360, working end round
// its pivot (50, 330)), and the stirring hint ("spin", first game atlas): two coral arrows chasing each
// other round a circle, six frames a turn. Both are shared by the pot and the sauce bowl.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

std::string num(const std::string& prefix, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", i);
    return prefix + buf;
}

void spatula(cairo_t* cr, int, int) {
    PathFn shaft = [](cairo_t* c) {
        cairo_move_to(c, 44, 292);
        cairo_line_to(c, 50, 70);
        cairo_line_to(c, 66, 70);
        cairo_line_to(c, 58, 292);
        cairo_close_path(c);
    };
    body(cr, shaft, pal::WOOD, BodyStyle{.gloss = false});
    body(
        cr, [](cairo_t* c) { roundedRect(c, 44, 8, 28, 90, 14); }, shade(pal::WOOD, -8));
    PathFn blade = [](cairo_t* c) { roundedRect(c, 18, 286, 64, 68, 18); };
    body(cr, blade, shade(pal::WOOD, 6));
    for (double x : {36.0, 50.0, 64.0}) {
        cairo_new_path(cr);
        roundedRect(cr, x - 3, 300, 6, 36, 3);
        setColor(cr, shade(pal::WOOD, -28));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 58, 24, 5, 0, 2 * PI);
    setColor(cr, shade(pal::WOOD, -30));
    cairo_fill(cr);
}

void spinHint(cairo_t* cr, int w, int h, int frame, int frames) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 16;
    const double turn = 2 * PI * frame / frames;
    for (int k = 0; k < 2; ++k) {
        const double a0 = turn + k * PI, a1 = a0 + PI * 0.7;
        auto arrow = [&](cairo_t* c) {
            cairo_new_path(c);
            cairo_arc(c, cx, cy, r, a0, a1);
        };
        for (int pass = 0; pass < 2; ++pass) {
            arrow(cr);
            setColor(cr, pass == 0 ? hex(pal::WHITE) : hex(pal::CORAL));
            cairo_set_line_width(cr, pass == 0 ? 16 : 9);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            // Head.
            const double hx = cx + r * std::cos(a1), hy = cy + r * std::sin(a1);
            const double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
            const double nx = std::cos(a1), ny = std::sin(a1);
            const double s = pass == 0 ? 17 : 12;
            cairo_new_path(cr);
            cairo_move_to(cr, hx + tx * s, hy + ty * s);
            cairo_line_to(cr, hx + nx * s * 0.8, hy + ny * s * 0.8);
            cairo_line_to(cr, hx - nx * s * 0.8, hy - ny * s * 0.8);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, pass == 0 ? 6 : 2);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        }
    }
    (void)h;
}

}  // namespace

ART_FAMILY(Stirring) {
    addFrame("Game3", "handle10000", 100, 360, spatula);
    constexpr int SPIN = 6;
    for (int f = 0; f < SPIN; ++f)
        addFrame("Game1", num("spin", f), 110, 110,
                 [f](cairo_t* cr, int w, int h) { spinHint(cr, w, h, f, SPIN); });
}

}  // namespace art
