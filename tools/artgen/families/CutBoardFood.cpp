// The ingredients of the cutting board in the second game atlas. Every picture is drawn in stage units
// around the place the board shows it, then cut: frame k of a list shows k cuts at the guide line's
// successive places (or, for the pieces that take a turned body's place, the part of the body the clip
// has already hidden), so each cut of the child adds one visible slice and nothing jumps between frames.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

using Draw = std::function<void(cairo_t*)>;  // draws in stage units
constexpr double GAP = 8;                    // how far each cut pushes the slices right of it

// Adds a frame list: frame k drawn by draw(cr, k) in stage units, the frame centred on (cx, cy).
void addList(const std::string& prefix, double cx, double cy, int w, int h, int frames,
             const std::function<void(cairo_t*, int)>& draw) {
    for (int k = 0; k < frames; ++k)
        addFrame("Game2", frameName(prefix, k), w, h, [=](cairo_t* cr, int, int) {
            cairo_translate(cr, -(cx - w / 2.0), -(cy - h / 2.0));
            draw(cr, k);
        });
}

// `whole` cut at the stage xs `cuts`, only its part at x >= from kept; the slices right of each cut are
// pushed GAP further right; each cut face gets a band of `face`.
void sliced(cairo_t* cr, const Draw& whole, std::vector<double> cuts, double from, Rgb face) {
    std::sort(cuts.begin(), cuts.end());
    cairo_push_group(cr);
    whole(cr);
    cairo_pattern_t* pic = cairo_pop_group(cr);
    const double far = 1e4;
    for (size_t i = 0; i <= cuts.size(); ++i) {
        const double left = i == 0 ? -far : cuts[i - 1], right = i == cuts.size() ? far : cuts[i];
        const double l = std::max(left, from);
        if (l >= right) continue;
        cairo_save(cr);
        cairo_translate(cr, GAP * static_cast<double>(i), 0);
        cairo_rectangle(cr, l, -far, right - l, 2 * far);
        cairo_clip(cr);
        cairo_set_source(cr, pic);
        cairo_paint(cr);
        // Each cut edge: a light band of the cut face, and the outline the whole shape has, so every slice
        // reads as a piece of its own.
        for (double edge : {left, right}) {
            if (edge <= -far || edge >= far || edge < from) continue;
            const double inward = edge == left ? 1 : -1;
            cairo_save(cr);
            cairo_rectangle(cr, std::min(edge, edge + inward * 5), -far, 5, 2 * far);
            cairo_clip(cr);
            setColor(cr, face);
            cairo_mask(cr, pic);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_rectangle(cr, std::min(edge, edge + inward * 2.5), -far, 2.5, 2 * far);
            cairo_clip(cr);
            setColor(cr, shade(face, -45));
            cairo_mask(cr, pic);
            cairo_restore(cr);
        }
        cairo_restore(cr);
    }
    cairo_pattern_destroy(pic);
}

std::vector<double> firstCuts(double x0, double step, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(x0 + step * i);
    return v;
}

// Rotates the drawing about (cx, cy) by `degrees` (clockwise positive, like the board's turns).
Draw turned(const Draw& d, double cx, double cy, double degrees) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, deg(degrees));
        cairo_translate(cr, -cx, -cy);
        d(cr);
        cairo_restore(cr);
    };
}

// A knife-stage list whose frame k shows the first k cuts.
void cutList(const std::string& prefix, double cx, double cy, int w, int h, int frames, const Draw& whole,
             double line0, double step, Rgb face) {
    addList(prefix, cx, cy, w, h, frames,
            [=](cairo_t* cr, int k) { sliced(cr, whole, firstCuts(line0, step, k), -1e4, face); });
}

// The pieces that take a clipped body's place: the clip starts at `start` and moves by `step` per cut;
// frame k shows the part right of the clip after cut k + 1, and the last frame all of it, cut on through
// to `leftEnd`.
void pieceList(const std::string& prefix, double cx, double cy, int w, int h, int frames, const Draw& whole,
               double start, double step, double leftEnd, Rgb face) {
    addList(prefix, cx, cy, w, h, frames, [=](cairo_t* cr, int k) {
        if (k < frames - 1) {
            sliced(cr, whole, firstCuts(start + step, step, k), start + step * (k + 1), face);
        } else {
            std::vector<double> cuts;
            for (double x = start + step; x > leftEnd; x += step) cuts.push_back(x);
            sliced(cr, whole, cuts, -1e4, face);
        }
    });
}

