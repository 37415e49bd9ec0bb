// The mixing station (first game atlas): the egg carton emptying egg by egg, the egg knocked open and
// poured, the cracked eggs in the bowl, the beaten egg in three stages, the whisk, and the stir hint that
// the bowl stations share.
#include <cmath>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr unsigned EGG_WHITE = 0xFFFCF0;
constexpr unsigned CARTON = 0xF2D6A2;

// A whole egg standing up, shell colour with the house light.
void eggShape(cairo_t* cr, double cx, double cy, double r, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, 0, -r * 1.3);
            cairo_curve_to(c, r * 0.75, -r * 1.3, r, -r * 0.1, r, r * 0.25);
            cairo_curve_to(c, r, r * 0.85, r * 0.55, r * 1.05, 0, r * 1.05);
            cairo_curve_to(c, -r * 0.55, r * 1.05, -r, r * 0.85, -r, r * 0.25);
            cairo_curve_to(c, -r, -r * 0.1, -r * 0.75, -r * 1.3, 0, -r * 1.3);
            cairo_close_path(c);
        },
        hex(pal::SHELL), BodyStyle{.outlinePct = -22});
    cairo_restore(cr);
}

// The egg carton with 3 − taken eggs left standing in it (150 × 110).
void carton(cairo_t* cr, int w, int h, int taken) {
    groundShadow(cr, w / 2.0 + 3, h - 10.0, w / 2.0 - 10, 8);
    const double cupY = h - 40.0;
    for (int i = 0; i < 3; ++i) {
        if (i >= taken) eggShape(cr, 32 + i * 43.0, cupY - 20, 19, (i - 1) * 6.0);
    }
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, 6, cupY - 6);
            for (int i = 0; i < 3; ++i) {
                double x = 10 + i * 43.0;
                cairo_curve_to(c, x + 6, cupY + 8, x + 38, cupY + 8, x + 44, cupY - 6);
            }
            cairo_line_to(c, w - 6.0, cupY - 6);
            cairo_line_to(c, w - 12.0, h - 14.0);
            cairo_line_to(c, 12, h - 14.0);
            cairo_close_path(c);
        },
        CARTON);
    for (int i = 1; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 10 + i * 43.0, cupY + 2);
        cairo_line_to(cr, 10 + i * 43.0, h - 16.0);
        setColor(cr, shade(CARTON, -25));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The egg being knocked: whole, then a crack, then a wider crack (100 × 100).
void knockEgg(cairo_t* cr, int w, int h, int stage) {
    const double cx = w / 2.0, cy = h / 2.0 + 6;
    eggShape(cr, cx, cy, 26, 0);
    if (stage == 0) return;
    cairo_new_path(cr);
    const double len = stage == 1 ? 0.55 : 1.0;
    cairo_move_to(cr, cx - 24 * len, cy + 4);
    for (int i = 1; i <= 6; ++i) cairo_line_to(cr, cx - 24 * len + i * 8 * len, cy + ((i % 2) ? -5 : 4));
    setColor(cr, shade(pal::SHELL, -45));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (stage == 2) {
        // A drop of white coming out of the crack.
        body(
            cr, [=](cairo_t* c) { blobPath(c, cx + 6, cy + 10, 6, 7, 0.1, 6, 2); }, hex(EGG_WHITE, 0.95),
            BodyStyle{.outline = 1.5, .outlinePct = -15});
    }
}

// Two shell halves pulled apart over the bowl with the egg falling out of them (110 × 120).
void shellHalf(cairo_t* cr, double cx, double cy, double r, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, -r, 0);
            cairo_curve_to(c, -r, r * 1.1, r, r * 1.1, r, 0);
            for (int i = 1; i <= 5; ++i) cairo_line_to(c, r - i * r * 0.4, (i % 2) ? -4 : 2);
            cairo_close_path(c);
        },
        hex(pal::SHELL), BodyStyle{.outlinePct = -22});
    cairo_restore(cr);
}

