// Feedback skeleton pictures: the tapping hint finger ("touchArrow") and the light burst of a cleared
// scene ("clearLight") in atlas "AniTexture0"; the celebration badge ("successAni") and the firework
// sparks ("fireworkAni") in the third game atlas, beside the plated dishes they burst over, so the
// celebration's rays join the dish's call (its rays and stars are the cleared scene's, drawn again there).
// Bright, soft-edged shapes in the UI accent colours; bone layout in AniSkeletonXml0.
#include <cmath>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr const char* ATLAS = "AniTexture0";
constexpr const char* CELEBRATION = "Game3";
constexpr unsigned ACCENTS[4] = {pal::CORAL, pal::SKY, pal::SUNNY, pal::MINT};

// A soft radial glow filling the frame.
void glow(cairo_t* cr, int w, int h, Rgb inner, Rgb outer) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 0.35, inner.r, inner.g, inner.b, inner.a * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// ---- touchArrow ------------------------------------------------------------------------------------------

constexpr int FINGER_W = 80, FINGER_H = 104;

// A coral hand pointing down with its index finger; the fingertip is the bottom centre of the frame.
void finger(cairo_t* cr) {
    const double cx = FINGER_W / 2.0;
    PathFn hand = [=](cairo_t* c) {
        // Index finger, pointing down.
        roundedRect(c, cx - 10, 40, 20, 60, 10);
        // The fist above it, and the thumb at the side.
        roundedRect(c, cx - 26, 8, 54, 50, 20);
        ellipsePath(c, cx + 26, 44, 10, 13);
        // Sleeve cuff.
        roundedRect(c, cx - 22, 2, 46, 14, 7);
    };
    // Outer coral rim, then the thick white outline, then the coral hand on top.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    hand(cr);
    setColor(cr, shade(pal::CORAL, -30));
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(pal::WHITE));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(pal::CORAL));
    cairo_fill(cr);
    cairo_restore(cr);
    shadeBands(cr, hand, hex(pal::CORAL));
    // Knuckle creases and the fingernail.
    cairo_save(cr);
    setColor(cr, shade(pal::CORAL, -22));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, cx - 20 + i * 14, 44);
        cairo_line_to(cr, cx - 20 + i * 14, 54);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRect(cr, cx - 6, 84, 12, 11, 5);
    setColor(cr, hex(0xFFD7C8));
    cairo_fill(cr);
}

constexpr int RING_W = 72, RING_H = 72;

