// Single pictures that later work builds on: the pot (third game atlas) and the ad-free badge.
#include "tools/artgen/Art.h"
#include "tools/artgen/Kitchenware.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

// 90 × 90 "no ads" badge: sunny round badge with a little ad screen crossed out by a coral band.
void adfreeBadge(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0 - 2, r = w / 2.0 - 6;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 4, r, 0, 2 * PI);
    setColor(cr, shade(pal::SUNNY, -35));
    cairo_fill(cr);
    body(
        cr, [=](cairo_t* c) { starPath(c, cx, cy, r, r * 0.86, 14, -90); }, pal::SUNNY);
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, r * 0.7, 0, 2 * PI); }, pal::WHITE,
        BodyStyle{.outline = 3, .gloss = false});
    adScreen(cr, cx, cy, r * 0.95);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.6, 0, 2 * PI);
    cairo_move_to(cr, cx - r * 0.42, cy + r * 0.42);
    cairo_line_to(cr, cx + r * 0.42, cy - r * 0.42);
    setColor(cr, pal::CORAL);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

ART_FAMILY(Extras) {
    addFrame("Game3", "pot0000", 300, 200,
             [](cairo_t* cr, int w, int h) { potPicture(cr, 4, 4, w - 8, h - 8); });
    addFrame("AdfreeTexture", "adfreeBtn0000", 90, 90, adfreeBadge);
}

}  // namespace art
