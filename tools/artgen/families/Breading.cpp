// The breading station (first game atlas): the iron plate and the flour bag of the flour scene with the
// flour heap it pours, the powder box full of golden crumbs with its front lip, and the crumb coats
// pressed onto each recipe's egg-dipped cutlet.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr unsigned CRUMB = 0xF7E2AE;  // pale fresh crumbs: the golden coat stands out on them
constexpr unsigned KRAFT = 0xE8CFA0;
constexpr unsigned CERAMIC = 0x8FD0F0;

// A wide steel tray seen from above: raised rim, flat brushed floor (580 × 280, its edges off screen).
void ironPlate(cairo_t* cr, int w, int h) {
    groundShadow(cr, w / 2.0 + 4, h - 20.0, w / 2.0 - 20, 16, 0.22);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 6, 8, w - 12.0, h - 24.0, 46); }, pal::METAL,
        BodyStyle{.outlinePct = -30});
    cairo_new_path(cr);
    roundedRect(cr, 30, 28, w - 60.0, h - 66.0, 32);
    linearSource(cr, 0, 28, 0, h - 38.0, shade(pal::METAL, 6), shade(pal::METAL, -8));
    cairo_fill(cr);
    // Brushed lines on the floor.
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, 30, 28, w - 60.0, h - 66.0, 32);
    cairo_clip(cr);
    Rand rnd(5);
    for (int i = 0; i < 26; ++i) {
        double y = rnd.range(34, h - 44.0), x = rnd.range(30, w - 200.0);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rnd.range(60, 170), y);
        setColor(cr, hex(0xFFFFFF, rnd.range(0.12, 0.3)));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    outlinePath(
        cr, [=](cairo_t* c) { roundedRect(c, 30, 28, w - 60.0, h - 66.0, 32); }, hex(pal::METAL), 2.5, -22);
    // Light on the upper-left rim.
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 17);
    cairo_line_to(cr, 260, 17);
    setColor(cr, hex(0xFFFFFF, 0.7));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The flour poured over the cutlet (320 × 260, turned and grown about its centre, which the station puts
// at (240, 420)): a wide white dusting over the upper part, where the cutlets lie, with a powdery mound
// where the stream landed and a few flecks around it.
void flourHeap(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 - 38;  // the dusting's centre: over the cutlet
    const double rx = w / 2.0 - 8, ry = h * 0.36;
    cairo_pattern_t* dust = cairo_pattern_create_radial(cx, cy, 8, cx, cy, rx);
    cairo_pattern_add_color_stop_rgba(dust, 0, 1, 1, 0.99, 0.97);
    cairo_pattern_add_color_stop_rgba(dust, 0.55, 1, 0.99, 0.96, 0.85);
    cairo_pattern_add_color_stop_rgba(dust, 0.8, 1, 0.99, 0.96, 0.45);
    cairo_pattern_add_color_stop_rgba(dust, 1, 1, 0.99, 0.96, 0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    cairo_translate(cr, -cx, -cy);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, rx, 0, 2 * PI);
    cairo_set_source(cr, dust);
    cairo_fill(cr);
    cairo_restore(cr);
    // Soft lumps in the dusting catch the light from the upper left.
    Rand lumps(9);
    for (int i = 0; i < 9; ++i) {
        const double a = lumps.range(0, 2 * PI), r = std::sqrt(lumps.uniform()) * 0.6;
        const double x = cx + std::cos(a) * r * rx, y = cy + std::sin(a) * r * ry;
        cairo_new_path(cr);
        ellipsePath(cr, x, y, lumps.range(14, 26), lumps.range(6, 10));
        radialSource(cr, x - 6, y - 3, 24, hex(0xFFFFFF, 0.95), hex(0xF3ECE0, 0.0));
        cairo_fill(cr);
    }
    powderMound(cr, cx - 6, cy - 8, w * 0.2, h * 0.13, hex(0xFFFDF8), 17);
    Rand rnd(23);
    for (int i = 0; i < 90; ++i) {
        const double a = rnd.range(0, 2 * PI), r = std::sqrt(rnd.uniform());
        cairo_new_path(cr);
        cairo_arc(cr, cx + std::cos(a) * r * rx * 1.02, cy + std::sin(a) * r * ry * 1.1, rnd.range(1, 2.6), 0,
                  2 * PI);
        setColor(cr, hex(i % 5 ? 0xFFFFFF : 0xEFE3D0, rnd.range(0.6, 1)));
        cairo_fill(cr);
    }
}

// A kraft paper flour bag with a wheat label; its open spout is the upper-left corner, where the flour
// leaves when the bag is tipped (190 × 170; the bag turns around (95, 140)).
void flourBag(cairo_t* cr, int w, int h) {
    PathFn bag = [=](cairo_t* c) {
        cairo_move_to(c, 18, 26);
        cairo_line_to(c, 60, 12);
        cairo_curve_to(c, 100, 18, 140, 14, w - 20.0, 22);
        cairo_line_to(c, w - 14.0, h - 22.0);
        cairo_curve_to(c, w - 14.0, h - 8.0, w - 26.0, h - 6.0, w - 40.0, h - 6.0);
        cairo_line_to(c, 40, h - 6.0);
        cairo_curve_to(c, 24, h - 6.0, 14, h - 10.0, 14, h - 24.0);
        cairo_close_path(c);
    };
    body(cr, bag, KRAFT);
    // Flour peeking out of the open top.
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 26);
    cairo_curve_to(cr, 40, 2, 70, 4, 92, 16);
    cairo_curve_to(cr, 66, 22, 40, 24, 20, 26);
    setColor(cr, pal::WHITE);
    cairo_fill(cr);
    outlinePath(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 20, 26);
            cairo_curve_to(c, 40, 2, 70, 4, 92, 16);
        },
        hex(0xE9E2D6), 2.5, -15);
    // Folded top edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 14);
    cairo_curve_to(cr, 100, 24, 140, 20, w - 20.0, 28);
    setColor(cr, shade(KRAFT, -25));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The label: a cream oval with a golden ear of wheat.
    const double lx = w / 2.0 + 4, ly = h / 2.0 + 14;
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, lx, ly, 52, 40); }, pal::CREAM, BodyStyle{.outline = 2.5});
    cairo_new_path(cr);
    cairo_move_to(cr, lx, ly + 30);
    cairo_line_to(cr, lx, ly - 26);
    setColor(cr, shade(pal::SUNNY, -30));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, lx + side * 7, ly - 18 + i * 11);
            cairo_rotate(cr, deg(side * 35));
            ellipsePath(cr, 0, 0, 5, 9);
            cairo_restore(cr);
            setColor(cr, pal::SUNNY);
            cairo_fill_preserve(cr);
            setColor(cr, shade(pal::SUNNY, -30));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
}

