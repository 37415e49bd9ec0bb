// The pot on the range and what is poured into it (third game atlas). The pot's rim is one ellipse on
// the stage, centre (241, 300), 192 × 62 half axes; the back and inside ("potT", at (14, 192)) lie under
// the contents and the front wall with its handles ("potB", at (0, 234)) over them. Oil, water and the
// melted butter are surfaces inside that rim; the bottles pour from their mouths into the streams.
#include <cmath>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr double RIM_CX = 241, RIM_CY = 300, RIM_RX = 192, RIM_RY = 62;  // stage units
constexpr unsigned POT = 0xE9534A;                                       // a cheerful red enamel pot
constexpr unsigned INSIDE = 0x9AA4AE;
constexpr unsigned OIL = 0xF3C451, WATER = 0x9ED8F5, BUTTER = 0xFFE27A;

// The inside of the pot and the back of its rim, in potT's frame (stage − (14, 192)).
void potBack(cairo_t* cr, int, int) {
    const double cx = RIM_CX - 14, cy = RIM_CY - 192;
    // Inner wall: light at the back, darker down to the bottom.
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, RIM_RX - 6, RIM_RY - 5);
    linearSource(cr, 0, cy - RIM_RY, 0, cy + RIM_RY, hex(0xDDE3E8), hex(INSIDE));
    cairo_fill(cr);
    // The bottom of the pot seen through the opening.
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + 22, RIM_RX - 40, RIM_RY - 24);
    setColor(cr, hex(0x7D8792, 0.6));
    cairo_fill(cr);
    // The back half of the rim: a thick red lip with a light edge.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 460, cy + 2);
    cairo_clip(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, RIM_RX - 3, RIM_RY - 2);
    setColor(cr, POT);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy - 2, RIM_RX - 3, RIM_RY - 2);
    setColor(cr, hex(0xFFFFFF, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The front wall, tapering to the bottom, with its handles; the opening is left clear.
void potFront(cairo_t* cr, int w, int) {
    const double cx = RIM_CX, cy = RIM_CY - 234;
    const double bottomY = cy + 130, bottomRx = 166, bottomRy = 30;
    BodyStyle st;
    st.outlinePct = -40;
    // Handles first, so the wall overlaps their roots.
    for (int side : {-1, 1}) {
        const double hx = side < 0 ? 2 : w - 56.0;
        body(
            cr, [=](cairo_t* c) { roundedRect(c, hx, cy + 2, 54, 26, 13); }, 0x5A5F66,
            BodyStyle{.gloss = false});
    }
    PathFn wall = [=](cairo_t* c) {
        cairo_move_to(c, cx - RIM_RX, cy);
        cairo_curve_to(c, cx - RIM_RX, cy + 60, cx - bottomRx - 10, bottomY - 20, cx - bottomRx, bottomY);
        cairo_curve_to(c, cx - bottomRx * 0.55, bottomY + bottomRy * 1.1, cx + bottomRx * 0.55,
                       bottomY + bottomRy * 1.1, cx + bottomRx, bottomY);
        cairo_curve_to(c, cx + bottomRx + 10, bottomY - 20, cx + RIM_RX, cy + 60, cx + RIM_RX, cy);
        // Back along the lower arc of the rim.
        const int n = 40;
        for (int i = 0; i <= n; ++i) {
            double a = PI * i / n;  // 0 right → π left, through the front (y grows)
            cairo_line_to(c, cx + RIM_RX * std::cos(a), cy + RIM_RY * std::sin(a));
        }
        cairo_close_path(c);
    };
    body(cr, wall, POT, st);
    // A cream band round the belly and a shine stripe on the left.
    cairo_save(cr);
    cairo_new_path(cr);
    wall(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - RIM_RX, cy + 88);
    cairo_curve_to(cr, cx - 80, cy + 126, cx + 80, cy + 126, cx + RIM_RX, cy + 88);
    setColor(cr, hex(pal::CREAM, 0.95));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        double hx = cx - 120 + i * 60;
        cairo_new_path(cr);
        heartPath(cr, hx, cy + 108 + std::abs(i - 2) * -4.0, 9);
        setColor(cr, hex(pal::CORAL));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - RIM_RX + 26, cy + 62);
    cairo_curve_to(cr, cx - RIM_RX + 30, cy + 96, cx - RIM_RX + 44, cy + 118, cx - RIM_RX + 64, cy + 132);
    setColor(cr, hex(0xFFFFFF, 0.5));
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The front half of the rim lip.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 0, 0, 0);
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        double a = PI * i / 40;
        double x = cx + (RIM_RX - 3) * std::cos(a), y = cy + (RIM_RY - 2) * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    setColor(cr, shade(POT, 12));
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFFFFFF, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A liquid surface filling the opening, in a frame whose top-left lies at stage (fx, fy); `wobble`
// shifts the glints so two frames shimmer.
void surface(cairo_t* cr, double fx, double fy, Rgb base, Rgb deep, double inset, double wobble,
             double alpha) {
    const double cx = RIM_CX - fx, cy = RIM_CY + 4 - fy;
    const double rx = RIM_RX - inset, ry = RIM_RY - inset * 0.45;
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.4, 0, cx, cy, rx);
    cairo_pattern_add_color_stop_rgba(p, 0, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, deep.r, deep.g, deep.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Glints.
    for (int i = 0; i < 3; ++i) {
        double gx = cx - rx * 0.5 + i * rx * 0.45 + wobble * 8, gy = cy - ry * 0.35 + (i % 2) * ry * 0.3;
        cairo_new_path(cr);
        cairo_move_to(cr, gx - 26, gy);
        cairo_curve_to(cr, gx - 10, gy - 5 - wobble * 2, gx + 10, gy - 5 + wobble * 2, gx + 26, gy);
        setColor(cr, hex(0xFFFFFF, 0.55));
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Bubbles over the hot oil (potBubble at stage (97, 235)): they grow and pop in a loop of `frames`.
void oilBubbles(cairo_t* cr, int frame, int frames) {
    const double cx = RIM_CX - 97, cy = RIM_CY + 4 - 235;
    Rand rnd(21);
    for (int i = 0; i < 34; ++i) {
        double a = rnd.range(0, 2 * PI), d = std::sqrt(rnd.uniform());
        double x = cx + std::cos(a) * d * 140, y = cy + std::sin(a) * d * 44;
        double phase = std::fmod(rnd.uniform() + double(frame) / frames, 1.0);
        double r = rnd.range(2.5, 6.5) * (0.4 + phase);
        liquidBubble(cr, x, y, r, phase < 0.8 ? 1.0 : (1 - phase) / 0.2);
    }
}

// A bottle standing upright in a 90 × 190 frame, its pivot (45, 90) at the middle of the body and the
// mouth at the top (45, 8).
void bottle(cairo_t* cr, int w, int h, Rgb glass, Rgb content, double level, unsigned label, unsigned cap) {
    const double cx = w / 2.0;
    PathFn shape = [=](cairo_t* c) {
        cairo_move_to(c, cx - 12, 14);
        cairo_line_to(c, cx + 12, 14);
        cairo_curve_to(c, cx + 12, 44, cx + 36, 52, cx + 36, 82);
        cairo_line_to(c, cx + 36, h - 18.0);
        cairo_curve_to(c, cx + 36, h - 6.0, cx + 28, h - 4.0, cx, h - 4.0);
        cairo_curve_to(c, cx - 28, h - 4.0, cx - 36, h - 6.0, cx - 36, h - 18.0);
        cairo_line_to(c, cx - 36, 82);
        cairo_curve_to(c, cx - 36, 52, cx - 12, 44, cx - 12, 14);
        cairo_close_path(c);
    };
    body(cr, shape, glass, BodyStyle{.outlinePct = -35});
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, h - (h - 20) * level, w, h);
    setColor(cr, content);
    cairo_fill(cr);
    cairo_restore(cr);
    shadeBands(cr, shape, content);
    outlinePath(cr, shape, content, OUTLINE, -40);
    // Label with a drop on it.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 30, 100, 60, 46, 12); }, label, BodyStyle{.gloss = false});
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 108);
    cairo_curve_to(cr, cx + 10, 120, cx + 10, 136, cx, 136);
    cairo_curve_to(cr, cx - 10, 136, cx - 10, 120, cx, 108);
    setColor(cr, content);
    cairo_fill(cr);
    // Cap on the mouth.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 15, 4, 30, 16, 6); }, cap, BodyStyle{.gloss = false});
    // Shine.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 24, 90);
    cairo_line_to(cr, cx - 24, h - 30.0);
    setColor(cr, hex(0xFFFFFF, 0.55));
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A pouring stream from (x0, y0) down to (x1, y1) with a splash crown at the bottom; the frame moves
// the ripples along it.
void stream(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb colour, double width, int frame) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 - 10, y0 + (y1 - y0) * 0.3, x1 + 4, y1 - (y1 - y0) * 0.4, x1, y1);
    setColor(cr, withAlpha(colour, 0.9));
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFFFFFF, 0.5));
    cairo_set_line_width(cr, width * 0.3);
    double dash[2] = {14, 10};
    cairo_set_dash(cr, dash, 2, -frame * 6.0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Splash.
    for (int i = 0; i < 5; ++i) {
        double a = deg(200 + i * 35 + frame * 9);
        double d = 10 + (frame % 2) * 4;
        liquidBubble(cr, x1 + std::cos(a) * d * 1.6, y1 - 4 + std::sin(a) * d * 0.5, 3 + (i % 2), 1);
    }
    cairo_new_path(cr);
    ellipsePath(cr, x1, y1, 18 + frame % 2 * 3, 5);
    setColor(cr, hex(0xFFFFFF, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The block of butter on its paper (butter0000 at the butter's origin, stage (280, 90) when in place).
void butterBlock(cairo_t* cr, int w, int h) {
    groundShadow(cr, w / 2.0 + 4, h - 12, w / 2.0 - 12, 8);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 4, h - 40.0, w - 8, 30, 10); }, 0xF4F1EA,
        BodyStyle{.gloss = false});
    // The block: a top face and a front.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 14, 26, w - 28, h - 56.0, 10); }, shade(BUTTER, -8));
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 14, 14, w - 28, 30, 10); }, BUTTER);
    // The paper's sky stripe.
    cairo_new_path(cr);
    roundedRect(cr, w - 54.0, 28, 26, h - 58.0, 4);
    setColor(cr, hex(pal::SKY, 0.8));
    cairo_fill(cr);
}

