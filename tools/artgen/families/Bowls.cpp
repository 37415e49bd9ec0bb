// The two big bowls, each as a back picture (outside, inside and far rim) and a front picture (the near
// wall and rim, drawn over the contents): the egg bowl of the mixing station (first game atlas,
// "tangBowlB"/"tangBowlT") and the wooden salad bowl of the sauce bowl station (third game atlas,
// "bowlB"/"bowlT"). Both are 330 wide; the opening is an ellipse centred at (164, 150) of the bowl, the
// front picture starts 122 units down.
#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr double OX = 164, OY = 150, ORX = 152, ORY = 82;  // the opening, in the back picture
constexpr double BOTTOM = 266;                             // lowest point of the bowl
constexpr double FRONT_Y = 122;                            // where the front picture starts

struct BowlLook {
    unsigned outside, inside, stripe;
    bool wood;
};
constexpr BowlLook EGG_BOWL = {pal::SKY, 0xFFFDF6, pal::WHITE, false};
constexpr BowlLook SALAD_BOWL = {pal::WOOD, 0xF0C590, pal::GRAIN, true};

// The outer wall below the opening: from the ends of the opening down round the bottom.
void wallPath(cairo_t* c, double dy) {
    cairo_move_to(c, OX - ORX, OY - dy);
    cairo_curve_to(c, OX - ORX, OY + 70 - dy, OX - 80, BOTTOM - dy, OX, BOTTOM - dy);
    cairo_curve_to(c, OX + 80, BOTTOM - dy, OX + ORX, OY + 70 - dy, OX + ORX, OY - dy);
    // Back along the near half of the opening.
    cairo_save(c);
    cairo_translate(c, OX, OY - dy);
    cairo_scale(c, ORX, ORY);
    cairo_arc(c, 0, 0, 1, 0, PI);
    cairo_restore(c);
    cairo_close_path(c);
}

void opening(cairo_t* c) {
    ellipsePath(c, OX, OY, ORX, ORY);
}

void back(cairo_t* cr, int, int, const BowlLook& L) {
    groundShadow(cr, OX + 6, BOTTOM - 6, ORX * 0.8, 12, 0.22);
    // Inside: lit from the upper left, the far wall darker at the top.
    cairo_new_path(cr);
    opening(cr);
    linearSource(cr, 0, OY - ORY, 0, OY + ORY, shade(L.inside, -24), shade(L.inside, 4));
    cairo_fill(cr);
    if (L.wood) {
        cairo_save(cr);
        cairo_new_path(cr);
        opening(cr);
        cairo_clip(cr);
        for (int i = 0; i < 7; ++i) {
            cairo_new_path(cr);
            ellipsePath(cr, OX, OY + 10, ORX - 14 - i * 18, ORY - 8 - i * 10);
            setColor(cr, withAlpha(shade(L.inside, -12), 0.5));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    wallPath(cr, 0);
    setColor(cr, L.outside);
    cairo_fill(cr);
    outlinePath(cr, opening, hex(L.outside), OUTLINE + 4, -10);
    outlinePath(cr, opening, hex(L.outside), 2, -35);
}

void front(cairo_t* cr, int, int, const BowlLook& L) {
    const double dy = FRONT_Y;
    PathFn wall = [=](cairo_t* c) { wallPath(c, dy); };
    body(cr, wall, L.outside);
    // A stripe (ceramic) or grain lines (wood) round the belly.
    cairo_save(cr);
    cairo_new_path(cr);
    wall(cr);
    cairo_clip(cr);
    for (int i = 0; i < (L.wood ? 3 : 1); ++i) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, OX, OY - dy + 26 + i * 18);
        cairo_scale(cr, ORX, ORY);
        cairo_arc(cr, 0, 0, 1, deg(5), deg(175));
        cairo_restore(cr);
        setColor(cr, withAlpha(hex(L.stripe), L.wood ? 0.6 : 0.9));
        cairo_set_line_width(cr, L.wood ? 2 : 7);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The near rim: thick, with light along its top.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, OX, OY - dy);
    cairo_scale(cr, ORX, ORY);
    cairo_arc(cr, 0, 0, 1, 0, PI);
    cairo_restore(cr);
    setColor(cr, shade(L.outside, 12));
    cairo_set_line_width(cr, OUTLINE + 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, OX, OY - dy - 1);
    cairo_scale(cr, ORX - 2, ORY - 2);
    cairo_arc(cr, 0, 0, 1, deg(60), deg(150));
    cairo_restore(cr);
    setColor(cr, hex(0xFFFFFF, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

ART_FAMILY(Bowls) {
    addFrame("Game1", "tangBowlB0000", 330, 272, [](cairo_t* cr, int w, int h) { back(cr, w, h, EGG_BOWL); });
    addFrame("Game1", "tangBowlT0000", 332, 150,
             [](cairo_t* cr, int w, int h) { front(cr, w, h, EGG_BOWL); });
    addFrame("Game3", "bowlB0000", 330, 272, [](cairo_t* cr, int w, int h) { back(cr, w, h, SALAD_BOWL); });
    addFrame("Game3", "bowlT0000", 330, 150, [](cairo_t* cr, int w, int h) { front(cr, w, h, SALAD_BOWL); });
}

}  // namespace art
