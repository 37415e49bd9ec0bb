// Kitchen props of the first game atlas: the next button, the ingredient tray and its ingredients, the
// tongs, the breaded and fried pieces they hold, and the coral hint arrow.
#include <cmath>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

// The path stroked `width` wide with round joins, and filled too when `filled`, moved by (dx, dy): a fat
// flat shape, or its shadow.
void fatPath(cairo_t* cr, const PathFn& path, Rgb colour, double width, bool filled, double dx = 0,
             double dy = 0) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    if (dx != 0 || dy != 0) cairo_translate(cr, dx, dy);
    path(cr);
    setColor(cr, colour);
    cairo_set_line_width(cr, width);
    if (filled) {
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    } else {
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Round coral "next" button with a white arrow; a darker base gives it depth.
void nextButton(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0 - 3, r = w / 2.0 - 6;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 5, r, 0, 2 * PI);
    setColor(cr, shade(pal::CORAL, -35));
    cairo_fill(cr);
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * PI); }, pal::CORAL);
    PathFn arrow = [=](cairo_t* c) {
        double s = r * 0.9;
        cairo_move_to(c, cx - s * 0.55, cy - s * 0.2);
        cairo_line_to(c, cx + s * 0.05, cy - s * 0.2);
        cairo_line_to(c, cx + s * 0.05, cy - s * 0.5);
        cairo_line_to(c, cx + s * 0.62, cy);
        cairo_line_to(c, cx + s * 0.05, cy + s * 0.5);
        cairo_line_to(c, cx + s * 0.05, cy + s * 0.2);
        cairo_line_to(c, cx - s * 0.55, cy + s * 0.2);
        cairo_close_path(c);
    };
    fatPath(cr, arrow, hex(0x9A3A22, 0.45), 8, true, 0, 3);
    fatPath(cr, arrow, hex(pal::WHITE), 8, true);
}

// Shallow oval ceramic tray seen from above, sky-blue rim.
void tray(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0;
    groundShadow(cr, cx + 3, cy + 8, w / 2.0 - 6, h / 2.0 - 10);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 6, 6, w - 14, h - 16, 42); }, 0x8FD0F0);
    cairo_new_path(cr);
    roundedRect(cr, 18, 15, w - 38, h - 34, 32);
    linearSource(cr, 0, 15, 0, h - 19, hex(0xF4FBFF), hex(0xDCEFF9));
    cairo_fill(cr);
    outlinePath(
        cr, [=](cairo_t* c) { roundedRect(c, 18, 15, w - 38, h - 34, 32); }, hex(0x8FD0F0), 2.5, -20);
    // Dots on the rim.
    for (int i = 0; i < 10; ++i) {
        double t = i / 10.0 * 2 * PI;
        cairo_new_path(cr);
        cairo_arc(cr, cx + std::cos(t) * (w / 2.0 - 13), cy - 5 + std::sin(t) * (h / 2.0 - 13), 2.5, 0,
                  2 * PI);
        setColor(cr, hex(0xFFFFFF, 0.85));
        cairo_fill(cr);
    }
}

// ---- Ingredients on the tray (120 × 80, heap centred at (60, 44)) --------------------------------------

void tomatoes(cairo_t* cr) {
    miniTomato(cr, 34, 50, 15);
    miniTomato(cr, 62, 36, 15);
    miniTomato(cr, 88, 52, 15);
    miniTomato(cr, 60, 60, 14, true);
}

void cucumbers(cairo_t* cr) {
    cucumberSlice(cr, 30, 48, 16);
    cucumberSlice(cr, 52, 36, 16);
    cucumberSlice(cr, 74, 50, 16);
    cucumberSlice(cr, 94, 36, 15);
    cucumberSlice(cr, 58, 60, 15);
}

void herbDressing(cairo_t* cr) {
    // A little cup of creamy sesame dressing with parsley beside it.
    groundShadow(cr, 52, 62, 32, 9);
    body(
        cr, [](cairo_t* c) { roundedRect(c, 22, 36, 60, 30, 14); }, 0xFFFFFF);
    cairo_new_path(cr);
    ellipsePath(cr, 52, 40, 27, 8);
    setColor(cr, 0xF2C48A);
    cairo_fill(cr);
    Rand rnd(12);
    for (int i = 0; i < 10; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, rnd.range(32, 72), rnd.range(36, 44), 1.6, 1);
        setColor(cr, i % 2 ? 0x7A3E1D : 0xFFF6DE);
        cairo_fill(cr);
    }
    outlinePath(
        cr, [](cairo_t* c) { ellipsePath(c, 52, 40, 27, 8); }, hex(0xF2C48A), 2, -25);
    herbSprig(cr, 96, 42, 34, 20);
    herbSprig(cr, 86, 58, 26, -30);
}

