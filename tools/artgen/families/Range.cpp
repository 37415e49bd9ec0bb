// The gas range of the frying scenes (third game atlas): the range itself ("gasRange", stage (0, 273),
// 480 × 460), the burner under the pot off and lit ("burner", at (40, 290)), the power knob turning
// from off to full ("power", at (350, 616)) and the coral finger that shows where to press ("finger",
// at (243, 566), its tip on the knob in the pressing frames).
#include <cmath>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr unsigned ENAMEL = 0xFFF8EC, ENAMEL_EDGE = 0xE9DCC6;
constexpr unsigned COOKTOP = 0x4A5260, STEEL = 0xC9D3DC;

// The range, in its own picture: stage y = 273 + local y. The knob's socket is centred on the knob
// picture's centre, stage (400, 666) → local (400, 393).
void gasRange(cairo_t* cr, int w, int h) {
    // Backguard.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 8, 4, w - 16, 60, 18); }, STEEL, BodyStyle{.outlinePct = -40});
    cairo_new_path(cr);
    roundedRect(cr, 24, 20, w - 48, 10, 5);
    setColor(cr, pal::CORAL);
    cairo_fill(cr);
    // Cooktop: a dark enamel top with a steel frame, a little wider at the front.
    PathFn top = [=](cairo_t* c) {
        cairo_move_to(c, 22, 44);
        cairo_line_to(c, w - 22.0, 44);
        cairo_curve_to(c, w - 8.0, 44, w - 4.0, 56, w - 4.0, 70);
        cairo_line_to(c, w - 4.0, 270);
        cairo_line_to(c, 4, 270);
        cairo_line_to(c, 4, 70);
        cairo_curve_to(c, 4, 56, 8, 44, 22, 44);
        cairo_close_path(c);
    };
    body(cr, top, STEEL, BodyStyle{.outlinePct = -40});
    cairo_new_path(cr);
    roundedRect(cr, 22, 58, w - 44, 200, 22);
    linearSource(cr, 0, 58, 0, 258, hex(0x5C6575), hex(COOKTOP));
    cairo_fill(cr);
    // Soft reflections on the glossy top.
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 240);
    cairo_line_to(cr, 110, 70);
    cairo_line_to(cr, 150, 70);
    cairo_line_to(cr, 80, 240);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFFFFF, 0.07));
    cairo_fill(cr);
    // Drip ring round the burner under the pot (stage centre (240, 452) → local (240, 179)).
    cairo_new_path(cr);
    ellipsePath(cr, 240, 182, 205, 52);
    setColor(cr, hex(0x2C323B, 0.8));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, 240, 182, 205, 52);
    setColor(cr, hex(0x8C98A5, 0.7));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Front panel: cream enamel with a coral trim, an oven window on the left, the knob's socket right.
    PathFn front = [=](cairo_t* c) { roundedRect(c, 4, 262, w - 8, h - 270, 22); };
    body(cr, front, ENAMEL, BodyStyle{.outlinePct = -30});
    cairo_new_path(cr);
    roundedRect(cr, 16, 270, w - 32, 12, 6);
    setColor(cr, pal::CORAL);
    cairo_fill(cr);
    // Oven door window with a warm glow.
    PathFn door = [=](cairo_t* c) { roundedRect(c, 26, 304, 284, 136, 26); };
    body(cr, door, ENAMEL_EDGE, BodyStyle{.outlinePct = -30});
    cairo_new_path(cr);
    roundedRect(cr, 46, 322, 244, 100, 18);
    radialSource(cr, 168, 390, 150, hex(0xFFB45C), hex(0x7A3E1D));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 410);
    cairo_line_to(cr, 120, 330);
    cairo_line_to(cr, 150, 330);
    cairo_line_to(cr, 100, 410);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFFFFF, 0.18));
    cairo_fill(cr);
    // Door handle.
    body(
        cr, [](cairo_t* c) { roundedRect(c, 70, 292, 196, 14, 7); }, STEEL, BodyStyle{.outlinePct = -40});
    // Knob socket: a sunny ring so the child sees where to press.
    cairo_new_path(cr);
    cairo_arc(cr, 400, 393, 58, 0, 2 * PI);
    setColor(cr, shade(pal::SUNNY, 10));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 400, 393, 58, 0, 2 * PI);
    setColor(cr, shade(pal::SUNNY, -30));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // Tick marks round the socket: off at the top, full flame to the right.
    for (int i = 0; i < 4; ++i) {
        double a = deg(-90 + i * 30);
        cairo_new_path(cr);
        cairo_arc(cr, 400 + std::cos(a) * 66, 393 + std::sin(a) * 66, i == 0 ? 4 : 3 + i, 0, 2 * PI);
        setColor(cr, i == 0 ? hex(0x8C98A5) : hex(pal::SKY));
        cairo_fill(cr);
    }
    // Feet.
    for (double fx : {40.0, w - 70.0}) {
        cairo_new_path(cr);
        roundedRect(cr, fx, h - 12, 30, 10, 4);
        setColor(cr, 0x5A5F66);
        cairo_fill(cr);
    }
}

