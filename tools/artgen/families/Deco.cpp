// Decorations of the plate (deco atlas: the sauce drawings and stickers "decoObj<g>NNNN" of groups 1, 2
// and 4; background atlas: the dishes "dishNNNN" and the standing bottles "bottleNNNN"), their menu icons
// (icon atlas "icon<g>NNNN"); the drawing canvas's stickers come from the same drawings (Ending.cpp). Icons
// are round badges: 86 × 86 in group 2 (five columns), 98 × 98 in the other groups.
#include <cmath>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Decorations.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

// Frame i of a group's sequence: the group's digit (when g >= 0) follows the prefix.
std::string frame(const char* prefix, int g, int i) {
    return frameName(g >= 0 ? prefix + std::to_string(g) : std::string(prefix), i);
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

// The plate shows a dish 1.3 times its frame size with the frame's corner at (-20, 160): the frame puts the
// dish's centre at stage (240, 425), drawn as a wide oval platter, low enough that the cook's eyes peek
// over its rim and the cutlet lies in its well.
constexpr int DISH_W = 400, DISH_H = 340;
constexpr double DISH_CX = 200, DISH_CY = 204, DISH_SCALE = 0.9, DISH_SQUASH = 0.8;
// The bottle stands on the table behind the dish's upper left, 1.25 times its frame size with its corner
// at (-4, 69): the frame's bottom edge is the table's front line at stage y 400.
constexpr int BOTTLE_W = 72, BOTTLE_H = 265;

void dishFrame(cairo_t* cr, int i) {
    cairo_save(cr);
    cairo_translate(cr, DISH_CX, DISH_CY);
    cairo_scale(cr, DISH_SCALE, DISH_SCALE * DISH_SQUASH);
    cairo_translate(cr, -DECO_W[0] / 2.0, -DECO_H[0] / 2.0);
    drawPlateDeco(cr, i);
    cairo_restore(cr);
}

void bottleFrame(cairo_t* cr, int i) {
    // The design box scaled to the frame's width, standing on the frame's bottom edge on its shadow.
    const double k = BOTTLE_W / double(DECO_W[3]);
    groundShadow(cr, BOTTLE_W / 2.0, BOTTLE_H - 8, BOTTLE_W * 0.42, 6, 0.2);
    cairo_save(cr);
    cairo_translate(cr, 0, BOTTLE_H - 4 - DECO_H[3] * k);
    cairo_scale(cr, k, k);
    drawBottleDeco(cr, i);
    cairo_restore(cr);
}

// The name of decoration i of group g in the deco atlas.
std::string decoName(int g, int i) {
    if (g == 0) return frame("dish", -1, i);
    if (g == 3) return frame("bottle", -1, i);
    return frame("decoObj", g, i);
}

}  // namespace

ART_FAMILY(Deco) {
    for (int g = 0; g < DECO_GROUPS; ++g) {
        int side = g == 2 ? 86 : 98;
        for (int i = 0; i < DECO_COUNT[g]; ++i) {
            addFrame("GameIcon", frame("icon", g, i), side, side,
                     [g, i](cairo_t* cr, int w, int h) { icon(cr, w, h, g, i); });
            // The dishes and the standing bottles are drawn with the table and the plated cutlet, so they
            // share the background's atlas: the plate is then drawn in the table's draw call.
            if (g == 0)
                addFrame("Bg", decoName(g, i), DISH_W, DISH_H,
                         [i](cairo_t* cr, int, int) { dishFrame(cr, i); });
            else if (g == 3)
                addFrame("Bg", decoName(g, i), BOTTLE_W, BOTTLE_H,
                         [i](cairo_t* cr, int, int) { bottleFrame(cr, i); });
            else
                addFrame("GameDeco", decoName(g, i), DECO_W[g], DECO_H[g],
                         [g, i](cairo_t* cr, int w, int h) { drawDeco(cr, g, i, w, h); });
        }
    }
}

}  // namespace art
