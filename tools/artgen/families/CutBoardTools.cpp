// The cutting board's tools in the second game atlas: the board, the four guide lines, the hint arrow,
// the cut flash, the knife (frame 0 the row-cut look, frame 1 ordinary) and the peeler.
#include <algorithm>
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Kitchenware.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

// 470 × 290 wooden board with a rounded edge, a visible thickness and a hanging hole.
void cutBoard(cairo_t* cr, int w, int h) {
    const double r = 34, thick = 14;
    groundShadow(cr, w / 2.0, h - 12, w / 2.0 - 14, 12, 0.22);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 6, 10, w - 12, h - 22, r); }, shade(pal::WOOD, -22),
        BodyStyle{.gloss = false});
    PathFn top = [=](cairo_t* c) { roundedRect(c, 6, 6, w - 12, h - 22 - thick, r); };
    cairo_save(cr);
    cairo_new_path(cr);
    top(cr);
    cairo_clip(cr);
    woodGrain(cr, 0, 0, w, h, hex(0xEDB877), hex(pal::GRAIN), 41, 0);
    cairo_restore(cr);
    shadeBands(cr, top, hex(0xEDB877));
    outlinePath(cr, top, hex(pal::WOOD));
    // The hanging hole at the right end.
    cairo_new_path(cr);
    ellipsePath(cr, w - 44, 34, 11, 9);
    setColor(cr, shade(pal::WOOD, -40));
    cairo_fill(cr);
    // A few soft knife marks.
    Rand rnd(7);
    for (int i = 0; i < 9; ++i) {
        const double x = rnd.range(60, w - 80), y = rnd.range(40, h - 70);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rnd.range(-6, 6), y + rnd.range(18, 40));
        setColor(cr, hex(pal::GRAIN, 0.35));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
}

// A guide line: a dashed white stroke with a coral rim at x = w − 5 (the line's anchor), the rest of the
// picture an invisible reach that catches a stroke a little left of the line.
void guideLine(cairo_t* cr, int w, int h) {
    const double x = w - 5 - 4;
    const double dashes[] = {14, 10};
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 8);
        cairo_line_to(cr, x, h - 8);
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, pass == 0 ? 9 : 4.5);
        setColor(cr, pass == 0 ? hex(pal::CORAL, 0.9) : hex(pal::WHITE));
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The coral hint arrow pointing down (the engine's own arrow draws it from the first atlas).
void arrowPicture(cairo_t* cr, int w, int h) {
    PathFn p = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.34, 6);
        cairo_line_to(c, w * 0.66, 6);
        cairo_line_to(c, w * 0.66, h * 0.48);
        cairo_line_to(c, w - 6, h * 0.48);
        cairo_line_to(c, w / 2.0, h - 6);
        cairo_line_to(c, 6, h * 0.48);
        cairo_line_to(c, w * 0.34, h * 0.48);
        cairo_close_path(c);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    p(cr);
    setColor(cr, pal::WHITE);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    body(cr, p, pal::CORAL);
}

// Cut flash frame k of 5: a white slash along the line that flares and fades; frame 4 is empty (rest).
void cutFlash(cairo_t* cr, int w, int h, int k) {
    if (k >= 4) return;
    const double grow[] = {0.45, 0.85, 1.0, 1.0}, alpha[] = {0.95, 1.0, 0.7, 0.3};
    const double len = (h - 20) * grow[k], cx = w / 2.0, cy = h / 2.0;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - len / 2);
    cairo_curve_to(cr, cx + 9, cy - len / 6, cx + 9, cy + len / 6, cx, cy + len / 2);
    cairo_curve_to(cr, cx - 4, cy + len / 6, cx - 4, cy - len / 6, cx, cy - len / 2);
    setColor(cr, hex(0xFFF7C2, alpha[k] * 0.8));
    cairo_set_line_width(cr, 10 - k * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(pal::WHITE, alpha[k]));
    cairo_fill(cr);
    const double sp[][2] = {{-18, -0.3}, {16, 0.05}, {-14, 0.32}};
    for (const auto& s : sp)
        sparkle(cr, cx + s[0] * (0.6 + 0.4 * k), cy + s[1] * len, 7 + 3 * (k % 3), hex(pal::SUNNY, alpha[k]));
}