// One gas flame: blue at the base, a paler tip. (x, base) the foot, height up.
void flame(cairo_t* cr, double x, double base, double width, double height) {
    PathFn p = [=](cairo_t* c) {
        cairo_move_to(c, x - width / 2, base);
        cairo_curve_to(c, x - width / 2, base - height * 0.5, x - width * 0.1, base - height * 0.7, x,
                       base - height);
        cairo_curve_to(c, x + width * 0.1, base - height * 0.7, x + width / 2, base - height * 0.5,
                       x + width / 2, base);
        cairo_close_path(c);
    };
    cairo_new_path(cr);
    p(cr);
    linearSource(cr, 0, base, 0, base - height, hex(0x2F7BFF, 0.95), hex(0x9FE4FF, 0.85));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, x, base);
    cairo_scale(cr, 0.45, 0.5);
    cairo_translate(cr, -x, -base);
    cairo_new_path(cr);
    p(cr);
    setColor(cr, hex(0xFFFFFF, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The burner's ring under the pot (local centre (200, 162) = stage (240, 452)) with its grate; lit, a
// crown of blue flames licks up round the pot's bottom and a warm glow lies on the cooktop.
void burnerPicture(cairo_t* cr, int w, int h, bool lit) {
    const double cx = w / 2.0, cy = 162;
    if (lit) {
        radialSource(cr, cx, cy, 200, hex(0xFF9A3C, 0.35), hex(0xFF9A3C, 0));
        cairo_rectangle(cr, 0, 60, w, h - 60);
        cairo_fill(cr);
    }
    // Burner cap and ring.
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + 2, 170, 18);
    setColor(cr, 0x2C323B);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, 164, 14);
    setColor(cr, lit ? hex(0x5A6F9A) : hex(0x6B7380));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    if (lit) {
        // Flames round the ring, back ones shorter (they are farther away).
        const int n = 26;
        for (int i = 0; i < n; ++i) {
            double a = 2 * PI * i / n;
            double fx = cx + std::cos(a) * 164, fy = cy + std::sin(a) * 14;
            double front = (std::sin(a) + 1) / 2;
            flame(cr, fx, fy, 16, 22 + 16 * front);
        }
    }
    // Grate arms: four dark bars that carry the pot.
    for (double gx : {cx - 150, cx - 60, cx + 60, cx + 150}) {
        body(
            cr, [=](cairo_t* c) { roundedRect(c, gx - 8, cy - 18, 16, 30, 6); }, 0x3A3F47,
            BodyStyle{.gloss = false});
    }
}