// ---- the ingredients, whole, in stage units -----------------------------------------------------------

void meatSlab(cairo_t* cr, double cx, double cy, double w, double h, unsigned seed) {
    groundShadow(cr, cx + 4, cy + h * 0.42, w * 0.5, h * 0.16);
    PathFn slab = [=](cairo_t* c) { blobPath(c, cx, cy, w / 2, h / 2, 0.05, 10, seed); };
    body(cr, slab, pal::MEAT);
    cairo_save(cr);
    cairo_new_path(cr);
    slab(cr);
    cairo_clip(cr);
    // The fat cap along the top and a few marbling streaks.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w, cy - h * 0.28);
    cairo_curve_to(cr, cx - w / 4, cy - h * 0.18, cx + w / 4, cy - h * 0.36, cx + w, cy - h * 0.26);
    cairo_line_to(cr, cx + w, cy - h);
    cairo_line_to(cr, cx - w, cy - h);
    cairo_close_path(cr);
    setColor(cr, pal::FAT);
    cairo_fill(cr);
    Rand rnd(seed);
    for (int i = 0; i < 6; ++i) {
        const double x = cx + rnd.range(-w * 0.4, w * 0.35), y = cy + rnd.range(-h * 0.05, h * 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 12, y - 6, x + 22, y + 6, x + rnd.range(30, 50), y + rnd.range(-4, 4));
        setColor(cr, hex(pal::FAT, 0.8));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    outlinePath(cr, slab, hex(pal::MEAT));
}

void fishFillet(cairo_t* cr, double cx, double cy, double w, double h) {
    PathFn p = [=](cairo_t* c) {
        const double pts[] = {cx - w / 2,   cy + h * 0.1,  cx - w * 0.3, cy - h / 2,
                              cx + w * 0.2, cy - h * 0.45, cx + w / 2,   cy - h * 0.05,
                              cx + w * 0.3, cy + h / 2,    cx - w * 0.3, cy + h * 0.45};
        smoothClosed(c, pts, 6);
    };
    body(cr, p, 0xFBE1D2);
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    cairo_clip(cr);
    for (int i = 0; i < 7; ++i) {
        const double x = cx - w * 0.38 + i * w * 0.12;
        cairo_new_path(cr);
        cairo_move_to(cr, x, cy - h / 2);
        cairo_curve_to(cr, x + 14, cy - h * 0.1, x - 8, cy + h * 0.1, x + 8, cy + h / 2);
        setColor(cr, hex(0xF2B8A2, 0.9));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void cabbageHalf(cairo_t* cr, double cx, double cy, double rx, double ry) {
    groundShadow(cr, cx + 4, cy + ry * 0.85, rx * 0.9, ry * 0.2);
    PathFn outer = [=](cairo_t* c) { blobPath(c, cx, cy, rx, ry, 0.06, 9, 5); };
    body(cr, outer, 0x9ED35A);
    cairo_new_path(cr);
    blobPath(cr, cx + 2, cy + 2, rx * 0.82, ry * 0.8, 0.06, 9, 6);
    setColor(cr, 0xE9F7C8);
    cairo_fill(cr);
    // Curling leaf lines from the core.
    for (int i = 0; i < 9; ++i) {
        const double a = deg(-160 + i * 40);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 6, cy + ry * 0.45);
        cairo_curve_to(cr, cx + std::cos(a) * rx * 0.3, cy + std::sin(a) * ry * 0.2,
                       cx + std::cos(a) * rx * 0.6, cy + std::sin(a) * ry * 0.55,
                       cx + std::cos(a) * rx * 0.75, cy + std::sin(a) * ry * 0.72);
        setColor(cr, hex(0x9ED35A, 0.9));
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    ellipsePath(cr, cx + 6, cy + ry * 0.5, rx * 0.12, ry * 0.14);
    setColor(cr, 0xF6FBE6);
    cairo_fill(cr);
}

void tomatoBody(cairo_t* cr, double cx, double cy, double r) {
    groundShadow(cr, cx + 3, cy + r * 0.9, r * 0.8, r * 0.18);
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy, r, r * 0.92); }, pal::RED);
}