// The knife, frames share one size; its anchor (30, 80) is the top of the blade. At home the anchor sits
// at (415, 385), so the frame's left edge is at x 385 and the whole knife, handle and all, must fit in the
// 95 units to the stage's right edge: both looks stand upright there.
constexpr int KNIFE_W = 90, KNIFE_H = 260;

void uprightKnife(cairo_t* cr) {
    // Handle on top, the blade hanging down along x ≈ 46 (a little right of the anchor), edge on the left.
    cairo_save(cr);
    cairo_translate(cr, 46 + 22, 6);
    cairo_rotate(cr, PI / 2);
    knifePicture(cr, 0, 0, 236, 44);
    cairo_restore(cr);
}

void knifeOrdinary(cairo_t* cr, int, int) {
    uprightKnife(cr);
}

void knifeRow(cairo_t* cr, int w, int) {
    // The same knife in a warm glow, with whoosh lines trailing on its right: "slide me to the left".
    cairo_new_path(cr);
    ellipsePath(cr, 46, 124, 38, 118);
    setColor(cr, hex(pal::SUNNY, 0.35));
    cairo_fill(cr);
    uprightKnife(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double streaks[][2] = {{104, 14}, {140, 18}, {176, 12}};  // y, length
    for (const auto& st : streaks) {
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            cairo_move_to(cr, 74, st[0]);
            cairo_line_to(cr, std::min(74 + st[1], w - 5.0), st[0]);
            setColor(cr, pass ? hex(pal::WHITE) : hex(pal::CORAL));
            cairo_set_line_width(cr, pass ? 3 : 6);
            cairo_stroke(cr);
        }
    }
}

// Y-shaped peeler seen from above: the blade bar across the top centred on x 73 (the anchor at y 10),
// a sky-blue handle below.
void peeler(cairo_t* cr, int w, int h) {
    BodyStyle metal;
    metal.hasOutlineColor = true;
    metal.outlineColor = hex(pal::METAL_DARK);
    cairo_new_path(cr);
    cairo_move_to(cr, 73 - 40, 12);
    cairo_curve_to(cr, 73 - 40, 44, 73 - 10, 56, 73, 70);
    cairo_move_to(cr, 73 + 40, 12);
    cairo_curve_to(cr, 73 + 40, 44, 73 + 10, 56, 73, 70);
    setColor(cr, pal::METAL_DARK);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::METAL);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 73 - 42, 4, 84, 14, 7); }, pal::METAL, metal);
    cairo_new_path(cr);
    cairo_move_to(cr, 73 - 34, 11);
    cairo_line_to(cr, 73 + 34, 11);
    setColor(cr, hex(pal::WHITE, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 73 - 17, 64, 34, h - 70, 16); }, pal::SKY);
    cairo_new_path(cr);
    ellipsePath(cr, 73, h - 24, 6, 6);
    setColor(cr, shade(pal::SKY, -30));
    cairo_fill(cr);
    (void)w;
}

}  // namespace

ART_FAMILY(CutBoardTools) {
    addFrame("Game2", "cutBoard0000", 470, 300, cutBoard);
    const int lineH[4] = {160, 200, 240, 290};
    const char* lineName[4] = {"lineS0000", "lineM0000", "lineB0000", "lineBB0000"};
    for (int i = 0; i < 4; ++i) addFrame("Game2", lineName[i], 50, lineH[i], guideLine);
    addFrame("Game2", "arrow0000", 70, 90, arrowPicture);
    for (int k = 0; k < 5; ++k)
        addFrame("Game2", frameName("cutAni", k), 60, 200,
                 [k](cairo_t* cr, int w, int h) { cutFlash(cr, w, h, k); });
    addFrame("Game2", "knife0000", KNIFE_W, KNIFE_H, knifeRow);
    addFrame("Game2", "knife0001", KNIFE_W, KNIFE_H, knifeOrdinary);
    addFrame("Game2", "peeler0000", 146, 170, peeler);
}

}  // namespace art
