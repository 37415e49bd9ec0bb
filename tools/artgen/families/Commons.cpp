// Common buttons (common atlas): the sound switch, more games and the small back button. Frame 0001 of a
// button is its pressed look: darker and 3 px lower inside the same box.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"
#include "tools/artgen/Texts.h"

namespace art {
namespace {

// A round button face with a depth base; returns the centre of its face.
std::pair<double, double> roundButton(cairo_t* cr, int w, int h, unsigned colour, bool pressed) {
    // For a 92 px button r is 40 and cy is 43, or 46 when pressed.
    double r = w / 2.0 - 6, cx = w / 2.0, cy = h / 2.0 - 3 + (pressed ? 3 : 0);
    cairo_new_path(cr);
    // The base ignores `pressed` and stays at h / 2 + 2. It shows 5 px below the raised face and 2
    // px below the pressed one, which makes the button seem to sink.
    cairo_arc(cr, cx, h / 2.0 + 2, r, 0, 2 * PI);
    setColor(cr, shade(colour, -38));
    cairo_fill(cr);
    Rgb face = pressed ? shade(colour, -14) : hex(colour);
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * PI); }, face);
    // Callers place their symbol on this centre, so it moves down with the face.
    return {cx, cy};
}

// All offsets are fractions of s, so the symbol scales as a whole; only the line widths are fixed
// in pixels.
void speaker(cairo_t* cr, double cx, double cy, double s, bool on) {
    PathFn p = [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.5, cy - s * 0.18);
        cairo_line_to(c, cx - s * 0.25, cy - s * 0.18);
        cairo_line_to(c, cx + s * 0.05, cy - s * 0.42);
        cairo_line_to(c, cx + s * 0.05, cy + s * 0.42);
        cairo_line_to(c, cx - s * 0.25, cy + s * 0.18);
        cairo_line_to(c, cx - s * 0.5, cy + s * 0.18);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    p(cr);
    setColor(cr, pal::WHITE);
    cairo_set_line_width(cr, 6);
    // Stroking the outline in the fill's own white widens the shape by 3 px all round and, with
    // the round joins, softens its corners. The path is kept for the fill that follows.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    if (on) {
        // The two sound waves open to the right. They set no colour and rely on the white left
        // from the speaker body. With s = 46 their radii are about 12 and 22.
        for (int i = 1; i <= 2; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, cx + s * 0.08, cy, s * 0.22 * i + s * 0.04, deg(-45), deg(45));
            cairo_set_line_width(cr, 5.5);
            cairo_stroke(cr);
        }
    } else {
        cairo_new_path(cr);
        // The cross is 0.32 s wide and equally high, so its arms lie at 45 degrees. It takes the
        // place of the waves.
        double x0 = cx + s * 0.2, x1 = cx + s * 0.52;
        cairo_move_to(cr, x0, cy - s * 0.16);
        cairo_line_to(cr, x1, cy + s * 0.16);
        cairo_move_to(cr, x1, cy - s * 0.16);
        cairo_line_to(cr, x0, cy + s * 0.16);
        setColor(cr, pal::WHITE);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void soundButton(cairo_t* cr, int w, int h, bool on, bool pressed) {
    // `on` picks the colour and the symbol while `pressed` only affects the face, so the two flags
    // combine into four pictures.
    auto [cx, cy] = roundButton(cr, w, h, on ? pal::SKY : 0xA7B1BC, pressed);
    speaker(cr, cx - 2, cy, w * 0.5, on);
}

void moreGames(cairo_t* cr, int w, int h) {
    // At 110 px this gives cy = 53 and r = 47. The base star sits 4 px lower and its stroke adds 3
    // px, so it ends near y 107, inside the frame.
    double cx = w / 2.0, cy = h / 2.0 - 2, r = w / 2.0 - 8;
    cairo_new_path(cr);
    starPath(cr, cx, cy + 4, r, r * 0.84, 12, -90);
    setColor(cr, shade(pal::SUNNY, -38));
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    body(
        cr, [=](cairo_t* c) { starPath(c, cx, cy, r, r * 0.84, 12, -90); }, pal::SUNNY,
        BodyStyle{.outline = 4});
    // Grid of four coloured rounded squares (games on a phone) and a plus badge for "more of them": one
    // picture serves both languages, so it holds no words.
    const unsigned cols[4] = {pal::CORAL, pal::SKY, pal::MINT, 0xB79CF0};
    double s = r * 0.46, g = r * 0.11;
    for (int i = 0; i < 4; ++i) {
        // i % 2 is the column and the integer division i / 2 the row, so i = 2 is the lower left
        // square. Starting s + g / 2 before the centre keeps the grid centred.
        double x = cx - s - g / 2 + (i % 2) * (s + g), y = cy - s - g / 2 + (i / 2) * (s + g);
        body(
            cr, [=](cairo_t* c) { roundedRect(c, x, y, s, s, s * 0.28); }, cols[i], BodyStyle{.outline = 3});
    }
    // The badge sits near the grid's lower right corner and overlaps the last square, so it must
    // be drawn after the loop.
    const double bx = cx + s * 0.95, by = cy + s * 0.95, br = r * 0.3;
    body(
        cr, [=](cairo_t* c) { circlePath(c, bx, by, br); }, pal::CORAL, BodyStyle{.outline = 3.5});
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The first pass is dark and 3 px wider, the second white, which leaves a dark rim of 1.5 px
    // round the plus.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, bx - br * 0.5, by);
        cairo_line_to(cr, bx + br * 0.5, by);
        cairo_move_to(cr, bx, by - br * 0.5);
        cairo_line_to(cr, bx, by + br * 0.5);
        setColor(cr, pass ? hex(pal::WHITE) : shade(pal::CORAL, -40));
        cairo_set_line_width(cr, pass ? br * 0.28 : br * 0.28 + 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void backButton(cairo_t* cr, int w, int h, bool pressed) {
    // With h = 70 the face is 58 high and starts at y 3, or 6 when pressed. The base stays at y 8,
    // so 5 px or 2 px of it show below.
    double y = 3 + (pressed ? 3 : 0), bh = h - 12.0;
    cairo_new_path(cr);
    roundedRect(cr, 4, 8, w - 8.0, bh, bh / 2);
    setColor(cr, shade(pal::MINT, -40));
    cairo_fill(cr);
    Rgb face = pressed ? shade(pal::MINT, -14) : hex(pal::MINT);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 4, y, w - 8.0, bh, bh / 2); }, face);
    // Curved "back" arrow.
    double cx = w / 2.0 + 4, cy = y + bh / 2;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shaft and head are both drawn dark (14 px) before either is drawn white (8 px). Finishing
    // one part first would lay the dark rim of the other across its white.
    for (int pass = 0; pass < 2; ++pass) {
        setColor(cr, pass == 0 ? shade(pal::MINT, -45) : hex(pal::WHITE));
        double lw = pass == 0 ? 14 : 8;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 22, cy - 6);
        cairo_line_to(cr, cx + 10, cy - 6);
        // Bends the shaft round the right side, from the upper line at cy - 6 to the lower one at
        // cy + 16. Since cy comes from y, the arrow sinks with the pressed face.
        cairo_curve_to(cr, cx + 30, cy - 6, cx + 30, cy + 16, cx + 10, cy + 16);
        cairo_line_to(cr, cx - 4, cy + 16);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 10, cy - 18);
        cairo_line_to(cr, cx - 24, cy - 6);
        cairo_line_to(cr, cx - 10, cy + 6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace

ART_FAMILY(Commons) {
    // p serves both as the frame number and, converted to bool, as the pressed flag.
    for (int p = 0; p < 2; ++p) {
        std::string f = p ? "0001" : "0000";
        addFrame("Commons", "onSoundBtn" + f, 92, 92,
                 [p](cairo_t* cr, int w, int h) { soundButton(cr, w, h, true, p); });
        addFrame("Commons", "offSoundBtn" + f, 92, 92,
                 [p](cairo_t* cr, int w, int h) { soundButton(cr, w, h, false, p); });
        addFrame("Commons", "backBtnS" + f, 138, 70,
                 [p](cairo_t* cr, int w, int h) { backButton(cr, w, h, p); });
    }
    // Registered outside the loop because this button has a single frame and no pressed look.
    addFrame("Commons", "moreGamesM0000", 110, 110, moreGames);
}

}  // namespace art
