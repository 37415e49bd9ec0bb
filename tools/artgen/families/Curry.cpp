// The curry cooked in the pot (third game atlas): the vegetables stir-fried in the butter ("fryBe",
// centred on stage (242, 347): frames 0-3 one more tray each, 3-6 the stir cycle), the two curry layers
// with their four-frame simmer ("potInCurryA" thin and golden while it is stirred, "potInCurryB" thick
// and glossy when done, both at stage (77, 236)), the heap of curry powder, its box, and the ladle.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr double RIM_CX = 241, RIM_CY = 300, RIM_RX = 192, RIM_RY = 62;  // the pot's rim on the stage

enum class Veg { Onion, Carrot, Mushroom, Potato };

void vegetable(cairo_t* cr, Veg kind, double x, double y, double s, double rot, unsigned seed) {
    switch (kind) {
        case Veg::Onion:
            onionPiece(cr, x, y, s, rot);
            break;
        case Veg::Carrot:
            carrotPiece(cr, x, y, s * 0.95, rot);
            break;
        case Veg::Mushroom:
            mushroom(cr, x, y, s, rot);
            break;
        case Veg::Potato:
            potatoChunk(cr, x, y, s, rot, seed);
            break;
    }
}

struct Piece {
    Veg kind;
    double x, y, rot;
    unsigned seed;
};

// The pieces of the trays so far, spread over the upper part of the heap (the pot's front wall hides
// the lower part) and drawn back to front; `arrangement` shuffles them for the stir cycle.
std::vector<Piece> heap(double cx, double cy, int trays, unsigned arrangement) {
    std::vector<Piece> out;
    const Veg order[4] = {Veg::Onion, Veg::Carrot, Veg::Mushroom, Veg::Potato};
    for (int t = 0; t < trays; ++t) {
        Rand rnd(arrangement * 31 + unsigned(t) * 7 + 1);
        for (int i = 0; i < 6; ++i) {
            const double a = rnd.range(0, 2 * PI), d = std::sqrt(rnd.range(0.05, 1));
            out.push_back({order[t], cx + std::cos(a) * d * 96, cy + std::sin(a) * d * 22, rnd.range(-60, 60),
                           arrangement + unsigned(i)});
        }
    }
    std::sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) { return a.y < b.y; });
    return out;
}