void calyx(cairo_t* cr, double cx, double cy, double r, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(rotDeg));
    BodyStyle leaf;
    leaf.gloss = false;
    leaf.outline = 2.5;
    body(
        cr, [=](cairo_t* c) { starPath(c, 0, 0, r * 0.55, r * 0.2, 5); }, pal::GREEN, leaf);
    cairo_new_path(cr);
    roundedRect(cr, -3, -r * 0.42, 6, r * 0.3, 3);
    setColor(cr, 0x4E9A2C);
    cairo_fill(cr);
    cairo_restore(cr);
}

void cucumberWhole(cairo_t* cr, double cx, double cy, double w, double h) {
    groundShadow(cr, cx + 4, cy + h * 0.55, w * 0.5, h * 0.18);
    PathFn p = [=](cairo_t* c) { roundedRect(c, cx - w / 2, cy - h / 2, w, h, h / 2); };
    body(cr, p, 0x4E9A2C);
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w / 2, cy - h * 0.25 + i * h * 0.25);
        cairo_line_to(cr, cx + w / 2, cy - h * 0.25 + i * h * 0.25);
        setColor(cr, hex(0x7CC242, 0.55));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    Rand rnd(12);
    for (int i = 0; i < 26; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, cx + rnd.range(-w * 0.45, w * 0.45), cy + rnd.range(-h * 0.35, h * 0.35), 2.2, 1.6);
        setColor(cr, hex(0xD9F2A8, 0.8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A cucumber half lying cut face up: dark rim, pale flesh, a row of seeds.
void cucumberHalf(cairo_t* cr, double x0, double x1, double cy, double h) {
    PathFn p = [=](cairo_t* c) { roundedRect(c, x0, cy - h / 2, x1 - x0, h, h / 2); };
    body(cr, p, 0x4E9A2C, BodyStyle{.gloss = false});
    cairo_new_path(cr);
    roundedRect(cr, x0 + 6, cy - h / 2 + 6, x1 - x0 - 12, h - 12, (h - 12) / 2);
    setColor(cr, 0xD9F2A8);
    cairo_fill(cr);
    for (double x = x0 + 16; x < x1 - 12; x += 13) {
        cairo_new_path(cr);
        ellipsePath(cr, x, cy, 3.2, 2.2);
        setColor(cr, 0xF4FBE0);
        cairo_fill(cr);
    }
}

void herbBunch(cairo_t* cr, double cx, double cy) {
    groundShadow(cr, cx, cy + 50, 110, 14);
    for (int i = 0; i < 6; ++i)
        herbSprig(cr, cx - 95 + i * 38, cy - 8 + (i % 2) * 18, 92, -90 + (i % 3 - 1) * 12);
    // A string tying the stems at the right.
    cairo_new_path(cr);
    roundedRect(cr, cx + 92, cy - 30, 10, 64, 5);
    setColor(cr, pal::CORAL);
    cairo_fill(cr);
}

void mushroomBig(cairo_t* cr, double cx, double cy) {
    groundShadow(cr, cx + 4, cy + 62, 76, 14);
    BodyStyle st;
    st.gloss = false;
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 24, cy - 6, 48, 70, 18); }, 0xF6E9D2, st);
    PathFn cap = [=](cairo_t* c) {
        cairo_move_to(c, cx - 74, cy + 8);
        cairo_curve_to(c, cx - 74, cy - 70, cx + 74, cy - 70, cx + 74, cy + 8);
        cairo_curve_to(c, cx + 40, cy + 20, cx - 40, cy + 20, cx - 74, cy + 8);
        cairo_close_path(c);
    };
    body(cr, cap, 0xC9875A);
    const double spots[][3] = {{-34, -30, 9}, {8, -44, 7}, {40, -22, 8}, {-6, -14, 5}};
    for (const auto& sp : spots) {
        cairo_new_path(cr);
        ellipsePath(cr, cx + sp[0], cy + sp[1], sp[2], sp[2] * 0.8);
        setColor(cr, hex(0xF3D2B0, 0.9));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 60, cy + 10);
    cairo_curve_to(cr, cx - 30, cy + 20, cx + 30, cy + 20, cx + 60, cy + 10);
    setColor(cr, 0xE8CFA8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A peeled potato: flesh-coloured blob with a few eyes.
void potatoFlesh(cairo_t* cr, double cx, double cy, double rx, double ry) {
    groundShadow(cr, cx + 4, cy + ry * 0.9, rx * 0.9, ry * 0.2);
    body(
        cr, [=](cairo_t* c) { blobPath(c, cx, cy, rx, ry, 0.06, 7, 21); }, pal::POTATO);
    const double eyes[][2] = {{-0.4, -0.2}, {0.3, 0.35}, {0.45, -0.35}};
    for (const auto& e : eyes) {
        cairo_new_path(cr);
        ellipsePath(cr, cx + e[0] * rx, cy + e[1] * ry, 4, 2.5);
        setColor(cr, shade(pal::POTATO, -25));
        cairo_fill(cr);
    }
}

// The potato's skin over the same shape, a little larger so no flesh peeks out around it.
void potatoSkin(cairo_t* cr, double cx, double cy, double rx, double ry) {
    PathFn p = [=](cairo_t* c) { blobPath(c, cx, cy, rx, ry, 0.06, 7, 21); };
    body(cr, p, pal::POTATO_SKIN);
    Rand rnd(33);
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    cairo_clip(cr);
    for (int i = 0; i < 22; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, cx + rnd.range(-rx, rx), cy + rnd.range(-ry, ry), rnd.range(2, 4.5),
                    rnd.range(1.5, 3));
        setColor(cr, hex(0xB98A45, 0.7));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void onionHalf(cairo_t* cr, double cx, double cy, double w, double h) {
    groundShadow(cr, cx + 4, cy + h * 0.45, w * 0.5, h * 0.14);
    PathFn p = [=](cairo_t* c) {
        const double pts[] = {cx - w / 2,   cy + h * 0.3, cx - w * 0.3, cy - h * 0.4, cx + w * 0.3,
                              cy - h * 0.4, cx + w / 2,   cy + h * 0.3, cx,           cy + h * 0.45};
        smoothClosed(c, pts, 5);
    };
    body(cr, p, pal::ONION);
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    cairo_clip(cr);
    for (int i = 1; i <= 4; ++i) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy + h * 0.45);
        cairo_scale(cr, w * 0.12 * i, h * 0.18 * i);
        cairo_arc(cr, 0, 0, 1, PI, 2 * PI);
        cairo_restore(cr);
        setColor(cr, 0xF2D98A);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The root end on the left.
    cairo_new_path(cr);
    ellipsePath(cr, cx - w / 2 + 4, cy + h * 0.25, 8, 6);
    setColor(cr, 0xC9A86A);
    cairo_fill(cr);
}

// A carrot standing upright, thick end on top with a green stub.
void carrotUpright(cairo_t* cr, double cx, double cy, double len, double thick) {
    PathFn p = [=](cairo_t* c) {
        cairo_move_to(c, cx - thick / 2, cy - len / 2 + 10);
        cairo_curve_to(c, cx - thick / 2, cy - len / 2 - 4, cx + thick / 2, cy - len / 2 - 4, cx + thick / 2,
                       cy - len / 2 + 10);
        cairo_curve_to(c, cx + thick * 0.45, cy, cx + thick * 0.2, cy + len * 0.35, cx + 3, cy + len / 2);
        cairo_curve_to(c, cx, cy + len / 2 + 3, cx - 3, cy + len / 2 + 3, cx - 3, cy + len / 2);
        cairo_curve_to(c, cx - thick * 0.2, cy + len * 0.35, cx - thick * 0.45, cy, cx - thick / 2,
                       cy - len / 2 + 10);
        cairo_close_path(c);
    };
    body(cr, p, pal::ORANGE);
    for (int i = 1; i < 7; ++i) {
        const double y = cy - len / 2 + i * len / 7.5, half = thick * 0.4 * (1 - i / 8.0);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - half, y);
        cairo_line_to(cr, cx - half * 0.3, y + 2);
        setColor(cr, shade(pal::ORANGE, -22));
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 9, cy - len / 2 - 16, 18, 18, 6); }, pal::GREEN,
        BodyStyle{.outline = 2.5, .gloss = false});
}

