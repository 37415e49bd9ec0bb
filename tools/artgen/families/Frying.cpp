// The pieces frying in the pot (third game atlas): each cutlet and the potato piece raw (frame 0, pale
// crumbs) and golden (frame 1), their lower edge melting into the oil, and the rings of oil bubbles
// around them. The pot clips each piece just below its centre, so only the upper band shows.
#include <cmath>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr unsigned OIL = 0xF3C451;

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

// Oil lapping at the piece: its lower edge takes a little of the oil's colour, and ripples ring it on the
// oil surface behind (drawn under the piece, so they show only round it).
void oilLine(cairo_t* cr, int w, double lineY, double rx) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    linearSource(cr, 0, lineY - 12, 0, lineY + 4, hex(OIL, 0), hex(OIL, 0.45));
    cairo_rectangle(cr, 0, lineY - 12, w, 40);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, w / 2.0, lineY - 2, rx + 6 + i * 9, 7 + i * 3);
        setColor(cr, hex(0xFFF8DA, 0.75 - 0.3 * i));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // A soft shadow of the piece on the oil.
    cairo_new_path(cr);
    ellipsePath(cr, w / 2.0 + 3, lineY, rx + 2, 8);
    setColor(cr, hex(0x8A4A10, 0.25));
    cairo_fill(cr);
    cairo_restore(cr);
}

void fryCutlet(cairo_t* cr, int w, int h, int recipe, bool fried) {
    CutletShape s = cutletShape(recipe);
    const double cy = 54;  // the face's top just inside the frame; the pot's clip cuts at 68
    cutlet(cr, w / 2.0, cy, s, fried ? Coat::Fried : Coat::Crumbed, false);
    if (fried) {
        // Deep golden toast towards the edges, a warm glow on top.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        radialSource(cr, w / 2.0 - 16, cy - 12, s.rx * 1.1, hex(0xFFD36A, 0.3), hex(0xB85F12, 0.55));
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_restore(cr);
        sparkle(cr, w * 0.27, cy - s.ry * 0.45, 9, hex(0xFFFFFF, 0.95));
        sparkle(cr, w * 0.68, cy - s.ry * 0.6, 6, hex(0xFFFFFF, 0.85));
    }
    oilLine(cr, w, cy + 12, s.rx);
}

// A chunky potato wedge lying high in its frame (the pot shows only the upper half).
void fryPotatoPiece(cairo_t* cr, int w, int, bool fried) {
    const Rgb fill = fried ? hex(0xEBA23A) : hex(pal::POTATO);
    PathFn p = [=](cairo_t* c) { roundedRect(c, 10, 6, w - 20, 34, 15); };
    body(cr, p, fill, BodyStyle{.outlinePct = fried ? -40.0 : -30.0});
    // Skin along the top edge and a few eyes or toasty specks.
    cairo_new_path(cr);
    roundedRect(cr, 16, 8, w - 32, 7, 3.5);
    setColor(cr, fried ? hex(0xC8741E, 0.8) : hex(pal::POTATO_SKIN, 0.9));
    cairo_fill(cr);
    Rand rnd(fried ? 3 : 4);
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, rnd.range(20, w - 20.0), rnd.range(18, 32), rnd.range(1, 2), 0, 2 * PI);
        setColor(cr, fried ? hex(0xB8661C, 0.8) : hex(0xD9B26A, 0.8));
        cairo_fill(cr);
    }
    if (fried) sparkle(cr, w * 0.3, 14, 5, hex(0xFFFFFF, 0.95));
    oilLine(cr, w, 30, (w - 20) / 2.0);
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
        liquidBubble(cr, x + rnd.range(-3, 3), y - phase * 6, r, alpha);
    }
    (void)h;
}

}  // namespace

ART_FAMILY(Frying) {
    const char* cutlets[3] = {"fryMeat", "fryCMeat", "fryFMeat"};
    for (int r = 0; r < 3; ++r)
        for (int f = 0; f < 2; ++f)
            addFrame("Game3", frameName(cutlets[r], f), 200, 116,
                     [r, f](cairo_t* cr, int w, int h) { fryCutlet(cr, w, h, r, f == 1); });
    for (int f = 0; f < 2; ++f)
        addFrame("Game3", frameName("fryPotato", f), 100, 60,
                 [f](cairo_t* cr, int w, int h) { fryPotatoPiece(cr, w, h, f == 1); });
    constexpr int BUBBLE_FRAMES = 4;
    for (int f = 0; f < BUBBLE_FRAMES; ++f) {
        addFrame("Game3", frameName("fryBubble", f), 230, 110, [f](cairo_t* cr, int w, int h) {
            bubbleRing(cr, w, h, f, BUBBLE_FRAMES, h / 2.0 + 6, 100, 7, 22, 5);
        });
        addFrame("Game3", frameName("fryBubbleS", f), 120, 60, [f](cairo_t* cr, int w, int h) {
            bubbleRing(cr, w, h, f, BUBBLE_FRAMES, h / 2.0 - 2, 50, 4.5, 12, 9);
        });
    }
}

}  // namespace art