// The pot's contents (250 × 100, centre (125, 50)): a buttery glaze and the vegetables of the trays so
// far, more golden with every turn of the stir cycle.
void fryBe(cairo_t* cr, int w, int h, int frame) {
    const double cx = w / 2.0, cy = h / 2.0 - 10;
    saucePool(cr, cx, cy + 6, 116, 34, hex(0xF9DB7A, 0.9), 3);
    const int trays = frame < 3 ? frame + 1 : 4;
    const unsigned arrangement = frame < 3 ? 1u : unsigned(frame);
    const double toast = frame < 3 ? 0.04 * frame : 0.1 + 0.04 * (frame - 3);
    cairo_push_group(cr);
    for (const Piece& p : heap(cx, cy, trays, arrangement))
        vegetable(cr, p.kind, p.x, p.y, 30, p.rot, p.seed);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setColor(cr, hex(0xC8741E, toast));
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    if (frame >= 3) {
        // Glossy butter on the pieces once they sizzle.
        Rand rnd(unsigned(frame) + 40);
        for (int i = 0; i < 8; ++i)
            sparkle(cr, cx + rnd.range(-90, 90), cy + rnd.range(-18, 14), 4, hex(0xFFFFFF, 0.85));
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
    const Rgb top = done ? hex(0xF2A93B) : hex(0xF7C55A), deep = done ? hex(0xC06A1C) : hex(0xE09A34);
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
        // Big chunks standing out of the sauce, each with a collar of curry round its foot.
        cairo_save(cr);
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, rx - 6, ry - 4);
        cairo_clip(cr);
        Rand rnd(5);
        std::vector<Piece> chunks;
        const Veg kinds[4] = {Veg::Carrot, Veg::Potato, Veg::Mushroom, Veg::Onion};
        for (int i = 0; i < 13; ++i) {
            const double a = rnd.range(0, 2 * PI), d = std::sqrt(rnd.range(0.05, 1));
            chunks.push_back({kinds[i % 4], cx + std::cos(a) * d * (rx - 30),
                              cy + std::sin(a) * d * (ry - 14), rnd.range(-50, 50) + frame * 4, unsigned(i)});
        }
        std::sort(chunks.begin(), chunks.end(), [](const Piece& a, const Piece& b) { return a.y < b.y; });
        for (const Piece& p : chunks) {
            vegetable(cr, p.kind, p.x, p.y - 2, p.kind == Veg::Potato ? 30 : 27, p.rot, p.seed);
            cairo_new_path(cr);
            ellipsePath(cr, p.x, p.y + 9, 17, 6);
            setColor(cr, withAlpha(deep, 0.9));
            cairo_fill(cr);
            cairo_new_path(cr);
            ellipsePath(cr, p.x, p.y + 8, 15, 4.5);
            setColor(cr, withAlpha(top, 0.95));
            cairo_fill(cr);
        }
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

// A plate of rice and curry 76 units wide centred on (cx, cy): the label of the curry box.
void curryPlate(cairo_t* cr, double cx, double cy) {
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy + 2, 38, 13); }, pal::WHITE,
        BodyStyle{.outline = 2.5, .gloss = false});
    // The rice on the left, the curry poured beside it with a piece of carrot and of potato.
    body(
        cr, [=](cairo_t* c) { blobPath(c, cx - 12, cy - 1, 17, 8, 0.12, 7, 3); }, pal::SHELL,
        BodyStyle{.outline = 2, .gloss = false, .outlinePct = -20});
    body(
        cr, [=](cairo_t* c) { blobPath(c, cx + 13, cy + 1, 18, 8, 0.1, 6, 5); }, pal::CURRY,
        BodyStyle{.outline = 2, .gloss = false});
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx + 5, cy - 3, 7, 6, 2); }, pal::ORANGE,
        BodyStyle{.outline = 1.5, .gloss = false});
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx + 16, cy - 1, 7, 6, 2); }, pal::POTATO,
        BodyStyle{.outline = 1.5, .gloss = false});
    // Steam rising from it.
    for (double dx : {-8.0, 8.0}) {
        cairo_move_to(cr, cx + dx, cy - 10);
        cairo_curve_to(cr, cx + dx - 4, cy - 13, cx + dx + 4, cy - 15, cx + dx, cy - 18);
    }
    setColor(cr, hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The curry box: a sunny carton with a label showing a plate of curry and a chili, the open spout at its
// top middle; its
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
    // Label: a brown band with a plate of curry and rice pictured on it (no words: one picture serves
    // both languages), and a chili.
    cairo_new_path(cr);
    roundedRect(cr, cx - 48, 60, 96, 40, 10);
    setColor(cr, pal::SAUCE);
    cairo_fill(cr);
    curryPlate(cr, cx, 81);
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
        addFrame("Game3", frameName("fryBe", f), 250, 100,
                 [f](cairo_t* cr, int w, int h) { fryBe(cr, w, h, f); });
    for (int f = 0; f < 4; ++f) {
        addFrame("Game3", frameName("potInCurryA", f), 330, 114,
                 [f](cairo_t* cr, int, int) { curryLayer(cr, f, false); });
        addFrame("Game3", frameName("potInCurryB", f), 330, 114,
                 [f](cairo_t* cr, int, int) { curryLayer(cr, f, true); });
    }
    addFrame("Game3", "curryPowder0000", 160, 70, [](cairo_t* cr, int w, int h) {
        powderMound(cr, w / 2.0, h / 2.0 + 6, w / 2.0 - 8, h / 2.0 - 10, hex(pal::CURRY), 8);
    });
    addFrame("Game3", "curryBox0000", 190, 200, curryBox);
    addFrame("Game3", "handle20000", 100, 360, ladle);
}

}  // namespace art
