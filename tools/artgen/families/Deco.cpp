// Decorations of the plate (deco atlas "deco<g>NNNN") and their menu icons (icon atlas "icon<g>NNNN"); the
// drawing canvas's stickers come from the same drawings (Ending.cpp). Icons are round badges: 86 × 86 in
// group 2 (five columns), 98 × 98 in the other groups.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Decorations.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

std::string frame(const char* prefix, int g, int i) {
    char buf[32];
    if (g >= 0)
        std::snprintf(buf, sizeof buf, "%s%d%04d", prefix, g, i);
    else
        std::snprintf(buf, sizeof buf, "%s%04d", prefix, i);
    return buf;
}

constexpr unsigned BADGE[DECO_GROUPS] = {pal::SKY, pal::SUNNY, 0xFF9EC4, pal::MINT, 0xB79CF0};

void icon(cairo_t* cr, int w, int h, int g, int i) {
    double cx = w / 2.0, cy = h / 2.0 - 2, r = w / 2.0 - 4;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 3, r, 0, 2 * PI);
    setColor(cr, shade(BADGE[g], -38));
    cairo_fill(cr);
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * PI); }, BADGE[g]);
    Rgb disc = mix(hex(0xFFFFFF), hex(BADGE[g]), 0.22);
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, r * 0.8, 0, 2 * PI); }, disc,
        BodyStyle{.outline = 2.5, .highlight = 0, .gloss = false, .outlinePct = -12});
    double inner = r * 1.42;
    if (g == 1) {
        // Sauce drawings are shown on a little golden cutlet, as they will look on the dish.
        CutletShape cut;
        cut.rx = r * 0.66, cut.ry = r * 0.46, cut.thick = 4, cut.seed = unsigned(i + 3);
        cutlet(cr, cx, cy - 2, cut, Coat::Fried, false);
        cairo_save(cr);
        cairo_translate(cr, cx - inner / 2, cy - inner / 2);
        drawDeco(cr, g, i, inner, inner);
        cairo_restore(cr);
    } else {
        double box = g == 0 ? inner * 1.05 : inner * (g == 3 ? 0.95 : 0.92);
        cairo_save(cr);
        cairo_translate(cr, cx - box / 2, cy - box / 2);
        drawDeco(cr, g, i, box, box);
        cairo_restore(cr);
    }
}

}  // namespace

ART_FAMILY(Deco) {
    for (int g = 0; g < DECO_GROUPS; ++g) {
        int side = g == 2 ? 86 : 98;
        for (int i = 0; i < DECO_COUNT[g]; ++i) {
            addFrame("GameIcon", frame("icon", g, i), side, side,
                     [g, i](cairo_t* cr, int w, int h) { icon(cr, w, h, g, i); });
            addFrame("GameDeco", frame("deco", g, i), DECO_W[g], DECO_H[g],
                     [g, i](cairo_t* cr, int w, int h) { drawDeco(cr, g, i, w, h); });
        }
    }
}

}  // namespace art