// The knob: a chunky round grip with a coral pointer; each frame turns it 30° further clockwise and
// lights one more blue dot of its flame gauge.
void knob(cairo_t* cr, int w, int h, int frame) {
    const double cx = w / 2.0, cy = h / 2.0, r = 40;
    groundShadow(cr, cx + 3, cy + 6, r + 2, r * 0.9, 0.25);
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * PI); }, 0xF4F6F8, BodyStyle{.outlinePct = -45});
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(frame * 30.0));
    // Grip bar across the knob.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, -11, -r + 6, 22, 2 * r - 12, 11); }, STEEL,
        BodyStyle{.outlinePct = -40});
    // Pointer at the top of the bar.
    cairo_new_path(cr);
    cairo_arc(cr, 0, -r + 16, 6, 0, 2 * PI);
    setColor(cr, pal::CORAL);
    cairo_fill(cr);
    cairo_restore(cr);
    // The flame gauge in the centre: blue once it turns.
    if (frame > 0) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 7 + frame * 2, 0, 2 * PI);
        setColor(cr, hex(pal::SKY, 0.35 + 0.2 * frame));
        cairo_fill(cr);
    }
}

// A coral pointing hand with a white outline coming from the upper left; the fingertip reaches the
// knob (local (128, 80), stage (371, 646)) in the pressing frames, and lifts a little in between.
void finger(cairo_t* cr, int w, int h, int frame, int frames) {
    const double lift = 14 * (0.5 + 0.5 * std::cos(2 * PI * frame / frames));
    cairo_save(cr);
    cairo_translate(cr, -lift * 0.7, -lift);
    cairo_translate(cr, 128, 80);
    cairo_rotate(cr, deg(35));
    // In the hand's frame: the fingertip at the origin, the hand towards -x.
    PathFn hand = [](cairo_t* c) {
        cairo_new_sub_path(c);
        roundedRect(c, -70, -13, 76, 26, 13);  // pointing finger
        cairo_new_sub_path(c);
        roundedRect(c, -128, -30, 76, 64, 26);  // fist
        cairo_new_sub_path(c);
        roundedRect(c, -104, 14, 40, 22, 11);  // folded fingers
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    hand(cr);
    setColor(cr, hex(0x000000, 0.15));
    cairo_save(cr);
    cairo_translate(cr, 3, 4);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    hand(cr);
    setColor(cr, pal::WHITE);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    body(cr, hand, pal::CORAL, BodyStyle{.outline = 0});
    // Nail and knuckle lines.
    cairo_new_path(cr);
    roundedRect(cr, -16, -8, 14, 12, 5);
    setColor(cr, hex(0xFFFFFF, 0.6));
    cairo_fill(cr);
    for (double ky : {-6.0, 8.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, -88, ky);
        cairo_line_to(cr, -64, ky);
        setColor(cr, shade(pal::CORAL, -30));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Press rings round the tip when it touches.
    if (lift < 3) {
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, 128, 80, 14 + i * 9, deg(200), deg(340));
            setColor(cr, hex(pal::WHITE, 0.9 - 0.3 * i));
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    (void)w, (void)h;
}

}  // namespace

ART_FAMILY(Range) {
    addFrame("Game3", "gasRange0000", 480, 460, gasRange);
    for (int f = 0; f < 2; ++f)
        addFrame("Game3", frameName("burner", f), 400, 180,
                 [f](cairo_t* cr, int w, int h) { burnerPicture(cr, w, h, f == 1); });
    for (int f = 0; f < 4; ++f)
        addFrame("Game3", frameName("power", f), 100, 100,
                 [f](cairo_t* cr, int w, int h) { knob(cr, w, h, f); });
    constexpr int FINGER_FRAMES = 6;
    for (int f = 0; f < FINGER_FRAMES; ++f)
        addFrame("Game3", frameName("finger", f), 140, 110,
                 [f](cairo_t* cr, int w, int h) { finger(cr, w, h, f, FINGER_FRAMES); });
}

}  // namespace art