// A pat of butter: soft rounded cube (s wide) squashed by `melt` (0 firm … 1 a puddle).
void butterPat(cairo_t* cr, double cx, double cy, double s, double melt, double rot) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rot));
    const double pw = s * (1 + 0.6 * melt), ph = s * 0.75 * (1 - 0.55 * melt);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, -pw / 2, -ph / 2, pw, ph, 8 + 10 * melt); }, BUTTER);
    if (melt > 0.3) {
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, -pw * 0.3 + i * pw * 0.3, ph / 2 + 3 * melt, 4 * melt, 0, 2 * PI);
            setColor(cr, BUTTER);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// butterAni (at butter (-89, 45)): a pat leaves the block's left end and tips down towards the pot.
void butterSlice(cairo_t* cr, int, int, int frame, int frames) {
    double t = double(frame) / (frames - 1);
    double x = 108 - 40 * t, y = 22 + 62 * t * t;
    butterPat(cr, x, y, 36, 0, -70 * t);
}

// The melted butter lying in the bottom of the pot (potInButter at stage (91, 310)).
void meltedButter(cairo_t* cr, int, int) {
    const double cx = RIM_CX - 91, cy = 340 - 310;
    saucePool(cr, cx, cy, 120, 24, hex(BUTTER, 0.9), 13);
    for (int i = 0; i < 6; ++i) liquidBubble(cr, cx - 90 + i * 36, cy - 4 + (i % 2) * 8, 3.5, 0.9);
}

}  // namespace

