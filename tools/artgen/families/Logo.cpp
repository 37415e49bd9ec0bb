// The maker's splash bitmaps (one per screen shape) and the wooden strip under the bottom banner.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

void chefHat(cairo_t* cr, double cx, double cy, double s) {
    PathFn puff = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, cx - s * 0.32, cy - s * 0.12, s * 0.26, 0, 2 * PI);
        cairo_new_sub_path(c);
        cairo_arc(c, cx + s * 0.32, cy - s * 0.12, s * 0.26, 0, 2 * PI);
        cairo_new_sub_path(c);
        cairo_arc(c, cx, cy - s * 0.26, s * 0.32, 0, 2 * PI);
        cairo_new_sub_path(c);
        roundedRect(c, cx - s * 0.42, cy - s * 0.14, s * 0.84, s * 0.36, s * 0.08);
    };
    cairo_new_path(cr);
    puff(cr);
    setColor(cr, 0xD9CFC4);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    puff(cr);
    setColor(cr, 0xFFFFFF);
    cairo_fill(cr);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - s * 0.44, cy + s * 0.16, s * 0.88, s * 0.2, s * 0.08); },
        0xFFFFFF, BodyStyle{.gloss = false, .outlinePct = -22});
}

void logo(cairo_t* cr, int w, int h) {
    // Warm sunny background with soft rays.
    radialSource(cr, w / 2.0, h * 0.45, h * 0.75, hex(0xFFE9A8), hex(0xFFB86B));
    cairo_paint(cr);
    double cx = w / 2.0, cy = h * 0.46;
    for (int i = 0; i < 24; ++i) {
        double a0 = i * 2 * PI / 24, a1 = a0 + PI / 24;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * h, cy + std::sin(a0) * h);
        cairo_line_to(cr, cx + std::cos(a1) * h, cy + std::sin(a1) * h);
        cairo_close_path(cr);
        setColor(cr, hex(0xFFFFFF, 0.14));
        cairo_fill(cr);
    }
    double word = std::min(w * 0.9, 430.0);
    // Wordmark with a little chef hat sitting on the "I".
    TitleStyle st;
    st.top = 0xFF8E6E;
    st.bottom = 0xE9553A;
    st.outlineWidth = 16;
    st.rimWidth = 9;
    drawTitleText(cr, "PLINDO", 110, cx - word / 2, cy - 60, word, 130, st);
    cairo_save(cr);
    cairo_translate(cr, cx - word * 0.37, cy - 58);
    cairo_rotate(cr, deg(-16));
    chefHat(cr, 0, 0, 64);
    cairo_restore(cr);
    // Under the wordmark, a cream ribbon with a row of little ingredients: a picture, not words, so the
    // one logo greets players of every language.
    const double ry = cy + 100, rw = std::min(word * 0.72, 300.0);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - rw / 2, ry - 26, rw, 52, 26); }, pal::CREAM,
        BodyStyle{.gloss = false, .hasOutlineColor = true, .outlineColor = hex(0xE9A15A)});
    const double step = rw / 5;
    lettuceLeaf(cr, cx - step * 1.5, ry, 34, -20);
    miniTomato(cr, cx - step * 0.5, ry + 1, 14);
    carrotPiece(cr, cx + step * 0.5, ry + 2, 30, 10);
    mushroom(cr, cx + step * 1.5, ry + 2, 30, 8);
    for (auto [dx, dy, r] :
         {std::tuple{-0.38, -0.2, 16.0}, {0.4, -0.16, 12.0}, {0.32, 0.22, 10.0}, {-0.3, 0.26, 9.0}})
        sparkle(cr, cx + dx * word, cy + dy * h * 0.5, r, hex(0xFFFFFF));
}

// 480 × 64 strip under the bottom banner: a dark wooden band matching the table, lit along its top edge.
void bannerMask(cairo_t* cr, int w, int h) {
    woodGrain(cr, 0, 0, w, h, shade(pal::WOOD, -42), shade(pal::GRAIN, -48), 61, 0);
    cairo_rectangle(cr, 0, 0, w, 4);
    setColor(cr, shade(pal::WOOD, -10));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 4, w, 2);
    setColor(cr, hex(0x3A2414, 0.6));
    cairo_fill(cr);
}

}  // namespace

ART_FAMILY(Logo) {
    addBitmap("logo", 480, 800, logo);
    addBitmap("logo43", 600, 800, logo);
    addBitmap("logo169", 480, 854, logo);
    addBitmap("logo32", 532, 800, logo);
    addBitmap("Bgmask_H", 480, 64, bannerMask);
}

}  // namespace art