// The curry's four trays, one vegetable each, in the order they go into the pot.
void curryVegetables(cairo_t* cr, int kind) {
    const double xs[6] = {32, 62, 90, 44, 76, 60}, ys[6] = {40, 34, 44, 60, 60, 48};
    for (int i = 0; i < 6; ++i) {
        const double rot = -30 + i * 17;
        switch (kind) {
            case 0:
                onionPiece(cr, xs[i], ys[i], 34, rot);
                break;
            case 1:
                carrotPiece(cr, xs[i], ys[i], 30, rot);
                break;
            case 2:
                mushroom(cr, xs[i], ys[i], 30, rot);
                break;
            default:
                potatoChunk(cr, xs[i], ys[i], 28, rot, unsigned(i) + 2);
                break;
        }
    }
}

void choppedOnion(cairo_t* cr) {
    Rand rnd(21);
    for (int i = 0; i < 16; ++i)
        eggWhiteCube(cr, rnd.range(24, 96), rnd.range(28, 62), rnd.range(10, 14), rnd.range(-30, 30), false);
    // Onion cubes are pale yellow, not white: tint them.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setColor(cr, hex(pal::ONION, 0.55));
    cairo_paint(cr);
    cairo_restore(cr);
}

void choppedEgg(cairo_t* cr) {
    Rand rnd(22);
    for (int i = 0; i < 15; ++i)
        eggWhiteCube(cr, rnd.range(24, 96), rnd.range(28, 62), rnd.range(11, 15), rnd.range(-30, 30),
                     i % 3 == 0);
}

void choppedCucumber(cairo_t* cr) {
    Rand rnd(23);
    for (int i = 0; i < 14; ++i)
        cucumberCube(cr, rnd.range(24, 96), rnd.range(28, 62), rnd.range(11, 14), rnd.range(-30, 30));
}

// The breading run's tray frames (3 x recipe + step): the raw cutlet for the flour, the floured one for the
// egg, the egg-dipped one for the crumbs, small enough to sit on the tray.
void trayCutlet(cairo_t* cr, int recipe, int step) {
    const Coat coats[3] = {Coat::Raw, Coat::Floured, Coat::Egged};
    CutletShape s = cutletShape(recipe);
    s.rx *= 0.56, s.ry *= 0.56, s.thick *= 0.6;
    cutlet(cr, 60, 42, s, coats[step]);
}

void dishMat(cairo_t* cr, int i) {
    switch (i) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            trayCutlet(cr, i / 3, i % 3);
            break;
        case 9:
            cabbagePile(cr, 60, 46, 48, 26, 9);
            break;
        case 10:
            tomatoes(cr);
            break;
        case 11:
            cucumbers(cr);
            break;
        case 12:
            herbDressing(cr);
            break;
        case 13:
            curryVegetables(cr, 0);
            break;
        case 14:
            curryVegetables(cr, 1);
            break;
        case 15:
            curryVegetables(cr, 2);
            break;
        case 16:
            curryVegetables(cr, 3);
            break;
        case 17:
            choppedOnion(cr);
            break;
        case 18:
            choppedEgg(cr);
            break;
        default:
            choppedCucumber(cr);
            break;
    }
}

// ---- Tongs ---------------------------------------------------------------------------------------------
// Geometry in the tongs' own frame (origin = the tongs' place); each arm picture is drawn shifted by its
// offset: lower arm at (-7, -170), upper arm at (-58, -160).
constexpr double HINGE_X = 112, HINGE_Y = -146;

void arm(cairo_t* cr, double tipX, double tipY, bool front) {
    double dx = tipX - HINGE_X, dy = tipY - HINGE_Y, len = std::hypot(dx, dy);
    double ang = std::atan2(dy, dx);
    cairo_save(cr);
    cairo_translate(cr, HINGE_X, HINGE_Y);
    cairo_rotate(cr, ang);
    Rgb metal = front ? hex(pal::METAL) : shade(pal::METAL, -12);
    // Long tapered strip from the hinge to the gripper.
    PathFn strip = [=](cairo_t* c) {
        cairo_move_to(c, 0, -8);
        cairo_line_to(c, len - 16, -5);
        cairo_line_to(c, len - 16, 5);
        cairo_line_to(c, 0, 8);
        cairo_arc(c, 0, 0, 8, deg(90), deg(270));
        cairo_close_path(c);
    };
    BodyStyle st;
    st.band = 3;
    st.hasOutlineColor = true;
    st.outlineColor = hex(pal::METAL_DARK);
    st.outline = 3;
    body(cr, strip, metal, st);
    // Coral rubber grip near the hinge.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 6, -10, len * 0.38, 20, 9); }, pal::CORAL, BodyStyle{.band = 4});
    for (int i = 1; i < 4; ++i) {
        cairo_new_path(cr);
        double x = 6 + i * len * 0.38 / 4;
        cairo_move_to(cr, x, -6);
        cairo_line_to(cr, x, 6);
        setColor(cr, shade(pal::CORAL, -25));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Scalloped gripper head.
    PathFn head = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        double hx = len - 10;
        cairo_move_to(c, hx - 10, -9);
        for (int i = 0; i < 4; ++i) cairo_arc(c, hx - 6 + i * 5.0, -8, 3.2, deg(180), deg(360));
        cairo_line_to(c, hx + 13, 8);
        cairo_arc(c, hx, 6, 8, deg(0), deg(180));
        cairo_close_path(c);
    };
    body(cr, head, metal, st);
    cairo_restore(cr);
    if (front) {
        // Rivet of the hinge.
        body(
            cr, [](cairo_t* c) { cairo_arc(c, HINGE_X, HINGE_Y, 6, 0, 2 * PI); }, pal::METAL_DARK,
            BodyStyle{.outline = 2});
    }
}