void boiledEgg(cairo_t* cr, double cx, double cy, double r, unsigned fill) {
    groundShadow(cr, cx + 3, cy + r * 0.95, r * 0.8, r * 0.16);
    body(
        cr,
        [=](cairo_t* c) {
            const double pts[] = {
                cx, cy - r * 1.25, cx + r * 0.8,  cy - r * 0.55, cx + r * 0.95, cy + r * 0.35,
                cx, cy + r * 1.0,  cx - r * 0.95, cy + r * 0.35, cx - r * 0.8,  cy - r * 0.55};
            smoothClosed(c, pts, 6);
        },
        fill);
}

void crackLines(cairo_t* cr, double cx, double cy, double r, int level) {
    Rand rnd(static_cast<unsigned>(level) + 40);
    for (int i = 0; i < level * 3; ++i) {
        double x = cx + rnd.range(-r * 0.6, r * 0.6), y = cy + rnd.range(-r * 0.8, r * 0.6);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        for (int s = 0; s < 3; ++s) {
            x += rnd.range(-10, 10);
            y += rnd.range(4, 12);
            cairo_line_to(cr, x, y);
        }
        setColor(cr, 0xB8A890);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
}

void shellBit(cairo_t* cr, double x, double y, double s, double rot) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, deg(rot));
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, -s, 0);
            cairo_line_to(c, 0, -s * 0.7);
            cairo_line_to(c, s, -s * 0.1);
            cairo_line_to(c, s * 0.3, s * 0.6);
            cairo_close_path(c);
        },
        0xFFF1DC, BodyStyle{.outline = 2, .gloss = false});
    cairo_restore(cr);
}

