// Seasoning skeleton pictures (atlas "AniTexture0"): the prepared meat of each recipe ("meatAni",
// "cmeatAni", "fmeatAni"), the knife that scores it and its score marks, and the salt and pepper shakers
// with their falling grains and the seasoning they leave on the meat ("soltAni", "pepperAni"). Bone layout
// in AniSkeletonXml0.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Kitchenware.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr const char* ATLAS = "AniTexture0";

// ---- the meat -------------------------------------------------------------------------------------------

// Recipe 0: a raw pork slice with its fat edge on top; centre of the top face at (125, 74).
constexpr int MEAT_W = 250, MEAT_H = 160;
void meatSlab(cairo_t* cr) {
    cutlet(cr, 125, 74, CutletShape{.rx = 110, .ry = 62, .thick = 9, .lumpiness = 1, .seed = 11}, Coat::Raw);
}

// Recipe 1: one half of the butterflied piece; the fold is the straight left edge, its middle at (6, 80).
constexpr int CMEAT_W = 160, CMEAT_H = 170;
void cmeatHalf(cairo_t* cr) {
    cairo_save(cr);
    cairo_rectangle(cr, 6, 0, CMEAT_W - 6, CMEAT_H);
    cairo_clip(cr);
    cutlet(cr, 6, 78, CutletShape{.rx = 146, .ry = 68, .thick = 9, .lumpiness = 0.6, .seed = 5}, Coat::Raw);
    cairo_restore(cr);
    // The inner face along the fold is a little darker, so the open book reads as one piece.
    cairo_save(cr);
    cairo_rectangle(cr, 6, 8, 14, 148);
    cairo_clip(cr);
    ellipsePath(cr, 6, 78, 146, 68);
    linearSource(cr, 6, 0, 22, 0, shade(pal::MEAT, -22), withAlpha(hex(pal::MEAT), 0));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 14);
    cairo_line_to(cr, 7, 150);
    setColor(cr, shade(pal::MEAT, -35));
    cairo_set_line_width(cr, OUTLINE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Recipe 2: one of the two thin fillets the sideways cut makes; centre at (100, 56).
constexpr int FMEAT_W = 200, FMEAT_H = 120;
void fmeatFillet(cairo_t* cr) {
    cutlet(cr, 100, 54, CutletShape{.rx = 90, .ry = 44, .thick = 6, .lumpiness = 1.4, .seed = 23}, Coat::Raw);
    // A few fine muscle lines across the fillet.
    cairo_save(cr);
    setColor(cr, withAlpha(shade(pal::MEAT, -14), 0.7));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        double x = 52 + i * 28;
        cairo_move_to(cr, x, 38);
        cairo_curve_to(cr, x + 8, 50, x + 4, 60, x + 12, 72);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The knife that scores the meat: blade to the left, handle to the right; the tip is at (8, 30).
constexpr int KNIFE_W = 200, KNIFE_H = 56;
void scoringKnife(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, KNIFE_W, 0);
    cairo_scale(cr, -1, 1);
    knifePicture(cr, 2, 2, KNIFE_W - 4, KNIFE_H - 4);
    cairo_restore(cr);
}

// One short score mark in the meat, drawn lying along x.
constexpr int SCORE_W = 42, SCORE_H = 16;
void scoreMark(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 7);
    cairo_line_to(cr, SCORE_W - 6, 7);
    setColor(cr, shade(pal::MEAT, -45));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 12);
    cairo_line_to(cr, SCORE_W - 8, 12);
    setColor(cr, hex(pal::FAT, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---- salt and pepper ------------------------------------------------------------------------------------

struct Seasoning {
    unsigned cap;      // the shaker's cap
    Rgb grain;         // the grains
    Rgb grainEdge;     // a thin edge that keeps them visible on the meat and the wall
    unsigned content;  // what the glass holds, seen through it
};
const Seasoning SALT{pal::SKY, hex(pal::WHITE), hex(0x9FB3C2), 0xFFFFFF};
const Seasoning PEPPER{pal::CORAL, hex(0x3E302A), hex(0x8A766C), 0x4E3E36};

// A glass shaker standing upright, cap on top, centred in its frame.
constexpr int SHAKER_W = 84, SHAKER_H = 124;
void shaker(cairo_t* cr, const Seasoning& s) {
    const double cx = SHAKER_W / 2.0;
    // Glass body with the seasoning inside.
    PathFn glass = [=](cairo_t* c) { roundedRect(c, cx - 32, 40, 64, 78, 18); };
    cairo_save(cr);
    cairo_new_path(cr);
    glass(cr);
    setColor(cr, hex(0xEAF6FB, 0.95));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 34, 70);
    cairo_curve_to(cr, cx - 10, 62, cx + 10, 76, cx + 34, 66);
    cairo_line_to(cr, cx + 34, 120);
    cairo_line_to(cr, cx - 34, 120);
    cairo_close_path(cr);
    setColor(cr, s.content);
    cairo_fill(cr);
    Rand rnd(7);
    for (int i = 0; i < 60; ++i) {
        double x = cx + rnd.range(-30, 30), y = rnd.range(72, 116);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, rnd.range(1, 2.2), 0, 2 * PI);
        setColor(cr, shade(s.content, rnd.uniform() < 0.5 ? -18 : 14));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    shadeBands(cr, glass, hex(0xDDEFF6), BodyStyle{.shadow = 0.6});
    outlinePath(cr, glass, hex(0x9FC7D8), OUTLINE, -30);
    // Shine on the glass.
    cairo_new_path(cr);
    roundedRect(cr, cx - 24, 48, 8, 50, 4);
    setColor(cr, hex(pal::WHITE, 0.7));
    cairo_fill(cr);
    // The domed cap with its holes.
    PathFn cap = [=](cairo_t* c) {
        cairo_move_to(c, cx - 34, 46);
        cairo_line_to(c, cx - 34, 30);
        cairo_curve_to(c, cx - 34, 4, cx + 34, 4, cx + 34, 30);
        cairo_line_to(c, cx + 34, 46);
        cairo_close_path(c);
    };
    body(cr, cap, s.cap);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 36, 38, 72, 12, 6); }, shade(s.cap, -12),
        BodyStyle{.gloss = false});
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + i * 12, 20 + std::abs(i) * 3, 3, 0, 2 * PI);
        setColor(cr, shade(s.cap, -45));
        cairo_fill(cr);
    }
}