void tongsLower(cairo_t* cr, bool closed) {
    cairo_translate(cr, 7, 170);
    double a = closed ? 127.0 : 121.0, len = 172.8;
    arm(cr, HINGE_X + len * std::cos(deg(a)), HINGE_Y + len * std::sin(deg(a)), false);
    // The spring loop joining the arms at the hinge.
    BodyStyle st;
    st.hasOutlineColor = true;
    st.outlineColor = hex(pal::METAL_DARK);
    st.outline = 3;
    body(
        cr, [](cairo_t* c) { ellipsePath(c, HINGE_X + 10, HINGE_Y - 6, 16, 14); }, pal::METAL, st);
    cairo_new_path(cr);
    ellipsePath(cr, HINGE_X + 10, HINGE_Y - 6, 7, 6);
    setColor(cr, pal::METAL_DARK);
    cairo_fill(cr);
}

void tongsUpper(cairo_t* cr, bool closed) {
    cairo_translate(cr, 58, 160);
    double a = closed ? 138.7 : 144.7, len = 197.0;
    arm(cr, HINGE_X + len * std::cos(deg(a)), HINGE_Y + len * std::sin(deg(a)), true);
}

// ---- Held pieces ---------------------------------------------------------------------------------------

// Cut potato sticks waiting to be fried (the pot turns them golden).
void rawPotatoes(cairo_t* cr, int w, int h) {
    groundShadow(cr, w / 2.0, h - 14, w / 2.0 - 10, 8);
    potatoStick(cr, w * 0.42, h * 0.5, 76, 15, -14, 0.05);
    potatoStick(cr, w * 0.56, h * 0.42, 70, 15, 10, 0.1);
    potatoStick(cr, w * 0.5, h * 0.62, 72, 15, 3, 0.0);
}

// Coral hint arrow pointing down, white outline.
void hintArrow(cairo_t* cr, int w, int h) {
    PathFn p = [=](cairo_t* c) {
        double cx = w / 2.0;
        cairo_move_to(c, cx - 13, 10);
        cairo_line_to(c, cx + 13, 10);
        cairo_line_to(c, cx + 13, 44);
        cairo_line_to(c, cx + 27, 44);
        cairo_line_to(c, cx, h - 10.0);
        cairo_line_to(c, cx - 27, 44);
        cairo_line_to(c, cx - 13, 44);
        cairo_close_path(c);
    };
    fatPath(cr, p, hex(0x000000, 0.18), 12, true, 2, 3);
    fatPath(cr, p, hex(pal::WHITE), 12, false);
    BodyStyle st;
    st.outline = 0;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    body(cr, p, pal::CORAL, st);
}

}  // namespace

ART_FAMILY(Props) {
    addFrame("Game1", "nextBtn0000", 120, 120, nextButton);
    addFrame("Game1", "dish0000", 160, 110, tray);
    for (int i = 0; i < 20; ++i)
        addFrame("Game1", frameName("dishMat", i), 120, 80, [i](cairo_t* cr, int, int) { dishMat(cr, i); });
    addFrame("Game1", "tongsB0000", 170, 200, [](cairo_t* cr, int, int) { tongsLower(cr, false); });
    addFrame("Game1", "tongsB0001", 170, 200, [](cairo_t* cr, int, int) { tongsLower(cr, true); });
    addFrame("Game1", "tongsT0000", 200, 190, [](cairo_t* cr, int, int) { tongsUpper(cr, false); });
    addFrame("Game1", "tongsT0001", 200, 190, [](cairo_t* cr, int, int) { tongsUpper(cr, true); });
    const char* prefixes[3] = {"cMeat", "ccMeat", "cfMeat"};
    // Frame 0 the raw cutlet, 1 floured, 2 egg-dipped (what the tongs lift out of the egg).
    const Coat coats[3] = {Coat::Raw, Coat::Floured, Coat::Egged};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            Coat coat = coats[c];
            addFrame("Game1", frameName(prefixes[r], c), 200, 130,
                     [r, coat](cairo_t* cr, int w, int h) { cutletPiece(cr, w, h, r, coat); });
        }
        // The crumbed cutlet waiting beside the pot; the pot shows it frying golden.
        addFrame("Game1", frameName("fryDishMat", r), 200, 130,
                 [r](cairo_t* cr, int w, int h) { cutletPiece(cr, w, h, r, Coat::Crumbed); });
    }
    addFrame("Game1", "fryDishPotato0000", 110, 70, rawPotatoes);
    addFrame("Game1", "arrow0000", 70, 90, hintArrow);
}

}  // namespace art
