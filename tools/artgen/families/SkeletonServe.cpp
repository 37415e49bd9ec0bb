// Pictures of the serving skeletons: the squeeze bottle "sourceAni" with its flip cap and four sauce
// streams (in the third game atlas, with the bowl and the plate it pours over, so it joins their call),
// and the ladle "ladleAni" with the three recipes' sauces and streams (atlas "AniTexture0").
#include <cmath>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr const char* ATLAS = "AniTexture0";
constexpr const char* BOTTLE = "Game3";

// Stream colours of the bottle: ketchup, mayonnaise, mustard, brown sauce (the decoration sauces).
constexpr unsigned BOTTLE_SAUCES[4] = {0xD8322A, 0xFFF3C4, 0xF2C12E, 0x7A3E1D};
// The ladle's sauces by recipe: brown cutlet sauce, curry, creamy onion-egg-cucumber sauce.
constexpr unsigned LADLE_SAUCES[3] = {0x7A3E1D, pal::CURRY, 0xFFF1C8};

// A coral squeeze bottle, neck at the top (the neck's top edge at y 12), white label with a heart.
void bottle(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    PathFn shape = [=](cairo_t* c) {
        cairo_move_to(c, cx - 9, 12);
        cairo_line_to(c, cx + 9, 12);
        cairo_curve_to(c, cx + 10, 26, w - 6.0, 30, w - 5.0, 48);
        cairo_line_to(c, w - 5.0, h - 16.0);
        cairo_curve_to(c, w - 5.0, h - 4.0, w - 14.0, h - 3.0, cx, h - 3.0);
        cairo_curve_to(c, 14, h - 3.0, 5, h - 4.0, 5, h - 16.0);
        cairo_line_to(c, 5, 48);
        cairo_curve_to(c, 6, 30, cx - 10, 26, cx - 9, 12);
        cairo_close_path(c);
    };
    body(cr, shape, pal::CORAL);
    // Label band.
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    roundedRect(cr, 0, h * 0.45, w, h * 0.3, 4);
    setColor(cr, pal::CREAM);
    cairo_fill(cr);
    cairo_restore(cr);
    outlinePath(
        cr, [=](cairo_t* c) { roundedRect(c, 5, h * 0.45, w - 10, h * 0.3, 3); }, hex(pal::CREAM), 2, -25);
    cairo_new_path(cr);
    heartPath(cr, cx, h * 0.6, 26);
    setColor(cr, pal::RED);
    cairo_fill(cr);
    // Neck ring.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 12, 10, 24, 8, 3); }, pal::SUNNY, BodyStyle{.outline = 2});
}

// The flip-top nozzle: a sunny cone with a hinge at its lower left (pivot (6, 20) of 28 × 30).
void cap(cairo_t* cr, int w, int) {
    const double cx = w / 2.0;
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 3, 3);
            cairo_line_to(c, cx + 3, 3);
            cairo_line_to(c, cx + 10, 20);
            cairo_line_to(c, cx + 12, 27);
            cairo_line_to(c, cx - 12, 27);
            cairo_line_to(c, cx - 10, 20);
            cairo_close_path(c);
        },
        pal::SUNNY, BodyStyle{.outline = 2.5});
}

// A soft white gloss streak laid over the bottle while it waits.
void shine(cairo_t* cr, int w, int h) {
    cairo_new_path(cr);
    roundedRect(cr, 4, 4, w - 8, h - 8, (w - 8) / 2.0);
    linearSource(cr, 0, 0, w, 0, hex(0xFFFFFF, 0.0), hex(0xFFFFFF, 0.8));
    cairo_fill(cr);
}