void tapRing(cairo_t* cr) {
    cairo_new_path(cr);
    circlePath(cr, RING_W / 2.0, RING_H / 2.0, 30);
    setColor(cr, hex(pal::WHITE, 0.95));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(pal::CORAL, 0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// ---- clearLight and successAni
// -----------------------------------------------------------------------------

constexpr int RAYS_W = 400, RAYS_H = 400;

// Twelve soft light rays around a bright centre.
void rays(cairo_t* cr) {
    const double cx = RAYS_W / 2.0, cy = RAYS_H / 2.0, r = RAYS_W / 2.0 - 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, deg(i * 30));
        double spread = deg(i % 2 ? 6 : 9);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, r * std::cos(-spread), r * std::sin(-spread));
        cairo_arc(cr, 0, 0, r, -spread, spread);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 10, 0, 0, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.92, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.88, 0.45, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.82, 0.25, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

constexpr int STAR_W = 52, STAR_H = 52;

void star(cairo_t* cr, unsigned fill) {
    starBody(cr, STAR_W / 2.0, STAR_H / 2.0 + 1, 22, fill);
}

constexpr int SPARKLE_W = 40, SPARKLE_H = 40;

constexpr int BADGE_W = 220, BADGE_H = 220;

// The celebration badge: a big smiling golden star on a round coral medal with a white rim.
void badge(cairo_t* cr) {
    const double cx = BADGE_W / 2.0, cy = BADGE_H / 2.0;
    // Scalloped medal behind the star.
    PathFn medal = [=](cairo_t* c) {
        for (int i = 0; i < 16; ++i) {
            double a = deg(i * 22.5);
            circlePath(c, cx + std::cos(a) * 86, cy + std::sin(a) * 86, 20);
        }
        circlePath(c, cx, cy, 88);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    medal(cr);
    setColor(cr, shade(pal::CORAL, -35));
    cairo_set_line_width(cr, OUTLINE * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(pal::CORAL));
    cairo_fill(cr);
    cairo_restore(cr);
    shadeBands(cr, medal, hex(pal::CORAL));
    cairo_new_path(cr);
    circlePath(cr, cx, cy, 74);
    setColor(cr, hex(pal::WHITE, 0.9));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Golden star with a happy face.
    body(
        cr, [=](cairo_t* c) { starPath(c, cx, cy + 4, 68, 36, 5); }, pal::SUNNY);
    cairo_save(cr);
    setColor(cr, hex(0x5A3A22));
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_arc(cr, cx + side * 15, cy + 6, 7, deg(200), deg(340));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 14, cy + 18);
    cairo_curve_to(cr, cx - 8, cy + 32, cx + 8, cy + 32, cx + 14, cy + 18);
    cairo_close_path(cr);
    setColor(cr, hex(0x9E3A34));
    cairo_fill(cr);
    cairo_restore(cr);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * 28, cy + 20);
        cairo_scale(cr, 9, 6);
        radialSource(cr, 0, 0, 1, hex(0xFF8A9E, 0.8), hex(0xFF8A9E, 0));
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

constexpr int RIBBON_W = 300, RIBBON_H = 84;

// A banner ribbon with folded tails under the badge.
void ribbon(cairo_t* cr) {
    const double cx = RIBBON_W / 2.0;
    for (int side : {-1, 1}) {
        PathFn tailPath = [=](cairo_t* c) {
            double x0 = cx + side * 96, x1 = cx + side * 146;
            cairo_move_to(c, x0, 30);
            cairo_line_to(c, x1, 30);
            cairo_line_to(c, x1 - side * 14, 52);
            cairo_line_to(c, x1, 74);
            cairo_line_to(c, x0, 74);
            cairo_close_path(c);
        };
        body(cr, tailPath, shade(pal::SKY, -12));
    }
    PathFn band = [=](cairo_t* c) {
        cairo_move_to(c, cx - 116, 18);
        cairo_curve_to(c, cx - 40, 6, cx + 40, 6, cx + 116, 18);
        cairo_line_to(c, cx + 116, 60);
        cairo_curve_to(c, cx + 40, 48, cx - 40, 48, cx - 116, 60);
        cairo_close_path(c);
    };
    body(cr, band, pal::SKY);
    // A row of little white stars along the band.
    for (int i = -2; i <= 2; ++i) {
        double x = cx + i * 38, y = 34 - 4 * std::cos(i * 0.35);
        cairo_new_path(cr);
        starPath(cr, x, y, 9, 4.5, 5);
        setColor(cr, hex(pal::WHITE, 0.95));
        cairo_fill(cr);
    }
}

constexpr int CONFETTI_W = 22, CONFETTI_H = 22;

// Confetti: 0 coral strip, 1 sky dot, 2 sunny strip, 3 mint dot.
void confetti(cairo_t* cr, int i) {
    const double c = CONFETTI_W / 2.0;
    BodyStyle st;
    st.outline = 2;
    st.gloss = false;
    if (i % 2 == 0)
        body(
            cr, [=](cairo_t* k) { roundedRect(k, c - 4, c - 9, 8, 18, 3); }, ACCENTS[i], st);
    else
        body(
            cr, [=](cairo_t* k) { circlePath(k, c, c, 7); }, ACCENTS[i], st);
}

// ---- fireworkAni -----------------------------------------------------------------------------------------

constexpr int SPARK_W = 40, SPARK_H = 16;

// A teardrop streak pointing along +x with a white-hot head (centred; the bone moves it outward).
void spark(cairo_t* cr, unsigned color) {
    const double cy = SPARK_H / 2.0;
    Rgb c = hex(color);
    cairo_new_path(cr);
    cairo_move_to(cr, 2, cy);
    cairo_curve_to(cr, 14, cy - 3, 26, cy - 7, 32, cy - 6);
    cairo_arc(cr, 32, cy, 6, deg(-90), deg(90));
    cairo_curve_to(cr, 26, cy + 7, 14, cy + 3, 2, cy);
    cairo_close_path(cr);
    linearSource(cr, 2, 0, 38, 0, withAlpha(c, 0), c);
    cairo_fill(cr);
    cairo_new_path(cr);
    circlePath(cr, 32, cy, 3.5);
    setColor(cr, mix(c, hex(pal::WHITE), 0.75));
    cairo_fill(cr);
}

constexpr int DOT_W = 16, DOT_H = 16;

void dot(cairo_t* cr, unsigned color) {
    Rgb c = hex(color);
    glow(cr, DOT_W, DOT_H, mix(c, hex(pal::WHITE), 0.5), c);
}

}  // namespace

