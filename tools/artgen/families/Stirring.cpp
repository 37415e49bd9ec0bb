// The first stirring tool, a wooden spatula ("handle1", third game atlas, 100 × 360, working end round
// its pivot (50, 330)), shared by the pot and the sauce bowl.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

void spatula(cairo_t* cr, int, int) {
    PathFn shaft = [](cairo_t* c) {
        cairo_move_to(c, 44, 292);
        cairo_line_to(c, 50, 70);
        cairo_line_to(c, 66, 70);
        cairo_line_to(c, 58, 292);
        cairo_close_path(c);
    };
    body(cr, shaft, pal::WOOD, BodyStyle{.gloss = false});
    body(
        cr, [](cairo_t* c) { roundedRect(c, 44, 8, 28, 90, 14); }, shade(pal::WOOD, -8));
    PathFn blade = [](cairo_t* c) { roundedRect(c, 18, 286, 64, 68, 18); };
    body(cr, blade, shade(pal::WOOD, 6));
    for (double x : {36.0, 50.0, 64.0}) {
        cairo_new_path(cr);
        roundedRect(cr, x - 3, 300, 6, 36, 3);
        setColor(cr, shade(pal::WOOD, -28));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 58, 24, 5, 0, 2 * PI);
    setColor(cr, shade(pal::WOOD, -30));
    cairo_fill(cr);
}

}  // namespace

ART_FAMILY(Stirring) {
    addFrame("Game3", "handle10000", 100, 360, spatula);
}

}  // namespace art
