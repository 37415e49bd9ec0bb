// The curry cooked in the pot (third game atlas): the vegetables stir-fried in the butter ("fryBe",
// centred on stage (242, 347): frames 0-3 one more tray each, 3-6 the stir cycle), the two curry layers
// with their four-frame simmer ("potInCurryA" thin and golden while it is stirred, "potInCurryB" thick
// and glossy when done, both at stage (77, 236)), the heap of curry powder, its box, and the ladle.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

std::string num(const std::string& prefix, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", i);
    return prefix + buf;
}

constexpr double RIM_CX = 241, RIM_CY = 300, RIM_RX = 192, RIM_RY = 62;  // the pot's rim on the stage

enum class Veg { Onion, Carrot, Mushroom, Potato };

// Where each vegetable lies in the heap: seeded per kind and arrangement, so the stir cycle shuffles them.
void vegetables(cairo_t* cr, double cx, double cy, Veg kind, int count, unsigned seed, double toast) {
    Rand rnd(seed * 31 + unsigned(kind) * 7 + 1);
    for (int i = 0; i < count; ++i) {
        double a = rnd.range(0, 2 * PI), d = std::sqrt(rnd.range(0.05, 1));
        double x = cx + std::cos(a) * d * 100, y = cy + std::sin(a) * d * 30;
        double rot = rnd.range(-60, 60);
        switch (kind) {
            case Veg::Onion:
                onionPiece(cr, x, y, 20, rot);
                break;
            case Veg::Carrot:
                carrotPiece(cr, x, y, 18, rot);
                break;
            case Veg::Mushroom:
                mushroom(cr, x, y, 22, rot);
                break;
            case Veg::Potato:
                potatoChunk(cr, x, y, 22, rot, seed + unsigned(i));
                break;
        }
    }
    if (toast > 0) {
        // A warm, buttery brown over everything: the vegetables are frying.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        setColor(cr, hex(0xC8741E, toast));
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// The pot's contents (260 × 110, centre (130, 55)): a buttery glaze and the vegetables of the trays so far.
void fryBe(cairo_t* cr, int w, int h, int frame) {
    const double cx = w / 2.0, cy = h / 2.0 + 4;
    saucePool(cr, cx, cy, 118, 36, hex(0xF7D774, 0.85), 3);
    const int trays = frame < 3 ? frame + 1 : 4;
    const unsigned arrangement = frame < 3 ? 1u : unsigned(frame);
    const double toast = frame < 3 ? 0.05 * frame : 0.12 + 0.03 * (frame - 3);
    cairo_push_group(cr);
    const Veg order[4] = {Veg::Onion, Veg::Carrot, Veg::Mushroom, Veg::Potato};
    for (int t = 0; t < trays; ++t) vegetables(cr, cx, cy, order[t], 7, arrangement, 0);
    cairo_pattern_t* veg = cairo_pop_group(cr);
    cairo_push_group(cr);
    cairo_set_source(cr, veg);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setColor(cr, hex(0xC8741E, toast));
    cairo_paint(cr);
    cairo_pattern_t* toasted = cairo_pop_group(cr);
    cairo_set_source(cr, toasted);
    cairo_paint(cr);
    cairo_pattern_destroy(veg);
    cairo_pattern_destroy(toasted);
    // Steam once it sizzles.
    if (frame >= 3) {
        steam(cr, cx - 60 + (frame % 2) * 10, cy - 14, 34, 0.5);
        steam(cr, cx + 50 - (frame % 2) * 10, cy - 18, 30, 0.45);
    }
    (void)h;
}

void curryBubble(cairo_t* cr, double x, double y, double r, Rgb colour) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    setColor(cr, shade(colour, 8));
    cairo_fill_preserve(cr);
    setColor(cr, shade(colour, -25));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.3, 0, 2 * PI);
    setColor(cr, hex(0xFFFFFF, 0.7));
    cairo_fill(cr);
}

// A curry layer in its frame at stage (77, 236): the sauce filling the opening, bubbles that swell and
// pop over the four frames, and for the finished curry the vegetables peeking out.
void curryLayer(cairo_t* cr, int frame, bool done) {
    const double cx = RIM_CX - 77, cy = RIM_CY + 4 - 236;
    const double rx = RIM_RX - 24, ry = RIM_RY - 10;
    const Rgb top = done ? hex(0xD98A2B) : hex(0xF0B548), deep = done ? hex(0x9A5418) : hex(0xD08A2E);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.4, 0, cx, cy, rx);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Swirls of the spoon.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + (i - 1) * 50, cy + (i % 2) * 8, 26 + i * 6, deg(200 + frame * 20),
                  deg(320 + frame * 20));
        setColor(cr, withAlpha(shade(top, 18), 0.7));
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    if (done) {
        cairo_save(cr);
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, rx - 6, ry - 4);
        cairo_clip(cr);
        Rand rnd(5);
        const Veg kinds[4] = {Veg::Carrot, Veg::Potato, Veg::Mushroom, Veg::Onion};
        for (int i = 0; i < 14; ++i) {
            double a = rnd.range(0, 2 * PI), d = std::sqrt(rnd.range(0.05, 1));
            double x = cx + std::cos(a) * d * (rx - 24), y = cy + std::sin(a) * d * (ry - 10);
            double rot = rnd.range(-50, 50) + frame * 3;
            switch (kinds[i % 4]) {
                case Veg::Carrot:
                    carrotPiece(cr, x, y, 20, rot);
                    break;
                case Veg::Potato:
                    potatoChunk(cr, x, y, 24, rot, unsigned(i));
                    break;
                case Veg::Mushroom:
                    mushroom(cr, x, y, 22, rot);
                    break;
                case Veg::Onion:
                    onionPiece(cr, x, y, 18, rot);
                    break;
            }
        }
        // The sauce coats their lower halves.
        linearSource(cr, 0, cy - ry, 0, cy + ry, hex(0xC47A22, 0.0), hex(0xB06A1E, 0.55));
        cairo_paint(cr);
        cairo_restore(cr);
    }
    Rand rnd(done ? 17 : 23);
    for (int i = 0; i < 9; ++i) {
        double a = rnd.range(0, 2 * PI), d = std::sqrt(rnd.uniform());
        double x = cx + std::cos(a) * d * (rx - 20), y = cy + std::sin(a) * d * (ry - 10);
        double phase = std::fmod(rnd.uniform() + frame / 4.0, 1.0);
        if (phase > 0.85) continue;  // popped
        curryBubble(cr, x, y, (done ? 3 : 2.5) + phase * 6, top);
    }
    // Gloss.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx * 0.6, cy - ry * 0.45);
    cairo_curve_to(cr, cx - rx * 0.3, cy - ry * 0.7, cx, cy - ry * 0.72, cx + rx * 0.2, cy - ry * 0.66);
    setColor(cr, hex(0xFFFFFF, 0.45));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The curry box: a sunny carton with a chili badge and "CURRY", the open spout at its top middle; its