// The shells pulled apart at the top and the egg falling from them down to the bowl (140 × 200): the
// white and the yolk reach the bottom at the last falling frame. The last frame is empty, the shells
// thrown away: the pour rests on it through the beating and the dip, and shells left hanging there would
// sit on the cook's eyes behind the bowl.
void pourEgg(cairo_t* cr, int w, int h, int stage) {
    if (stage >= 4) return;
    const double cx = w / 2.0, top = 34;
    const double open = 8 + stage * 6.0;
    shellHalf(cr, cx - open, top, 20, 160 + stage * 6.0);
    shellHalf(cr, cx + open, top, 20, 200 - stage * 6.0);
    if (stage == 0) return;
    const double len = (h - top - 30) * stage / 3.0;  // the front of the falling egg
    const double endX = cx + 18 * stage / 3.0;
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 9, top + 4);
            cairo_curve_to(c, cx - 12, top + len * 0.5, endX - 18, top + len, endX, top + len + 12);
            cairo_curve_to(c, endX + 18, top + len, cx + 12, top + len * 0.5, cx + 9, top + 4);
            cairo_close_path(c);
        },
        hex(EGG_WHITE, 0.92), BodyStyle{.outline = 2, .outlinePct = -15});
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, endX, top + len - 2, 12, 11); }, pal::YOLK);
}

// A cracked egg lying in the bowl: a white pool and a shiny yolk (110 × 80).
void bowlEgg(cairo_t* cr, int w, int h, unsigned seed) {
    const double cx = w / 2.0, cy = h / 2.0;
    body(
        cr, [=](cairo_t* c) { blobPath(c, cx, cy, w / 2.0 - 6, h / 2.0 - 6, 0.12, 9, seed); },
        hex(EGG_WHITE, 0.96), BodyStyle{.outline = 2.5, .outlinePct = -14});
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx - 4, cy - 2, 19, 15); }, pal::YOLK);
}