// The crumb box: a sky-blue ceramic tray full of golden crumbs, seen from above (410 × 250).
PathFn boxOuter(int w, int h) {
    return [=](cairo_t* c) { roundedRect(c, 5, 5, w - 10.0, h - 10.0, 40); };
}
PathFn boxInner(int w, int h) {
    return [=](cairo_t* c) { roundedRect(c, 24, 22, w - 48.0, h - 34.0, 28); };
}

void powderBox(cairo_t* cr, int w, int h) {
    body(cr, boxOuter(w, h), CERAMIC);
    cairo_save(cr);
    cairo_new_path(cr);
    boxInner(w, h)(cr);
    setColor(cr, CRUMB);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    crumbTexture(cr, 24, 22, w - 48.0, h - 34.0, hex(CRUMB), 1.8, 41);
    // The back wall's shadow falls on the crumbs.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, 48);
    linearSource(cr, 0, 22, 0, 52, hex(0x6B4010, 0.35), hex(0x6B4010, 0));
    cairo_fill(cr);
    cairo_restore(cr);
    outlinePath(cr, boxInner(w, h), hex(CERAMIC), 2.5, -25);
}

// The box's front wall, drawn over the cutlet so it seems to lie in the crumbs (410 × 60).
void powderBoxLow(cairo_t* cr, int w, int h) {
    groundShadow(cr, w / 2.0 + 4, h - 8.0, w / 2.0 - 12, 7, 0.18);
    PathFn wall = [=](cairo_t* c) {
        cairo_move_to(c, 5, 8);
        cairo_line_to(c, w - 5.0, 8);
        cairo_line_to(c, w - 5.0, h - 34.0);
        cairo_curve_to(c, w - 5.0, h - 12.0, w - 24.0, h - 10.0, w - 44.0, h - 10.0);
        cairo_line_to(c, 44, h - 10.0);
        cairo_curve_to(c, 24, h - 10.0, 5, h - 12.0, 5, h - 34.0);
        cairo_close_path(c);
    };
    body(cr, wall, CERAMIC);
    // A heap of crumbs spilling over the lip.
    Rand rnd(77);
    for (int i = 0; i < 60; ++i) {
        double x = rnd.range(30, w - 30.0), y = rnd.range(3, 12);
        cairo_new_path(cr);
        blobPath(cr, x, y, rnd.range(2.5, 5), rnd.range(2, 3.5), 0.3, 5, unsigned(i + 3));
        setColor(cr, i % 3 ? shade(CRUMB, rnd.range(-15, 15)) : hex(0xFFF3C8));
        cairo_fill(cr);
    }
    // White dots along the wall, like the tray's rim.
    for (int i = 0; i < 9; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 40 + i * (w - 80.0) / 8, h / 2.0 - 2, 3, 0, 2 * PI);
        setColor(cr, hex(0xFFFFFF, 0.85));
        cairo_fill(cr);
    }
}

