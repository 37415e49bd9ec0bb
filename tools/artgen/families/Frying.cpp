// The pieces frying in the pot (third game atlas): each cutlet and the potato piece raw (frame 0, pale
// crumbs) and golden (frame 1), their lower edge melting into the oil, and the rings of oil bubbles
// around them. The pot clips each piece just below its centre, so only the upper band shows.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr unsigned OIL = 0xF3C451;

std::string num(const std::string& prefix, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", i);
    return prefix + buf;
}

CutletShape cutletShape(int recipe) {
    CutletShape s;
    if (recipe == 0) {
        s.rx = 86, s.ry = 48, s.thick = 8, s.lumpiness = 1.0, s.seed = 3;
    } else if (recipe == 1) {
        s.rx = 78, s.ry = 46, s.thick = 13, s.lumpiness = 0.3, s.seed = 7;
    } else {
        s.rx = 92, s.ry = 34, s.thick = 9, s.lumpiness = 0.7, s.seed = 11;
    }
    return s;
}

// Oil lapping up the piece's lower half: a golden, glossy band that fades out upwards.
void oilLine(cairo_t* cr, int w, double lineY) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    linearSource(cr, 0, lineY - 16, 0, lineY + 4, hex(OIL, 0), hex(OIL, 0.75));
    cairo_rectangle(cr, 0, lineY - 16, w, 40);
    cairo_fill(cr);
    cairo_restore(cr);
    // A bright glint where the oil meets the piece.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2, lineY + 1);
    cairo_curve_to(cr, w * 0.4, lineY - 3, w * 0.6, lineY - 3, w * 0.8, lineY + 1);
    setColor(cr, hex(0xFFF6C8, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fryCutlet(cairo_t* cr, int w, int h, int recipe, bool fried) {
    CutletShape s = cutletShape(recipe);
    const double cy = h / 2.0 - s.thick / 2 - 2;
    cutlet(cr, w / 2.0, cy, s, fried ? Coat::Fried : Coat::Crumbed, false);
    if (fried) {
        // Deep golden toast along the edges and a warm glow on top.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        radialSource(cr, w / 2.0 - 14, cy - 10, s.rx * 1.1, hex(0xFFE08A, 0.25), hex(pal::CUTLET_DARK, 0.45));
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_restore(cr);
        sparkle(cr, w * 0.25, cy - s.ry * 0.45, 8, hex(0xFFFFFF, 0.95));
        sparkle(cr, w * 0.7, cy - s.ry * 0.6, 5, hex(0xFFFFFF, 0.85));
    }
    oilLine(cr, w, h / 2.0 + 8);
}

void fryPotatoPiece(cairo_t* cr, int w, int h, bool fried) {
    potatoStick(cr, w / 2.0, h / 2.0 - 3, w - 18, 24, 0, fried ? 0.95 : 0.0);
    if (fried) sparkle(cr, w * 0.3, h * 0.22, 5, hex(0xFFFFFF, 0.9));
    oilLine(cr, w, h / 2.0 - 1);
}

void bubble(cairo_t* cr, double x, double y, double r, double alpha) {
    if (r < 0.8 || alpha <= 0) return;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    setColor(cr, hex(0xFFF3C0, 0.35 * alpha));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xFFFFFF, 0.9 * alpha));
    cairo_set_line_width(cr, std::max(1.0, r * 0.28));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.28, 0, 2 * PI);
    setColor(cr, hex(0xFFFFFF, 0.95 * alpha));
    cairo_fill(cr);
}

// Bubbles rising around the piece along the oil line; each frame lets every bubble grow a little and
// the oldest pop, so the loop of `frames` frames fizzes without a jump.
void bubbleRing(cairo_t* cr, int w, int h, int frame, int frames, double lineY, double spread, double size,
                int count, unsigned seed) {
    Rand rnd(seed);
    for (int i = 0; i < count; ++i) {
        // Along the line, more at the two ends where the piece meets the oil.
        double u = rnd.uniform();
        double side = (i % 2 == 0) ? -1 : 1;
        double x = w / 2.0 + side * (spread * (0.55 + 0.45 * u));
        if (i % 5 == 4) x = w / 2.0 + (rnd.uniform() - 0.5) * spread * 1.4;
        double y = lineY - rnd.range(0, 10);
        double phase = std::fmod(rnd.uniform() + double(frame) / frames, 1.0);
        double r = size * (0.35 + 0.9 * phase) * rnd.range(0.6, 1.1);
        double alpha = phase < 0.85 ? 1.0 : (1.0 - phase) / 0.15;
        bubble(cr, x + rnd.range(-3, 3), y - phase * 6, r, alpha);
    }
    (void)h;
}

}  // namespace

ART_FAMILY(Frying) {
    const char* cutlets[3] = {"fryMeat", "fryCMeat", "fryFMeat"};
    for (int r = 0; r < 3; ++r)
        for (int f = 0; f < 2; ++f)
            addFrame("Game3", num(cutlets[r], f), 200, 116,
                     [r, f](cairo_t* cr, int w, int h) { fryCutlet(cr, w, h, r, f == 1); });
    for (int f = 0; f < 2; ++f)
        addFrame("Game3", num("fryPotato", f), 100, 60,
                 [f](cairo_t* cr, int w, int h) { fryPotatoPiece(cr, w, h, f == 1); });
    constexpr int BUBBLE_FRAMES = 4;
    for (int f = 0; f < BUBBLE_FRAMES; ++f) {
        addFrame("Game3", num("fryBubble", f), 230, 110, [f](cairo_t* cr, int w, int h) {
            bubbleRing(cr, w, h, f, BUBBLE_FRAMES, h / 2.0 + 4, 100, 7, 22, 5);
        });
        addFrame("Game3", num("fryBubbleS", f), 120, 60, [f](cairo_t* cr, int w, int h) {
            bubbleRing(cr, w, h, f, BUBBLE_FRAMES, h / 2.0 - 2, 50, 4.5, 12, 9);
        });
    }
}

}  // namespace art