// A grain: a round dot with a thin edge.
void grain(cairo_t* cr, const Seasoning& s, double x, double y, double r, double alpha) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    setColor(cr, withAlpha(s.grain, alpha));
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(s.grainEdge, alpha));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The grains falling from the shaker: a narrow stream at the top that spreads towards the bottom.
constexpr int FALL_W = 64, FALL_H = 230;
void fall(cairo_t* cr, const Seasoning& s, unsigned seed) {
    Rand rnd(seed);
    for (int i = 0; i < 90; ++i) {
        double t = rnd.uniform();
        double spread = 6 + t * 24;
        double x = FALL_W / 2.0 + rnd.range(-spread, spread), y = 6 + t * (FALL_H - 12);
        grain(cr, s, x, y, rnd.range(1.6, 3), 0.55 + 0.45 * t);
    }
}

// The seasoning lying on the meat: a loose oval of grains.
constexpr int DUST_W = 100, DUST_H = 56;
void dust(cairo_t* cr, const Seasoning& s, int grains, unsigned seed) {
    Rand rnd(seed);
    for (int i = 0; i < grains; ++i) {
        double a = rnd.range(0, 2 * PI), d = std::sqrt(rnd.uniform());
        double x = DUST_W / 2.0 + std::cos(a) * d * 44, y = DUST_H / 2.0 + std::sin(a) * d * 22;
        grain(cr, s, x, y, rnd.range(1.4, 2.6), 1);
    }
}

}  // namespace

ART_FAMILY(SkeletonSeasoning) {
    addFrame(ATLAS, "seasMeat0000", MEAT_W, MEAT_H, [](cairo_t* cr, int, int) { meatSlab(cr); });
    addFrame(ATLAS, "seasCMeat0000", CMEAT_W, CMEAT_H, [](cairo_t* cr, int, int) { cmeatHalf(cr); });
    addFrame(ATLAS, "seasFMeat0000", FMEAT_W, FMEAT_H, [](cairo_t* cr, int, int) { fmeatFillet(cr); });
    addFrame(ATLAS, "seasKnife0000", KNIFE_W, KNIFE_H, [](cairo_t* cr, int, int) { scoringKnife(cr); });
    addFrame(ATLAS, "seasScore0000", SCORE_W, SCORE_H, [](cairo_t* cr, int, int) { scoreMark(cr); });
    addFrame(ATLAS, "seasSalt0000", SHAKER_W, SHAKER_H, [](cairo_t* cr, int, int) { shaker(cr, SALT); });
    addFrame(ATLAS, "seasPepper0000", SHAKER_W, SHAKER_H, [](cairo_t* cr, int, int) { shaker(cr, PEPPER); });
    addFrame(ATLAS, "seasSaltFall0000", FALL_W, FALL_H, [](cairo_t* cr, int, int) { fall(cr, SALT, 3); });
    addFrame(ATLAS, "seasPepperFall0000", FALL_W, FALL_H, [](cairo_t* cr, int, int) { fall(cr, PEPPER, 4); });
    addFrame(ATLAS, "seasSaltDust0000", DUST_W, DUST_H, [](cairo_t* cr, int, int) { dust(cr, SALT, 70, 5); });
    addFrame(ATLAS, "seasPepperDust0000", DUST_W, DUST_H,
             [](cairo_t* cr, int, int) { dust(cr, PEPPER, 40, 6); });
}

}  // namespace art