ART_FAMILY(SkeletonFeedback) {
    addFrame(ATLAS, "touchFinger0000", FINGER_W, FINGER_H, [](cairo_t* cr, int, int) { finger(cr); });
    addFrame(ATLAS, "touchRing0000", RING_W, RING_H, [](cairo_t* cr, int, int) { tapRing(cr); });

    addFrame(ATLAS, "clearRays0000", RAYS_W, RAYS_H, [](cairo_t* cr, int, int) { rays(cr); });
    addFrame(ATLAS, "clearGlow0000", 220, 220,
             [](cairo_t* cr, int w, int h) { glow(cr, w, h, hex(0xFFFFF0, 0.95), hex(pal::SUNNY)); });
    for (int i = 0; i < 4; ++i)
        addFrame(ATLAS, frameName("clearStar", i), STAR_W, STAR_H,
                 [i](cairo_t* cr, int, int) { star(cr, ACCENTS[i]); });
    addFrame(ATLAS, "clearSparkle0000", SPARKLE_W, SPARKLE_H,
             [](cairo_t* cr, int w, int h) { sparkle(cr, w / 2.0, h / 2.0, w / 2.0 - 2, hex(pal::WHITE)); });

    addFrame(CELEBRATION, "successRays0000", RAYS_W, RAYS_H, [](cairo_t* cr, int, int) { rays(cr); });
    for (int i = 0; i < 4; ++i)
        addFrame(CELEBRATION, frameName("successStar", i), STAR_W, STAR_H,
                 [i](cairo_t* cr, int, int) { star(cr, ACCENTS[i]); });
    addFrame(CELEBRATION, "successBadge0000", BADGE_W, BADGE_H, [](cairo_t* cr, int, int) { badge(cr); });
    addFrame(CELEBRATION, "successRibbon0000", RIBBON_W, RIBBON_H, [](cairo_t* cr, int, int) { ribbon(cr); });
    for (int i = 0; i < 4; ++i)
        addFrame(CELEBRATION, frameName("successConfetti", i), CONFETTI_W, CONFETTI_H,
                 [i](cairo_t* cr, int, int) { confetti(cr, i); });

    for (int i = 0; i < 4; ++i) {
        addFrame(CELEBRATION, frameName("fireworkSpark", i), SPARK_W, SPARK_H,
                 [i](cairo_t* cr, int, int) { spark(cr, ACCENTS[i]); });
        addFrame(CELEBRATION, frameName("fireworkDot", i), DOT_W, DOT_H,
                 [i](cairo_t* cr, int, int) { dot(cr, ACCENTS[i]); });
    }
    addFrame(CELEBRATION, "fireworkFlash0000", 96, 96,
             [](cairo_t* cr, int w, int h) { glow(cr, w, h, hex(0xFFFFFF, 1), hex(pal::SUNNY)); });
}

}  // namespace art
