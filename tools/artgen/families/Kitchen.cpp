// The kitchen backdrop of the background atlas: the wall with window, curtain and shelves ("gameT"),
// the wooden table top ("gameB") and the cutting board ("plate").
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Kitchenware.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

void wall(cairo_t* cr, int w, int h) {
    drawWall(cr, w, h, WallLayout::Kitchen);
}

void table(cairo_t* cr, int w, int h) {
    // Counter top seen from the front: the back edge meets the wall at the top.
    woodGrain(cr, 0, 0, w, h, hex(pal::WOOD), hex(pal::GRAIN), 17, 64);
    // Shadow of the wall on the back edge, and a light rim along it.
    linearSource(cr, 0, 0, 0, 26, hex(0x5A3A22, 0.35), hex(0x5A3A22, 0));
    cairo_rectangle(cr, 0, 0, w, 26);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, 4);
    setColor(cr, shade(pal::WOOD, -30));
    cairo_fill(cr);
    // A soft darkening towards the front edge so the props stand out.
    linearSource(cr, 0, h * 0.6, 0, h, hex(0x7A4A22, 0), hex(0x7A4A22, 0.18));
    cairo_rectangle(cr, 0, h * 0.6, w, h * 0.4);
    cairo_fill(cr);
}

// Cutting board 400 × 300: rounded wooden board with a handle hole at the top and a visible thickness.
void board(cairo_t* cr, int w, int h) {
    double x = 12, y = 40, bw = w - 24, bh = h - 62, r = 46;
    PathFn shape = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        // The handle tab at the top middle.
        double tx = w / 2.0, tw = 66;
        cairo_move_to(c, x + r, y);
        cairo_line_to(c, tx - tw - 20, y);
        cairo_curve_to(c, tx - tw, y, tx - tw + 6, y - 30, tx - tw + 30, y - 32);
        cairo_line_to(c, tx + tw - 30, y - 32);
        cairo_curve_to(c, tx + tw - 6, y - 30, tx + tw, y, tx + tw + 20, y);
        cairo_line_to(c, x + bw - r, y);
        cairo_arc(c, x + bw - r, y + r, r, deg(-90), 0);
        cairo_arc(c, x + bw - r, y + bh - r, r, 0, deg(90));
        cairo_arc(c, x + r, y + bh - r, r, deg(90), deg(180));
        cairo_arc(c, x + r, y + r, r, deg(180), deg(270));
        cairo_close_path(c);
    };
    groundShadow(cr, w / 2.0 + 4, y + bh + 4, bw / 2.0 + 4, 16, 0.22);
    // Thickness.
    cairo_save(cr);
    cairo_translate(cr, 0, 10);
    body(cr, shape, shade(pal::WOOD, -18), BodyStyle{.highlight = 0, .gloss = false});
    cairo_restore(cr);
    // Face with grain.
    Rgb face = hex(0xEDB879);
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    woodGrain(cr, 0, 0, w, h, face, hex(pal::GRAIN), 29, 0);
    cairo_restore(cr);
    shadeBands(cr, shape, face, BodyStyle{.band = 12, .gloss = false});
    // Inner groove around the cutting area.
    cairo_new_path(cr);
    roundedRect(cr, x + 18, y + 18, bw - 36, bh - 36, r - 16);
    setColor(cr, hex(pal::GRAIN, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundedRect(cr, x + 20, y + 20, bw - 36, bh - 36, r - 16);
    setColor(cr, hex(0xFFE2B8, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    outlinePath(cr, shape, face);
    // The hole of the handle.
    PathFn hole = [=](cairo_t* c) { roundedRect(c, w / 2.0 - 24, y - 22, 48, 16, 8); };
    cairo_new_path(cr);
    hole(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    outlinePath(cr, hole, face);
}

// The letterbox bars of a window of another shape than the stage: the plain striped wall (the part of
// the kitchen wall above the tiles) and the table's wood without its back edge; both are stretched over
// the bars, so they carry nothing that a stretch would spoil.
void barWall(cairo_t* cr, int w, int h) {
    drawWall(cr, w, h, WallLayout::Title);
}

void barTable(cairo_t* cr, int w, int h) {
    woodGrain(cr, 0, 0, w, h, hex(pal::WOOD), hex(pal::GRAIN), 17, 64);
    linearSource(cr, 0, 0, 0, h, hex(0x7A4A22, 0.08), hex(0x7A4A22, 0.18));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

}  // namespace

ART_FAMILY(Kitchen) {
    addBitmap("LetterboxWall", 480, 160, barWall);
    addBitmap("LetterboxTable", 480, 160, barTable);
    addFrame("Bg", "gameT0000", 480, 440, wall);
    addFrame("Bg", "gameB0000", 480, 400, table);
    addFrame("Bg", "plate0000", 400, 300, board);
}

}  // namespace art