// A glossy falling stream, widest at the top, ending in a round drop; drawn from the top centre.
void stream(cairo_t* cr, int w, int h, unsigned colour) {
    const double cx = w / 2.0, top = w * 0.34, bottom = w * 0.22;
    PathFn shape = [=](cairo_t* c) {
        cairo_move_to(c, cx - top, 0);
        cairo_line_to(c, cx + top, 0);
        cairo_curve_to(c, cx + top * 0.7, h * 0.4, cx + bottom, h * 0.7, cx + bottom, h - w * 0.45);
        cairo_arc(c, cx, h - w * 0.45, w * 0.4, 0, PI);
        cairo_curve_to(c, cx - bottom, h * 0.7, cx - top * 0.7, h * 0.4, cx - top, 0);
        cairo_close_path(c);
    };
    body(cr, shape, hex(colour), BodyStyle{.outline = 2, .band = 3, .gloss = false});
    cairo_new_path(cr);
    cairo_move_to(cr, cx - top * 0.35, 4);
    cairo_line_to(cr, cx - bottom * 0.3, h * 0.7);
    setColor(cr, hex(0xFFFFFF, 0.55));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A steel ladle seen from the side: the bowl's centre at (56, 128), the handle rising to the upper right.
void ladle(cairo_t* cr, int, int) {
    const double bx = 56, by = 128;
    // Handle, behind the bowl.
    PathFn handle = [=](cairo_t* c) {
        cairo_move_to(c, bx + 30, by - 16);
        cairo_curve_to(c, bx + 70, by - 40, bx + 110, by - 80, bx + 128, by - 110);
        cairo_curve_to(c, bx + 134, by - 120, bx + 144, by - 116, bx + 138, by - 104);
        cairo_curve_to(c, bx + 120, by - 72, bx + 80, by - 30, bx + 38, by - 4);
        cairo_close_path(c);
    };
    body(cr, handle, pal::METAL, BodyStyle{.outlinePct = -30});
    // Hook ring at the handle's end.
    cairo_new_path(cr);
    cairo_arc(cr, bx + 133, by - 113, 7, 0, 2 * PI);
    setColor(cr, shade(pal::METAL_DARK, -10));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The bowl: a deep half ellipse under the rim.
    PathFn bowl = [=](cairo_t* c) {
        cairo_move_to(c, bx - 48, by - 12);
        cairo_curve_to(c, bx - 48, by + 30, bx - 20, by + 38, bx, by + 38);
        cairo_curve_to(c, bx + 20, by + 38, bx + 48, by + 30, bx + 48, by - 12);
        cairo_close_path(c);
    };
    body(cr, bowl, pal::METAL, BodyStyle{.outlinePct = -30});
    // Inside of the far rim (the sauce sits over it).
    cairo_new_path(cr);
    ellipsePath(cr, bx, by - 12, 46, 11);
    setColor(cr, pal::METAL_DARK);
    cairo_fill(cr);
}

// The near lip of the ladle, drawn over the sauce so the sauce lies inside the bowl (100 × 24).
void ladleRim(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 - 2;
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 47, 11);
    cairo_arc(cr, 0, 0, 1, 0, PI);
    cairo_restore(cr);
    setColor(cr, shade(pal::METAL, -30));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 44, 9);
    cairo_arc(cr, 0, 0, 1, deg(20), deg(160));
    cairo_restore(cr);
    setColor(cr, hex(0xFFFFFF, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The sauce's surface in the ladle's bowl (84 × 26), with what floats in it.
void ladleSauce(cairo_t* cr, int w, int h, int recipe) {
    const double cx = w / 2.0, cy = h / 2.0;
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy, w / 2.0 - 2, h / 2.0 - 2); }, hex(LADLE_SAUCES[recipe]),
        BodyStyle{.outline = 2, .band = 3});
    Rand rnd(7 + recipe);
    for (int i = 0; i < 7; ++i) {
        double x = rnd.range(cx - 28, cx + 28), y = rnd.range(cy - 5, cy + 5);
        cairo_new_path(cr);
        if (recipe == 1) {
            ellipsePath(cr, x, y, 4, 3);  // potato and carrot bits in the curry
            setColor(cr, i % 2 ? pal::ORANGE : pal::POTATO);
        } else if (recipe == 2) {
            ellipsePath(cr, x, y, 2.6, 2);  // cucumber and egg bits in the cream
            setColor(cr, i % 2 ? pal::GREEN : pal::YOLK);
        } else {
            ellipsePath(cr, x, y, 5, 1.4);  // glossy streaks in the brown sauce
            setColor(cr, hex(0xFFFFFF, 0.35));
        }
        cairo_fill(cr);
    }
}

}  // namespace

ART_FAMILY(SkeletonServe) {
    addFrame(BOTTLE, "sourceBottle0000", 70, 152, bottle);
    addFrame(BOTTLE, "sourceCap0000", 28, 30, cap);
    addFrame(BOTTLE, "sourceShine0000", 16, 70, shine);
    for (int i = 0; i < 4; ++i) {
        unsigned c = BOTTLE_SAUCES[i];
        addFrame(BOTTLE, frameName("sourceStream", i), 22, 130,
                 [c](cairo_t* cr, int w, int h) { stream(cr, w, h, c); });
    }
    addFrame(ATLAS, "ladle0000", 200, 170, ladle);
    addFrame(ATLAS, "ladleRim0000", 100, 24, ladleRim);
    for (int r = 0; r < 3; ++r) {
        addFrame(ATLAS, frameName("ladleSauce", r), 84, 26,
                 [r](cairo_t* cr, int w, int h) { ladleSauce(cr, w, h, r); });
        unsigned c = LADLE_SAUCES[r];
        addFrame(ATLAS, frameName("ladleStream", r), 26, 126,
                 [c](cairo_t* cr, int w, int h) { stream(cr, w, h, c); });
    }
}

}  // namespace art