// The beaten egg seen from straight above (the bowl squashes it into perspective), 240 × 240:
// 0 yolks just broken in swirls of white, 1 half beaten with bubbles, 2 smooth and frothy.
void mixture(cairo_t* cr, int w, int h, int stage) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
    const Rgb gold = hex(stage == 0 ? 0xFFD65C : (stage == 1 ? 0xFFCB45 : 0xFFC43A));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    radialSource(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, shade(gold, 14), shade(gold, -8));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_clip(cr);
    // Swirl arms: white streaks at first, pale froth lines at the end.
    const int arms = stage == 0 ? 4 : (stage == 1 ? 6 : 8);
    for (int a = 0; a < arms; ++a) {
        cairo_new_path(cr);
        const double base = a * 2 * PI / arms;
        for (int i = 0; i <= 30; ++i) {
            const double t = i / 30.0, ang = base + t * 2.4, rr = r * (0.12 + 0.8 * t);
            const double x = cx + std::cos(ang) * rr, y = cy + std::sin(ang) * rr;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        setColor(cr, stage == 0 ? hex(EGG_WHITE, 0.85) : hex(0xFFF2B0, stage == 1 ? 0.75 : 0.6));
        cairo_set_line_width(cr, stage == 0 ? 14 : (stage == 1 ? 8 : 5));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    if (stage == 0) {
        for (int i = 0; i < 3; ++i) {
            const double a = i * 2.1 + 0.4;
            body(
                cr,
                [=](cairo_t* c) {
                    ellipsePath(c, cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.45, 17, 17);
                },
                pal::YOLK, BodyStyle{.outline = 2.5});
        }
    }
    // Bubbles and froth.
    Rand rnd(31 + stage);
    const int bubbles = stage == 0 ? 6 : (stage == 1 ? 22 : 40);
    for (int i = 0; i < bubbles; ++i) {
        const double a = rnd.range(0, 2 * PI), rr = std::sqrt(rnd.uniform()) * r * 0.9;
        const double br = rnd.range(2, stage == 2 ? 6 : 4.5);
        cairo_new_path(cr);
        cairo_arc(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr, br, 0, 2 * PI);
        setColor(cr, hex(0xFFFBE6, 0.85));
        cairo_fill_preserve(cr);
        setColor(cr, withAlpha(shade(gold, -20), 0.5));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A balloon whisk: steel loops at the bottom (its tip at (50, 330) of 100 × 340), coral handle on top.
void whisk(cairo_t* cr, int w, int) {
    const double cx = w / 2.0;
    // Wire loops.
    for (int i = 0; i < 4; ++i) {
        const double spread = 14 + i * 9.0;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 4, 150);
        cairo_curve_to(cr, cx - spread * 1.6, 220, cx - spread, 330, cx, 332);
        cairo_curve_to(cr, cx + spread, 330, cx + spread * 1.6, 220, cx + 4, 150);
        setColor(cr, shade(pal::METAL, -35));
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::METAL);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 8, 136, 16, 24, 5); }, pal::METAL);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 13, 8, 26, 134, 13); }, pal::CORAL);
    cairo_new_path(cr);
    cairo_arc(cr, cx, 24, 5, 0, 2 * PI);
    setColor(cr, shade(pal::CORAL, -35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The stir hint: a coral circular arrow with a white outline, turned by 30° per frame (120 × 120).
void spinHint(cairo_t* cr, int w, int h, int frame) {
    const double cx = w / 2.0, cy = h / 2.0, r = 40;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(frame * 30.0));
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, deg(20), deg(300));
        setColor(cr, pass ? hex(pal::CORAL) : hex(pal::WHITE));
        cairo_set_line_width(cr, pass ? 10 : 18);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // Arrow head at the end of the arc.
        const double a = deg(300);
        const double hx = std::cos(a) * r, hy = std::sin(a) * r;
        cairo_new_path(cr);
        cairo_move_to(cr, hx + std::cos(a) * 16, hy + std::sin(a) * 16);
        cairo_line_to(cr, hx - std::cos(a) * 16, hy - std::sin(a) * 16);
        cairo_line_to(cr, hx + std::cos(a + PI / 2) * 20, hy + std::sin(a + PI / 2) * 20);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (!pass) {
            cairo_set_line_width(cr, 8);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_restore(cr);
    (void)h;
}

}  // namespace

ART_FAMILY(Mixing) {
    for (int i = 0; i < 4; ++i)
        addFrame("Game1", frameName("egg", i), 150, 110,
                 [i](cairo_t* cr, int w, int h) { carton(cr, w, h, i); });
    for (int i = 0; i < 3; ++i)
        addFrame("Game1", frameName("aEgg", i), 100, 100,
                 [i](cairo_t* cr, int w, int h) { knockEgg(cr, w, h, i); });
    for (int i = 0; i < 5; ++i)
        addFrame("Game1", frameName("bEgg", i), 140, 200,
                 [i](cairo_t* cr, int w, int h) { pourEgg(cr, w, h, i); });
    addFrame("Game1", "mEgg10000", 110, 80, [](cairo_t* cr, int w, int h) { bowlEgg(cr, w, h, 3); });
    addFrame("Game1", "mEgg20000", 110, 80, [](cairo_t* cr, int w, int h) { bowlEgg(cr, w, h, 8); });
    addFrame("Game1", "mEgg30000", 110, 80, [](cairo_t* cr, int w, int h) { bowlEgg(cr, w, h, 13); });
    for (int i = 0; i < 3; ++i)
        addFrame("Game1", frameName("mixture", i), 240, 240,
                 [i](cairo_t* cr, int w, int h) { mixture(cr, w, h, i); });
    addFrame("Game1", "whisk0000", 100, 340, whisk);
    for (int i = 0; i < 12; ++i)
        addFrame("Game1", frameName("spin", i), 120, 120,
                 [i](cairo_t* cr, int w, int h) { spinHint(cr, w, h, i); });
}

}  // namespace art