// pivot (95, 140) lies low on the body so it tips from the hand.
void curryBox(cairo_t* cr, int, int h) {
    const double cx = 95;
    PathFn box = [=](cairo_t* c) { roundedRect(c, cx - 56, 22, 112, h - 28.0, 14); };
    body(cr, box, 0xF7B733, BodyStyle{.outlinePct = -38});
    // The spout.
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 18, 26);
            cairo_line_to(c, cx - 12, 6);
            cairo_line_to(c, cx + 12, 6);
            cairo_line_to(c, cx + 18, 26);
            cairo_close_path(c);
        },
        0xF4F1EA, BodyStyle{.gloss = false});
    cairo_new_path(cr);
    ellipsePath(cr, cx, 8, 11, 3.5);
    setColor(cr, 0xB87A1E);
    cairo_fill(cr);
    // Label: a brown band, the word and a chili.
    cairo_new_path(cr);
    roundedRect(cr, cx - 48, 60, 96, 40, 10);
    setColor(cr, pal::SAUCE);
    cairo_fill(cr);
    TextStyle t{"CURRY", 22, pal::WHITE};
    drawText(cr, t, cx - 46, 62, 92, 36);
    PathFn chili = [=](cairo_t* c) {
        cairo_move_to(c, cx - 20, 120);
        cairo_curve_to(c, cx - 10, 150, cx + 20, 160, cx + 32, 150);
        cairo_curve_to(c, cx + 14, 146, cx - 2, 132, cx - 6, 116);
        cairo_close_path(c);
    };
    body(cr, chili, pal::RED);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 24, 110, 14, 10, 4); }, pal::GREEN,
        BodyStyle{.gloss = false});
    // A little heap of powder pictured at the bottom.
    powderMound(cr, cx, h - 30.0, 36, 12, hex(pal::CURRY), 4);
}

// A wooden-handled tool 100 × 360 whose working end lies round the pivot (50, 330).
void toolShaft(cairo_t* cr, unsigned shaft, double topX) {
    PathFn p = [=](cairo_t* c) {
        cairo_move_to(c, 44, 300);
        cairo_line_to(c, topX - 9, 70);
        cairo_line_to(c, topX + 9, 70);
        cairo_line_to(c, 56, 300);
        cairo_close_path(c);
    };
    body(cr, p, shaft, BodyStyle{.gloss = false});
    // Wooden grip.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, topX - 14, 8, 28, 86, 14); }, pal::WOOD);
    cairo_new_path(cr);
    cairo_arc(cr, topX, 24, 5, 0, 2 * PI);
    setColor(cr, shade(pal::WOOD, -30));
    cairo_fill(cr);
}

void ladle(cairo_t* cr, int, int) {
    toolShaft(cr, pal::METAL, 58);
    body(
        cr, [](cairo_t* c) { ellipsePath(c, 50, 326, 42, 28); }, pal::METAL,
        BodyStyle{.hasOutlineColor = true, .outlineColor = hex(pal::METAL_DARK)});
    cairo_new_path(cr);
    ellipsePath(cr, 50, 320, 32, 14);
    setColor(cr, hex(0x8C98A5, 0.8));
    cairo_fill(cr);
}

}  // namespace

ART_FAMILY(Curry) {
    for (int f = 0; f < 7; ++f)
        addFrame("Game3", num("fryBe", f), 250, 100, [f](cairo_t* cr, int w, int h) { fryBe(cr, w, h, f); });
    for (int f = 0; f < 4; ++f) {
        addFrame("Game3", num("potInCurryA", f), 330, 114,
                 [f](cairo_t* cr, int, int) { curryLayer(cr, f, false); });
        addFrame("Game3", num("potInCurryB", f), 330, 114,
                 [f](cairo_t* cr, int, int) { curryLayer(cr, f, true); });
    }
    addFrame("Game3", "curryPowder0000", 160, 70, [](cairo_t* cr, int w, int h) {
        powderMound(cr, w / 2.0, h / 2.0 + 6, w / 2.0 - 8, h / 2.0 - 10, hex(pal::CURRY), 8);
    });
    addFrame("Game3", "curryBox0000", 190, 200, curryBox);
    addFrame("Game3", "handle20000", 100, 360, ladle);
}

}  // namespace art