// An egg cut in half lengthwise, lying cut face up.
void eggHalfFace(cairo_t* cr, double cx, double cy, double r) {
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy, r * 0.8, r * 1.1); }, pal::SHELL);
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy + r * 0.1, r * 0.45, r * 0.55); }, pal::YOLK,
        BodyStyle{.outline = 2.5});
}

void cucumberSlicePile(cairo_t* cr, double cx, double cy) {
    groundShadow(cr, cx, cy + 48, 110, 12);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 5; ++i)
            cucumberSlice(cr, cx - 92 + i * 46 + (row % 2) * 14, cy - 34 + row * 34, 24);
}

// The two layers of a thick pork (or beef) steak for the row cut.
void steakLayer(cairo_t* cr, double cx, double cy, double w, double h, bool top) {
    // A natural, slightly lumpy outline; the upper layer is the lighter top of the steak with its fat rim,
    // the lower one the deeper red underside.
    PathFn p = [=](cairo_t* c) { roundedRect(c, cx - w / 2, cy - h / 2, w, h, h * 0.45); };
    body(cr, p, top ? hex(pal::MEAT) : shade(pal::MEAT, -10));
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    cairo_clip(cr);
    if (top) {
        // The fat rim along the back edge and round the right end.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w / 2, cy - h * 0.25);
        cairo_curve_to(cr, cx - w / 6, cy - h * 0.32, cx + w / 5, cy - h * 0.2, cx + w * 0.4, cy - h * 0.26);
        cairo_curve_to(cr, cx + w * 0.44, cy - h * 0.1, cx + w * 0.44, cy + h * 0.2, cx + w * 0.4, cy + h);
        cairo_line_to(cr, cx + w, cy + h);
        cairo_line_to(cr, cx + w, cy - h);
        cairo_line_to(cr, cx - w, cy - h);
        cairo_close_path(cr);
        setColor(cr, pal::FAT);
        cairo_fill(cr);
    }
    Rand rnd(top ? 51u : 52u);
    for (int i = 0; i < 7; ++i) {
        const double x = cx + rnd.range(-w * 0.42, w * 0.3), y = cy + rnd.range(-h * 0.15, h * 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 10, y - 5, x + 20, y + 5, x + rnd.range(26, 40), y + rnd.range(-3, 3));
        setColor(cr, hex(pal::FAT, top ? 0.8 : 0.55));
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    outlinePath(cr, p, top ? hex(pal::MEAT) : shade(pal::MEAT, -10));
}

}  // namespace

