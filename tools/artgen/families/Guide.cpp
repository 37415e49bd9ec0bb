// The cook's guide of the background atlas: portrait, speech bubble and the guide text.
#include "tools/artgen/Art.h"
#include "tools/artgen/Cook.h"
#include "tools/artgen/Style.h"
#include "tools/artgen/Texts.h"

namespace art {
namespace {

// 280 × 150 speech bubble, its tail pointing left-down towards the portrait.
void bubble(cairo_t* cr, int w, int h) {
    PathFn p = [=](cairo_t* c) {
        // At the registered 280 × 150 the rounded body spans x 22 to 274 and y 6 to 136; the space
        // left over holds the tail, whose tip lands at (4, 144), and the offset shadow.
        double x = 22, y = 6, bw = w - 28.0, bh = h - 20.0, r = 44;
        cairo_new_sub_path(c);
        cairo_arc(c, x + bw - r, y + r, r, deg(-90), 0);
        cairo_arc(c, x + bw - r, y + bh - r, r, 0, deg(90));
        cairo_line_to(c, x + 56, y + bh);
        // Tail.
        cairo_curve_to(c, x + 40, y + bh + 4, x + 14, y + bh + 10, x - 18, y + bh + 8);
        cairo_curve_to(c, x + 4, y + bh - 6, x + 12, y + bh - 14, x + 12, y + bh - 26);
        // Starts at 150° rather than 90° because the tail takes the first part of this corner;
        // cairo_arc joins the tail's end to the arc with a short straight line.
        cairo_arc(c, x + r, y + bh - r, r, deg(150), deg(180));
        cairo_arc(c, x + r, y + r, r, deg(180), deg(270));
        cairo_close_path(c);
    };
    // The shadow is the same path filled 3 right and 4 down. It goes first so the bubble covers
    // it, and the restore keeps the shift off the bubble.
    cairo_save(cr);
    cairo_translate(cr, 3, 4);
    cairo_new_path(cr);
    p(cr);
    setColor(cr, hex(0x000000, 0.16));
    cairo_fill(cr);
    cairo_restore(cr);
    body(cr, p, pal::WHITE,
         BodyStyle{.outline = 4,
                   .highlight = 0,
                   .gloss = false,
                   .hasOutlineColor = true,
                   .outlineColor = hex(pal::CORAL)});
    sparkle(cr, w - 30.0, 22, 8, hex(pal::SUNNY));
    sparkle(cr, w - 46.0, 36, 5, hex(pal::SUNNY));
}

// Ignores the frame size: the 85 is half the registered width of 170, so change both together.
void portrait(cairo_t* cr, int, int) {
    drawCook(cr, 85, 4, 1.0, CookLook{pal::CORAL, true});
}

TextStyle guideText(const char* s) {
    TextStyle t;
    t.text = s;
    t.size = 30;
    t.fill = pal::BROWN;
    t.lineSpacing = 1.1;
    return t;
}

}  // namespace

ART_FAMILY(Guide) {
    addFrame("Bg", "guideYoppa0000", 170, 240, portrait);
    addFrame("Bg", "guideBubble0000", 280, 150, bubble);
    addText("Bg", "guideTxt", 200, 90, guideText(text("guideTxt").ko), guideText(text("guideTxt").en));
}

}  // namespace art
