// The cook (see Cook.h). Units below are those of the 170 × 240 portrait, scaled by the caller.
#include "tools/artgen/Cook.h"

#include <cmath>

namespace art {

namespace {
// Draws the cook with cairo as a stack of overlapping shapes, from back to front. drawCook sets up
// the scaling, then calls jacket, face and hat in that order, and the raised hand last if asked
// for. The order matters because later shapes hide the rough ends of earlier ones: the chin covers
// the top of the neck and the hat band covers the straight top of the fringe. Coordinates are
// fixed portrait units, mirrored about x = 85 where a loop runs over s = -1 and 1.
constexpr unsigned SKIN = 0xFFE1C7, HAIR = 0x8A5330, HAT = 0xFFFFFF;

void hat(cairo_t* cr) {
    // Puffy top of three lobes over a band.
    PathFn puff = [](cairo_t* c) {
        // Without a new sub-path, cairo_arc would draw a straight line from the current point to
        // the start of the arc.
        cairo_new_sub_path(c);
        cairo_arc(c, 52, 52, 30, 0, 2 * PI);
        cairo_new_sub_path(c);
        cairo_arc(c, 118, 52, 30, 0, 2 * PI);
        cairo_new_sub_path(c);
        cairo_arc(c, 85, 36, 34, 0, 2 * PI);
        cairo_new_sub_path(c);
        roundedRect(c, 40, 48, 90, 46, 12);
    };
    BodyStyle st;
    st.outlinePct = -22;
    // Union of the lobes: fill together then outline the union by stroking under a fill.
    cairo_save(cr);
    cairo_new_path(cr);
    puff(cr);
    setColor(cr, shade(HAT, -22));
    // The stroke is centred on the path, and the white fill that follows covers its inner half and
    // the seams between the lobes. Of the 7 units, 3.5 stay visible around the outside.
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    puff(cr);
    setColor(cr, HAT);
    cairo_fill(cr);
    cairo_restore(cr);
    st.outline = 0;
    shadeBands(
        cr, [](cairo_t* c) { cairo_arc(c, 85, 50, 56, 0, 2 * PI); }, hex(0xF4F0EA),
        BodyStyle{.outline = 0, .band = 8, .shadow = 0.6, .gloss = false});
    // Folds of the puff.
    for (double fx : {64.0, 106.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, fx, 40);
        cairo_curve_to(cr, fx + 2, 56, fx - 2, 70, fx, 84);
        setColor(cr, hex(0xDCD6CE));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Drawn after the folds, whose lower ends at y = 84 meet the top edge of the band.
    body(
        cr, [](cairo_t* c) { roundedRect(c, 38, 84, 94, 24, 10); }, HAT,
        BodyStyle{.gloss = false, .outlinePct = -22});
}

void face(cairo_t* cr) {
    // Hair tufts at the sides, ears, the round face.
    for (int s : {-1, 1}) {
        // The last argument is 3 for the left tuft and 5 for the right one, so the two are not
        // given the same shape values.
        body(
            cr, [=](cairo_t* c) { blobPath(c, 85 + s * 50, 120, 16, 22, 0.15, 6, unsigned(4 + s)); }, HAIR);
        // The ears are centred at x = 29 and 141, exactly the left and right limits of the head
        // ellipse below (85 ± 56). The head is drawn over them, so the outer halves show.
        body(
            cr, [=](cairo_t* c) { ellipsePath(c, 85 + s * 56, 140, 10, 13); }, SKIN,
            BodyStyle{.gloss = false});
    }
    body(
        cr, [](cairo_t* c) { ellipsePath(c, 85, 142, 56, 50); }, SKIN, BodyStyle{.gloss = false});
    // Fringe under the hat.
    body(
        cr,
        [](cairo_t* c) {
            // The closing edge runs straight along y = 104, under the hat band, which reaches from
            // y = 84 to 108. Moving the band up would bare that edge.
            cairo_move_to(c, 40, 104);
            cairo_curve_to(c, 52, 126, 70, 116, 76, 106);
            cairo_curve_to(c, 86, 122, 106, 122, 112, 106);
            cairo_curve_to(c, 118, 120, 128, 118, 132, 104);
            cairo_close_path(c);
        },
        HAIR, BodyStyle{.gloss = false});
    // Eyes: big and shiny.
    for (int s : {-1, 1}) {
        double ex = 85 + s * 21, ey = 140;
        body(
            cr, [=](cairo_t* c) { ellipsePath(c, ex, ey, 10, 13); }, 0x3B2414,
            BodyStyle{.outline = 0, .gloss = false});
        cairo_new_path(cr);
        // The highlights are offset by ex alone, without s, so both eyes catch the light from the
        // same side; the lashes use s and are mirrored.
        cairo_arc(cr, ex - 3.5, ey - 5, 4.2, 0, 2 * PI);
        setColor(cr, 0xFFFFFF);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, ex + 3.5, ey + 4, 2, 0, 2 * PI);
        // Still white: cairo_fill clears the path but keeps the source colour.
        cairo_fill(cr);
        // Lashes.
        cairo_new_path(cr);
        cairo_move_to(cr, ex + s * 8, ey - 10);
        cairo_line_to(cr, ex + s * 13, ey - 14);
        setColor(cr, 0x3B2414);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // Brows.
        cairo_new_path(cr);
        // Angles grow clockwise because y points down, so 270° is the top. The brow spans 35° to
        // each side of it and peaks at y = 130 - 11 = 119.
        cairo_arc(cr, ex, ey - 10, 11, deg(235), deg(305));
        setColor(cr, HAIR);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    // Rosy cheeks.
    for (int s : {-1, 1}) {
        // The gradient reaches zero alpha at radius 13, the radius of the filled circle, so the
        // cheek has no hard rim.
        radialSource(cr, 85 + s * 36, 160, 13, hex(0xFF8FA0, 0.75), hex(0xFF8FA0, 0));
        cairo_arc(cr, 85 + s * 36, 160, 13, 0, 2 * PI);
        cairo_fill(cr);
    }
    // Wide open smile with a tongue.
    PathFn mouth = [](cairo_t* c) {
        cairo_move_to(c, 68, 160);
        cairo_curve_to(c, 76, 164, 94, 164, 102, 160);
        cairo_curve_to(c, 100, 178, 70, 178, 68, 160);
        cairo_close_path(c);
    };
    body(cr, mouth, 0xB5423A, BodyStyle{.outline = 3, .gloss = false});
    cairo_save(cr);
    cairo_new_path(cr);
    mouth(cr);
    // Keeps the tongue inside the mouth. The ellipse spans y = 169 to 183, but the lower lip's
    // curve ends at 173.5, so only its upper part shows; the restore below lifts the clip again.
    cairo_clip(cr);
    cairo_new_path(cr);
    ellipsePath(cr, 85, 176, 11, 7);
    setColor(cr, 0xFF8A8A);
    cairo_fill(cr);
    cairo_restore(cr);
    // Button nose.
    cairo_new_path(cr);
    ellipsePath(cr, 85, 152, 5, 3.5);
    setColor(cr, 0xF4B494);
    cairo_fill(cr);
}

void jacket(cairo_t* cr, const CookLook& look) {
    // The hem at y = 245 lies 239 units below `top` once drawCook has taken off its offset of 6.
    PathFn torso = [](cairo_t* c) {
        cairo_move_to(c, 10, 245);
        cairo_curve_to(c, 12, 214, 30, 196, 60, 190);
        cairo_line_to(c, 110, 190);
        cairo_curve_to(c, 140, 196, 158, 214, 160, 245);
        cairo_close_path(c);
    };
    body(cr, torso, 0xFFFFFF, BodyStyle{.gloss = false, .outlinePct = -22});
    // Double row of buttons.
    for (int row = 0; row < 2; ++row)
        for (int s : {-1, 1})
            body(
                cr, [=](cairo_t* c) { cairo_arc(c, 85 + s * 16, 218 + row * 16, 4, 0, 2 * PI); }, look.scarf,
                BodyStyle{.outline = 2, .gloss = false});
    // Neck and neckerchief.
    body(
        cr, [](cairo_t* c) { roundedRect(c, 70, 180, 30, 16, 6); }, SKIN, BodyStyle{.gloss = false});
    body(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 56, 190);
            cairo_curve_to(c, 70, 200, 100, 200, 114, 190);
            cairo_line_to(c, 96, 212);
            cairo_line_to(c, 85, 204);
            cairo_line_to(c, 74, 212);
            cairo_close_path(c);
        },
        look.scarf);
    body(
        cr, [](cairo_t* c) { cairo_arc(c, 85, 199, 7, 0, 2 * PI); }, look.scarf,
        BodyStyle{.outlinePct = -45});
}

void wavingHand(cairo_t* cr) {
    // Sleeve curving up from the shoulder, then a round hand with a thumb and little motion lines.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, 136, 236);
    cairo_curve_to(cr, 150, 226, 156, 212, 152, 194);
    setColor(cr, shade(0xFFFFFF, -22));
    cairo_set_line_width(cr, 26);
    // The path is kept for a second, narrower stroke. Widths 26 and 19 leave an edge of 3.5 units
    // on both sides of the sleeve.
    cairo_stroke_preserve(cr);
    setColor(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 19);
    cairo_stroke(cr);
    cairo_restore(cr);
    body(
        cr, [](cairo_t* c) { blobPath(c, 153, 180, 14, 15, 0.08, 6, 2); }, SKIN);
    body(
        cr, [](cairo_t* c) { ellipsePath(c, 140, 184, 5, 7); }, SKIN,
        BodyStyle{.outline = 2.5, .gloss = false});
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        // Two arcs about the centre of the hand, with radii 22 and 28, on its upper right side.
        cairo_arc(cr, 153, 180, 22 + i * 6, deg(-70), deg(-20));
        setColor(cr, hex(0x8A5330, 0.6));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}
}  // namespace

void drawCook(cairo_t* cr, double cx, double top, double scale, const CookLook& look) {
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, scale, scale);
    // Puts portrait point (85, 6) at (cx, top). With cx = 100, top = 10 and scale 2, the point
    // (135, 126) lands at (200, 250).
    cairo_translate(cr, -85, -6);
    jacket(cr, look);
    face(cr);
    hat(cr);
    if (look.waving) wavingHand(cr);
    cairo_restore(cr);
}

}  // namespace art