ART_FAMILY(CutBoardFood) {
    const Rgb meatFace = hex(0xE8928A), green = hex(0xCDEB95), flesh = hex(0xFFF3CF);

    // SLICE_MEAT: line B from x 230, 45 to the left per cut; three cuts.
    cutList(
        "meat", 240, 440, 330, 170, 4, [](cairo_t* cr) { meatSlab(cr, 240, 440, 280, 140, 3); }, 230, -45,
        meatFace);
    // CABBAGE: line B from x 310, 35 to the left; four shreds.
    cutList(
        "cabbage", 240, 440, 280, 210, 5, [](cairo_t* cr) { cabbageHalf(cr, 240, 440, 115, 95); }, 310, -35,
        green);
    // MINI_TOMATO: two taps take the calyx off; then one cut through line S at x 240 halves it.
    addList("miniTomato", 240, 440, 150, 170, 3, [](cairo_t* cr, int k) {
        tomatoBody(cr, 240, 445, 50);
        if (k == 0) calyx(cr, 240, 445 - 42, 50, 0);
        if (k == 1) calyx(cr, 256, 445 - 70, 50, 25);
        if (k == 2) sparkle(cr, 222, 420, 10, hex(pal::WHITE));
    });
    addList("mMiniTomato", 239, 450, 190, 150, 2, [](cairo_t* cr, int k) {
        if (k == 0) {
            tomatoBody(cr, 240, 445, 50);
            return;
        }
        groundShadow(cr, 240, 490, 80, 10);
        miniTomato(cr, 204, 447, 46, true);
        miniTomato(cr, 278, 447, 46, true);
    });
    // CUCUMBER: stage 0 halves it at x 220 and opens both halves; stage 1 slices the halves through line
    // B from x 270, 24 to the left per cut.
    addList("cucumberA", 230, 440, 340, 120, 3, [](cairo_t* cr, int k) {
        if (k == 0) {
            cucumberWhole(cr, 230, 440, 300, 64);
        } else if (k == 1) {
            sliced(
                cr, [](cairo_t* c) { cucumberWhole(c, 230, 440, 300, 64); }, {220}, -1e4, hex(0xCDEB95));
        } else {
            cucumberHalf(cr, 80, 217, 440, 64);
            cucumberHalf(cr, 229, 386, 440, 64);
        }
    });
    cutList(
        "cucumberB", 240, 450, 340, 110, 4,
        [](cairo_t* cr) {
            cucumberHalf(cr, 80, 217, 440, 64);
            cucumberHalf(cr, 229, 386, 440, 64);
        },
        270, -24, green);
    // HERB: line B from x 270, 30 to the left; four cuts.
    cutList(
        "herb", 240, 440, 280, 150, 5, [](cairo_t* cr) { herbBunch(cr, 240, 440); }, 270, -30, hex(0x9ED35A));
    // MUSHROOM: line S from x 230, 18 to the left; four cuts.
    cutList(
        "mushroom", 240, 440, 200, 180, 5, [](cairo_t* cr) { mushroomBig(cr, 240, 440); }, 230, -18,
        hex(0xFBF1DE));

    // POTATO_FRY: peeled, then the clip moves from the potato's right edge 22 to the left per cut while
    // the sticks take its place. POTATO: peeled, three cuts through line M, a quarter turn, three more.
    const auto potato = [](cairo_t* cr) { potatoFlesh(cr, 210, 440, 72, 66); };
    addList("potatoB", 210, 440, 170, 160, 1, [=](cairo_t* cr, int) { potato(cr); });
    pieceList("pPotatoB", 230, 440, 220, 160, 5, potato, 210 + 170 / 2.0, -22, 130, flesh);
    addFrame("Game2", "sPotato0000", 150, 140, [](cairo_t* cr, int, int) { potatoSkin(cr, 75, 70, 74, 69); });
    const int potatoCuts = 3;
    cutList("potatoA", 210, 440, 210, 160, potatoCuts + 1, potato, 260, -26, flesh);
    const Draw potatoLast = [=](cairo_t* cr) {
        sliced(cr, potato, firstCuts(260, -26, potatoCuts), -1e4, flesh);
    };
    pieceList("pPotatoA", 250, 440, 230, 200, 3, turned(potatoLast, 210, 440, -90), 210 + 160 / 2.0, -26, 130,
              flesh);

    // ONION: two cuts through line B from (260, 460); a quarter turn; four cuts from x 280 while the
    // pieces take its place.
    const auto onion = [](cairo_t* cr) { onionHalf(cr, 210, 440, 170, 110); };
    cutList("onion", 210, 440, 220, 140, 3, onion, 260, -26, hex(0xFFF8DA));
    const Draw onionLast = [=](cairo_t* cr) {
        sliced(cr, onion, firstCuts(260, -26, 2), -1e4, hex(0xFFF8DA));
    };
    pieceList("pOnion", 260, 440, 220, 200, 4, turned(onionLast, 210, 440, -90), 210 + 140 / 2.0, -26, 150,
              hex(0xFFF8DA));

    // CARROT: one cut through line BB at x 200 halves it lengthwise; a quarter turn; four cuts from x 310.
    const auto carrot = [](cairo_t* cr) { carrotUpright(cr, 200, 440, 250, 66); };
    const Rgb carrotFace = hex(0xFFC078);
    cutList("carrot", 200, 440, 100, 290, 2, carrot, 200, 0, carrotFace);
    const Draw carrotLast = [=](cairo_t* cr) { sliced(cr, carrot, {200}, -1e4, carrotFace); };
    pieceList("pCarrot", 260, 440, 400, 110, 4, turned(carrotLast, 200, 440, -90), 200 + 290 / 2.0, -36, 70,
              carrotFace);

    // EGG: three taps crack and peel the boiled egg; one cut through line M at x 240 halves it.
    addList("breakEgg", 240, 440, 170, 190, 4, [](cairo_t* cr, int k) {
        if (k < 3) {
            boiledEgg(cr, 240, 445, 55, 0xFFF1DC);
            crackLines(cr, 240, 445, 55, k);
            return;
        }
        boiledEgg(cr, 240, 445, 55, pal::WHITE);
        shellBit(cr, 178, 492, 12, 10);
        shellBit(cr, 300, 488, 10, 70);
        shellBit(cr, 292, 402, 9, 140);
        sparkle(cr, 222, 410, 9, hex(pal::WHITE));
    });
    addList("eggA", 240, 444, 200, 190, 2, [](cairo_t* cr, int k) {
        if (k == 0) {
            boiledEgg(cr, 240, 445, 55, pal::WHITE);
            return;
        }
        groundShadow(cr, 240, 494, 80, 10);
        eggHalfFace(cr, 204, 444, 44);
        eggHalfFace(cr, 276, 444, 44);
    });
    // CRUSH_EGG: two cuts from (230, 480), then the strips are chopped twice more from (260, 410).
    const Rgb eggFace = hex(0xFFF8E0);
    const auto halves = [](cairo_t* cr) {
        groundShadow(cr, 231, 490, 80, 10);
        eggHalfFace(cr, 200, 440, 44);
        eggHalfFace(cr, 262, 440, 44);
    };
    cutList("eggB", 230, 440, 220, 170, 3, halves, 230, -27, eggFace);
    const Draw halvesLast = [=](cairo_t* cr) { sliced(cr, halves, firstCuts(230, -27, 2), -1e4, eggFace); };
    cutList("eggC", 230, 444, 260, 170, 3, halvesLast, 260, -27, eggFace);
    // CRUSH_CUCUMBER: line B from x 260, 22 to the left; three cuts chop the slices small.
    cutList(
        "cucumberC", 240, 440, 280, 140, 4, [](cairo_t* cr) { cucumberSlicePile(cr, 240, 440); }, 260, -22,
        green);

    // The row cuts: two layers of one thick steak (recipe 1) and two fish fillets (recipe 2).
    addList("cMeatB", 210, 460, 280, 90, 1, [](cairo_t* cr, int) {
        groundShadow(cr, 214, 490, 128, 10);
        steakLayer(cr, 210, 462, 250, 54, false);
    });
    addList("cMeatA", 210, 440, 280, 90, 1,
            [](cairo_t* cr, int) { steakLayer(cr, 210, 430, 250, 50, true); });
    addList("fMeat", 0, 0, 280, 90, 1, [](cairo_t* cr, int) {
        groundShadow(cr, 4, 30, 124, 9);
        fishFillet(cr, 0, 0, 250, 62);
    });
    (void)meatFace;
}

}  // namespace art