// The crumb coat of a recipe's cutlet: the same cutlet in its crumbs, drawn where the cutlet lies
// relative to the coat's place (offset, and the cutlet's rotation in degrees).
void coat(cairo_t* cr, int recipe, double dx, double dy, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_rotate(cr, deg(rotDeg));
    CutletShape s = cutletShape(recipe);
    const double cy = 65 - s.thick / 2 - 4;
    cutlet(cr, 100, cy, s, Coat::Crumbed, false);
    // Extra crumbs pressed into the top, a little toasted, so the coat reads against the crumb box.
    cairo_save(cr);
    cairo_new_path(cr);
    ellipsePath(cr, 100, cy, s.rx * 0.9, s.ry * 0.86);
    cairo_clip(cr);
    crumbTexture(cr, 100 - s.rx, cy - s.ry, s.rx * 2, s.ry * 2, hex(0xE9B65E), 1.6, 90 + unsigned(recipe));
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace

ART_FAMILY(Breading) {
    addFrame("Game1", "iplate0000", 580, 280, ironPlate);
    addFrame("Game1", "mWheat0000", 320, 260, flourHeap);
    addFrame("Game1", "wheat0000", 190, 170, flourBag);
    addFrame("Game1", "powderBox0000", 410, 250, powderBox);
    addFrame("Game1", "powderBoxLow0000", 410, 60, powderBoxLow);
    // Each coat lies at its place over the cutlet of the crumb scene: recipe 0's cutlet at (82, 440)
    // turned by −45°, its coat at (107, 320); recipe 1 (100, 375) / (70, 350); recipe 2 (120, 360) /
    // (100, 340).
    addFrame("Game1", "mixMeat0000", 200, 200, [](cairo_t* cr, int, int) { coat(cr, 0, -25, 120, -45); });
    addFrame("Game1", "mixCMeat0000", 240, 170, [](cairo_t* cr, int, int) { coat(cr, 1, 30, 25, 0); });
    addFrame("Game1", "mixFMeat0000", 230, 160, [](cairo_t* cr, int, int) { coat(cr, 2, 20, 20, 0); });
}

}  // namespace art