ART_FAMILY(Pot) {
    addFrame("Game3", "potT0000", 452, 180, potBack);
    addFrame("Game3", "potB0000", 480, 230, potFront);
    for (int f = 0; f < 2; ++f)
        addFrame("Game3", frameName("potInOil", f), 340, 124, [f](cairo_t* cr, int, int) {
            surface(cr, 71, 236, hex(0xFFE48E), hex(0xE19A34), 22, f, 0.92);
        });
    constexpr int BUBBLES = 3;
    for (int f = 0; f < BUBBLES; ++f)
        addFrame("Game3", frameName("potBubble", f), 290, 100,
                 [f](cairo_t* cr, int, int) { oilBubbles(cr, f, BUBBLES); });
    addFrame("Game3", "oilBottle0000", 90, 190, [](cairo_t* cr, int w, int h) {
        bottle(cr, w, h, hex(0xFFF6D8, 0.85), hex(OIL), 0.7, pal::MINT, pal::CORAL);
    });
    constexpr int STREAM = 2;
    // The oil bottle's mouth, tilted, lies near stage (271, 116): the stream falls to the oil's middle.
    for (int f = 0; f < STREAM; ++f)
        addFrame("Game3", frameName("potOilDrop", f), 120, 210,
                 [f](cairo_t* cr, int, int) { stream(cr, 96, 18, 66, 196, hex(OIL), 11, f); });
    addFrame("Game3", "potInButter0000", 300, 64, meltedButter);
    addFrame("Game3", "butter0000", 150, 90, butterBlock);
    constexpr int SLICE = 4;
    for (int f = 0; f < SLICE; ++f)
        addFrame("Game3", frameName("butterAni", f), 130, 110,
                 [f](cairo_t* cr, int w, int h) { butterSlice(cr, w, h, f, SLICE); });
    constexpr int DROP = 3;
    for (int f = 0; f < DROP; ++f)
        addFrame("Game3", frameName("dropButter", f), 100, 80, [f](cairo_t* cr, int w, int h) {
            butterPat(cr, w / 2.0, h / 2.0, 40, f / double(DROP - 1), -20 + f * 6);
        });
    addFrame("Game3", "potInWater0000", 340, 112,
             [](cairo_t* cr, int, int) { surface(cr, 71, 252, hex(0xCFEFFF), hex(0x6FC0EA), 26, 0, 0.8); });
    addFrame("Game3", "waterBottle0000", 90, 190, [](cairo_t* cr, int w, int h) {
        bottle(cr, w, h, hex(0xE8F7FF, 0.8), hex(WATER), 0.8, pal::SKY, pal::SKY);
    });
    // The water bottle's mouth, tilted 40°, lies near stage (309, 59): a wider arc into the pot.
    for (int f = 0; f < STREAM; ++f)
        addFrame("Game3", frameName("potWaterDrop", f), 140, 240,
                 [f](cairo_t* cr, int, int) { stream(cr, 118, 4, 56, 228, hex(WATER), 13, f); });
}

}  // namespace art
