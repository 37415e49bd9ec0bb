// Plates, sauce drawings and bottles of the decoration menu, and the sticker border (see Decorations.h).
#include "tools/artgen/Decorations.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/Style.h"

namespace art {

namespace {

// ---- Plates (420 × 300) --------------------------------------------------------------------------------
struct PlateLook {
    // `rim` colours the outer shape and `face` the well in the middle. For the wood board, `rim`
    // and `accent` are the two colours handed to woodGrain.
    unsigned rim, face, accent;
    int pattern;  // 0 line, 1 dots, 2 stripes, 3 stars, 4 flowers, 5 wood board, 6 heart, 7 scallops
};
// Indexed directly by plateDeco, so i must be 0 to 7. The drawing branches on `pattern` rather
// than on the row, which lets two plates share a pattern.
const PlateLook PLATES[8] = {
    {0xFFFFFF, 0xFFFFFF, pal::SKY, 0},   {0xFFE3EC, 0xFFFFFF, 0xFF7FA5, 1},
    {0xDDF5E3, 0xFFFFFF, pal::MINT, 2},  {0xFFF3C2, 0xFFFFFF, pal::SUNNY, 3},
    {0xCDEBFA, 0xFFFFFF, 0xFFFFFF, 4},   {pal::WOOD, 0xEDB879, pal::GRAIN, 5},
    {0xFFB3A3, 0xFFF4F0, pal::CORAL, 6}, {0xE6DBFB, 0xFFFFFF, 0xB79CF0, 7},
};

// Chooses two path functions, `outer` for the whole plate and `inner` for the well, then replays
// them for the shadow, fill, clip, shading and outline. A new plate shape only has to supply these
// two.
void plateDeco(cairo_t* cr, int i) {
    const PlateLook& L = PLATES[i];
    // The plate spans x = 10 to 410 and y = 10 to 282. The larger margin at the bottom takes the
    // shadow, which is moved by (4, 8) and so ends at y = 290.
    const double cx = 210, cy = 146, rx = 200, ry = 136;
    PathFn outer, inner;
    if (L.pattern == 5) {
        outer = [=](cairo_t* c) { roundedRect(c, cx - rx, cy - ry + 6, rx * 2, ry * 2 - 12, 60); };
        // Inset by 22 on all sides: the board covers x = 10 to 410 and y = 16 to 276, its well x =
        // 32 to 388 and y = 38 to 254.
        inner = [=](cairo_t* c) { roundedRect(c, cx - rx + 22, cy - ry + 28, rx * 2 - 44, ry * 2 - 56, 44); };
    } else if (L.pattern == 6) {
        outer = [=](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, cx, cy + 6);
            // Cairo transforms points as they are added, so the heart stays stretched after the
            // restore, while later strokes keep an even width. A horizontal length of 280 becomes
            // 406, just within the 420 of the picture.
            cairo_scale(c, 1.45, 1.0);
            heartPath(c, 0, 0, 280);
            cairo_restore(c);
        };
        inner = [=](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, cx, cy + 4);
            cairo_scale(c, 1.45, 1.0);
            heartPath(c, 0, 0, 220);
            cairo_restore(c);
        };
    } else if (L.pattern == 7) {
        outer = [=](cairo_t* c) {
            std::vector<double> pts;
            for (int k = 0; k < 48; ++k) {
                // Odd points lie on the full ellipse and even ones at 96.5 % of it, 200 against
                // 193 on the x axis. The 48 points therefore make 24 scallops.
                double t = k * 2 * PI / 48, kk = k % 2 ? 1.0 : 0.965;
                pts.push_back(cx + rx * kk * std::cos(t));
                pts.push_back(cy + ry * kk * std::sin(t));
            }
            // `pts` holds x and y in turn, 96 numbers in all; the count passed is that of the
            // points.
            smoothClosed(c, pts.data(), 48);
        };
        inner = [=](cairo_t* c) { ellipsePath(c, cx, cy + 3, rx * 0.74, ry * 0.7); };
    } else {
        outer = [=](cairo_t* c) { ellipsePath(c, cx, cy, rx, ry); };
        inner = [=](cairo_t* c) { ellipsePath(c, cx, cy + 3, rx * 0.74, ry * 0.7); };
    }
    // Shadow, rim, pattern on the rim, the well.
    cairo_save(cr);
    cairo_translate(cr, 4, 8);
    cairo_new_path(cr);
    // The path has to be built after the translate, since moving the origin does not shift points
    // already added.
    outer(cr);
    setColor(cr, hex(0x000000, 0.18));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    outer(cr);
    if (L.pattern == 5) {
        // woodGrain is given the whole 420 × 300 area, and the clip cuts it to the rounded board.
        cairo_clip(cr);
        woodGrain(cr, 0, 0, 420, 300, hex(L.rim), hex(L.accent), 71, 0);
    } else {
        setColor(cr, L.rim);
        // The path is kept so that the same shape can become the clip, which holds the rim pattern
        // inside the plate.
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        Rand rnd(unsigned(i + 90));
        switch (L.pattern) {
            case 1:
                for (int k = 0; k < 26; ++k) {
                    double t = k * 2 * PI / 26;
                    cairo_new_path(cr);
                    // 0.87 is halfway between the well's edge at 0.74 and the plate's edge at 1,
                    // which centres the dots on the rim: 174 between 148 and 200 on the x axis.
                    cairo_arc(cr, cx + rx * 0.87 * std::cos(t), cy + ry * 0.86 * std::sin(t), 7, 0, 2 * PI);
                    setColor(cr, L.accent);
                    cairo_fill(cr);
                }
                break;
            case 2:
                for (int k = 0; k < 40; ++k) {
                    double t = k * 2 * PI / 40;
                    cairo_new_path(cr);
                    // The stripes run from 0.78 to 0.98 of the radius, x = 156 to 196 from the
                    // centre, so they stay clear of the well at 148 and stop just short of the
                    // edge.
                    cairo_move_to(cr, cx + rx * 0.78 * std::cos(t), cy + ry * 0.76 * std::sin(t));
                    cairo_line_to(cr, cx + rx * 0.98 * std::cos(t), cy + ry * 0.98 * std::sin(t));
                    setColor(cr, L.accent);
                    cairo_set_line_width(cr, 8);
                    cairo_stroke(cr);
                }
                break;
            case 3:
                for (int k = 0; k < 14; ++k) {
                    double t = k * 2 * PI / 14;
                    starBody(cr, cx + rx * 0.87 * std::cos(t), cy + ry * 0.86 * std::sin(t), 12, L.accent);
                }
                break;
            case 4:
                for (int k = 0; k < 12; ++k) {
                    double t = k * 2 * PI / 12, fx = cx + rx * 0.87 * std::cos(t),
                           fy = cy + ry * 0.86 * std::sin(t);
                    for (int p = 0; p < 5; ++p) {
                        double a = deg(p * 72);
                        cairo_new_path(cr);
                        // Petals of radius 5.5 sit 7 from the middle, so neighbours overlap but
                        // leave a small hole 1.5 wide at the centre. The yellow disc of radius 4
                        // is drawn last to close it.
                        cairo_arc(cr, fx + std::cos(a) * 7, fy + std::sin(a) * 7, 5.5, 0, 2 * PI);
                        setColor(cr, 0xFFFFFF);
                        cairo_fill(cr);
                    }
                    cairo_new_path(cr);
                    cairo_arc(cr, fx, fy, 4, 0, 2 * PI);
                    setColor(cr, pal::SUNNY);
                    cairo_fill(cr);
                }
                break;
            case 6:
            // Listed so that they do not fall into the default ring. The scalloped plate gets its
            // dotted line later, once the well is painted.
            case 7:
                break;
            // Pattern 0, and whatever number has no case of its own, gets one plain ring.
            default:
                cairo_new_path(cr);
                ellipsePath(cr, cx, cy, rx * 0.9, ry * 0.88);
                setColor(cr, L.accent);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
                break;
        }
    }
    // Drops the clip before the outline is drawn; otherwise the half of the outline stroke that
    // lies outside the plate would be cut off.
    cairo_restore(cr);
    shadeBands(cr, outer, hex(L.rim), BodyStyle{.band = 12, .gloss = false});
    outlinePath(cr, outer, L.pattern == 0 ? hex(0xDDE6EE) : hex(L.rim));
    // The well where the cutlet lies.
    cairo_new_path(cr);
    inner(cr);
    setColor(cr, L.face);
    cairo_fill(cr);
    shadeBands(cr, inner, hex(L.face), BodyStyle{.band = 10, .shadow = 0.5, .gloss = false});
    outlinePath(cr, inner, L.pattern == 5 ? hex(L.face) : hex(L.rim), 3, L.pattern == 0 ? -12 : -20);
    if (L.pattern == 7) {
        cairo_new_path(cr);
        // Lies just outside the well, at 164 against 148 on the x axis, so the ring runs along the
        // inner part of the rim.
        ellipsePath(cr, cx, cy + 3, rx * 0.82, ry * 0.79);
        setColor(cr, L.accent);
        cairo_set_line_width(cr, 3);
        // Round caps add half the line width to both ends of a dash: 2 drawn units show as 5, and
        // the gap of 9 shrinks to 6.
        const double dots[2] = {2, 9};
        cairo_set_dash(cr, dots, 2, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The dash pattern is part of the drawing state and no save surrounds it, so without this
        // reset the rim shine below would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    // Rim shine.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A unit circle scaled to the plate gives an elliptical arc. The restore comes before the
    // stroke, because a pen used under this scale would be stretched as well; the path itself
    // survives the restore.
    cairo_scale(cr, rx * 0.88, ry * 0.86);
    // With y pointing down, 200° to 238° is the upper left of the rim.
    cairo_arc(cr, 0, 0, 1, deg(200), deg(238));
    cairo_restore(cr);
    setColor(cr, hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// ---- Sauce drawings (200 × 120) ------------------------------------------------------------------------
constexpr unsigned KETCHUP = 0xD8322A, MAYO = 0xFFF3C4, MUSTARD = 0xF2C12E, BROWN_SAUCE = 0x7A3E1D;

// Strokes the current path as a glossy sauce line: darker edge, body, a thin light streak.
void sauceStroke(cairo_t* cr, unsigned colour, double width = 9) {
    // cairo_stroke clears the path, and the line is stroked three times, so a copy is kept and
    // freed at the end. The caller must have built a path beforehand; afterwards it is empty, and
    // the source colour, width, cap and join have changed.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, shade(colour, colour == MAYO ? -22 : -28));
    // Leaves a darker edge of 1.75 on both sides. The whole edge is stroked before the body, so
    // where a line crosses itself the body covers the edge and the crossing looks merged.
    cairo_set_line_width(cr, width + 3.5);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_save(cr);
    // Shifts the streak up and to the left in proportion to the width: for 9 by about (1.35,
    // 1.62), with a streak 2.25 wide.
    cairo_translate(cr, -width * 0.15, -width * 0.18);
    cairo_append_path(cr, path);
    cairo_restore(cr);
    setColor(cr, hex(0xFFFFFF, 0.55));
    cairo_set_line_width(cr, width * 0.25);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

void zigzag(cairo_t* cr, unsigned c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 30);
    for (int k = 0; k < 8; ++k) {
        double x = 20 + (k + 1) * 20;
        // Both control points sit at the same spot, midway in x and already at the target height,
        // which rounds the turns. For k = 0 the curve goes from (20, 30) to (40, 90) by way of
        // (30, 90); the eighth one ends at (180, 30).
        cairo_curve_to(cr, x - 10, k % 2 ? 30 : 90, x - 10, k % 2 ? 30 : 90, x, k % 2 ? 30 : 90);
    }
    sauceStroke(cr, c);
}

// Draws in 200 × 120 units. The cases build one or more paths and give them to sauceStroke, which
// uses up the path, so a drawing of several strokes starts a new path before the next one.
void sauceDeco(cairo_t* cr, int i) {
    switch (i) {
        case 0:
            zigzag(cr, KETCHUP);
            break;
        case 1:
            zigzag(cr, MAYO);
            break;
        case 2:
            cairo_new_path(cr);
            heartPath(cr, 100, 62, 100);
            sauceStroke(cr, KETCHUP, 10);
            break;
        case 3:
            cairo_new_path(cr);
            for (int k = 0; k <= 120; ++k) {
                // 3.2 turns in 120 short lines, with the radius growing from 4 to 58. The factor
                // 1.6 on x widens the spiral to suit the broad picture, up to 92.8 from the
                // centre.
                double t = k / 120.0 * 3.2 * 2 * PI, r = 4 + k * 0.45;
                double x = 100 + std::cos(t) * r * 1.6, y = 60 + std::sin(t) * r;
                if (k == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            sauceStroke(cr, BROWN_SAUCE, 8);
            break;
        case 4:
            for (int k = 0; k < 15; ++k) {
                // Five columns and three rows, by integer division and remainder: k = 7 gives
                // column 2, row 1 and so (100, 64). As a row has an odd number of dots, the 4
                // units added for odd k alternate down the columns as well.
                double x = 30 + (k % 5) * 35, y = 26 + (k / 5) * 34 + (k % 2) * 4;
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                // A very short line with round caps comes out as a disc as wide as the stroke,
                // here 14.
                cairo_line_to(cr, x + 0.1, y);
                sauceStroke(cr, MAYO, 14);
            }
            break;
        case 5:
            for (int r = 0; r < 3; ++r) {
                cairo_new_path(cr);
                cairo_move_to(cr, 16, 28 + r * 32);
                for (int k = 0; k < 4; ++k) {
                    double x = 16 + k * 42;
                    // A curve leaves and arrives along the same slope, up and to the right, so the
                    // four pieces join without a kink. They take the line from x = 16 to 184.
                    cairo_curve_to(cr, x + 14, 14 + r * 32, x + 28, 42 + r * 32, x + 42, 28 + r * 32);
                }
                sauceStroke(cr, MUSTARD, 8);
            }
            break;
        case 6:
            for (int k = 0; k < 5; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, 50 + k * 30, 14);
                cairo_line_to(cr, 10 + k * 30, 106);
                sauceStroke(cr, BROWN_SAUCE, 7);
            }
            // A second loop rather than two strokes per turn, so that the whole mayonnaise set
            // lies over the brown one.
            for (int k = 0; k < 5; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, 10 + k * 30, 14);
                cairo_line_to(cr, 50 + k * 30, 106);
                sauceStroke(cr, MAYO, 7);
            }
            break;
        case 7:
            cairo_new_path(cr);
            starPath(cr, 100, 62, 52, 24, 5);
            sauceStroke(cr, KETCHUP, 9);
            break;
        case 8:
            cairo_new_path(cr);
            ellipsePath(cr, 100, 60, 56, 48);
            sauceStroke(cr, MAYO, 8);
            for (int s : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 100 + s * 20, 46);
                cairo_line_to(cr, 100 + s * 20 + 0.1, 46);
                sauceStroke(cr, MAYO, 13);
            }
            cairo_new_path(cr);
            // 25° to 155° passes through 90°, which is the bottom when y points down, so the arc
            // reads as a smile.
            cairo_arc(cr, 100, 62, 26, deg(25), deg(155));
            sauceStroke(cr, MAYO, 8);
            break;
        case 9:
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 70);
            for (int k = 0; k < 5; ++k) {
                double x = 14 + k * 36;
                // The first curve swings out to x + 40 and comes back to its peak at x + 22; the
                // second goes back towards x + 4 before reaching x + 36. The line crosses itself
                // and forms a loop. Five steps of 36 lead from x = 14 to 194.
                cairo_curve_to(cr, x + 40, 70, x + 40, 24, x + 22, 24);
                cairo_curve_to(cr, x + 4, 24, x + 4, 70, x + 36, 70);
            }
            sauceStroke(cr, MUSTARD, 8);
            break;
        case 10:
            for (int k = 0; k < 4; ++k) {
                cairo_new_path(cr);
                // The hearts go down and up in turn: y = 74 for even k and 46 for odd k.
                heartPath(cr, 34 + k * 44, 60 + (k % 2 ? -14 : 14), 34);
                sauceStroke(cr, KETCHUP, 7);
            }
            break;
        default:
            for (int p = 0; p < 6; ++p) {
                double a = deg(p * 60);
                cairo_new_path(cr);
                cairo_save(cr);
                cairo_translate(cr, 100 + std::cos(a) * 28, 60 + std::sin(a) * 24);
                cairo_rotate(cr, a);
                ellipsePath(cr, 0, 0, 22, 12);
                // Undone before sauceStroke, whose streak is shifted along the current axes.
                // Inside the rotation the highlight would fall on a different side of each petal;
                // the path keeps its rotated shape.
                cairo_restore(cr);
                sauceStroke(cr, p % 2 ? MAYO : MUSTARD, 6);
            }
            break;
    }
}

// ---- Bottles (60 × 140) --------------------------------------------------------------------------------
struct BottleLook {
    unsigned body, cap;
    int mark;  // 0 tomato, 1 egg, 2 star, 3 cutlet, 4 heart, 5 strawberry, 6 dots, 7 leaf
};
// Indexed directly by bottleDeco, so i must be 0 to 7. `cap` colours both the nozzle and the
// collar below it.
const BottleLook BOTTLES[8] = {
    {KETCHUP, 0xFFFFFF, 0},  {MAYO, pal::SKY, 1},     {MUSTARD, pal::CORAL, 2},  {BROWN_SAUCE, pal::SUNNY, 3},
    {0x5B3420, 0xFF9EC4, 4}, {0xFF7FA5, 0xFFFFFF, 5}, {0x7A5BC7, pal::SUNNY, 6}, {0x6DB33F, 0xFFFFFF, 7},
};

// Builds the bottle from back to front: ground shadow, nozzle, collar, bottle, label, mark,
// streak. The parts overlap by 2 units, the collar starting at y = 20 under a nozzle that ends at
// 22, and the bottle at 34 on a collar that ends at 36, so no gap can open between them.
void bottleDeco(cairo_t* cr, int i) {
    const BottleLook& L = BOTTLES[i];
    groundShadow(cr, 32, 134, 24, 5);
    // Nozzle and cap.
    body(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 26, 4);
            cairo_line_to(c, 34, 4);
            cairo_line_to(c, 38, 22);
            cairo_line_to(c, 22, 22);
            cairo_close_path(c);
        },
        L.cap, BodyStyle{.outline = 3, .gloss = false});
    body(
        cr, [](cairo_t* c) { roundedRect(c, 14, 20, 32, 16, 6); }, L.cap, BodyStyle{.outline = 3});
    PathFn bottle = [](cairo_t* c) {
        cairo_move_to(c, 16, 34);
        cairo_line_to(c, 44, 34);
        cairo_curve_to(c, 56, 44, 56, 60, 56, 74);
        cairo_line_to(c, 56, 122);
        cairo_curve_to(c, 56, 132, 50, 134, 42, 134);
        cairo_line_to(c, 18, 134);
        cairo_curve_to(c, 10, 134, 4, 132, 4, 122);
        cairo_line_to(c, 4, 74);
        cairo_curve_to(c, 4, 60, 4, 44, 16, 34);
        cairo_close_path(c);
    };
    body(cr, bottle, L.body);
    // Label with a mark.
    body(
        cr, [](cairo_t* c) { roundedRect(c, 10, 72, 40, 42, 10); }, 0xFFFFFF,
        BodyStyle{.outline = 2.5, .gloss = false});
    // The centre of the label, which covers x = 10 to 50 and y = 72 to 114. The marks are placed
    // relative to it, so moving the label means changing these two as well.
    double mx = 30, my = 93;
    switch (L.mark) {
        case 0:
            body(
                cr, [=](cairo_t* c) { cairo_arc(c, mx, my + 2, 11, 0, 2 * PI); }, pal::RED,
                BodyStyle{.outline = 2.5});
            body(
                cr, [=](cairo_t* c) { starPath(c, mx, my - 8, 6, 2.5, 5); }, pal::GREEN,
                BodyStyle{.outline = 1.5});
            break;
        case 1:
            body(
                cr, [=](cairo_t* c) { ellipsePath(c, mx, my, 10, 13); }, pal::SHELL,
                BodyStyle{.outline = 2.5});
            body(
                cr, [=](cairo_t* c) { cairo_arc(c, mx, my + 2, 5, 0, 2 * PI); }, pal::YOLK,
                BodyStyle{.outline = 1.5});
            break;
        case 2:
            starBody(cr, mx, my, 13, pal::SUNNY);
            break;
        case 3:
            body(
                cr, [=](cairo_t* c) { blobPath(c, mx, my, 14, 9, 0.1, 7, 2); }, pal::CUTLET,
                BodyStyle{.outline = 2.5});
            break;
        case 4:
            body(
                cr, [=](cairo_t* c) { heartPath(c, mx, my, 24); }, 0xFF5A7A, BodyStyle{.outline = 2.5});
            break;
        case 5:
            body(
                cr, [=](cairo_t* c) { heartPath(c, mx, my + 2, 22); }, pal::RED, BodyStyle{.outline = 2.5});
            body(
                cr, [=](cairo_t* c) { starPath(c, mx, my - 8, 6, 2.5, 5); }, pal::GREEN,
                BodyStyle{.outline = 1.5});
            break;
        case 6:
            // Three discs at x = 22, 30 and 38, with the middle one 8 units higher than its
            // neighbours.
            for (int k = 0; k < 3; ++k)
                body(
                    cr,
                    [=](cairo_t* c) { cairo_arc(c, mx - 8 + k * 8, my + (k % 2 ? -4 : 4), 5, 0, 2 * PI); },
                    0x9B6BD6, BodyStyle{.outline = 2});
            break;
        default:
            body(
                cr, [=](cairo_t* c) { ellipsePath(c, mx, my, 12, 7); }, pal::GREEN,
                BodyStyle{.outline = 2.5});
            break;
    }
    // Glossy streak.
    cairo_new_path(cr);
    // Two separate pieces in one path, one above and one below the label. With round caps of 2
    // they cover y = 54 to 68 and 118 to 126, clear of the label's 72 to 114.
    cairo_move_to(cr, 11, 56);
    cairo_line_to(cr, 11, 66);
    cairo_move_to(cr, 11, 120);
    cairo_line_to(cr, 11, 124);
    setColor(cr, hex(0xFFFFFF, 0.7));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// Draws in the plate's own 420 × 300 units under the caller's transform; drawDeco is the entry
// that fits a drawing to a box.
void drawPlateDeco(cairo_t* cr, int i) {
    plateDeco(cr, i);
}
void drawSauceDeco(cairo_t* cr, int i) {
    sauceDeco(cr, i);
}
void drawBottleDeco(cairo_t* cr, int i) {
    bottleDeco(cr, i);
}

// artFn draws in a 100 × 100 square, into a separate transparent surface. That surface then serves
// twice: as a mask, stamped in a ring for the shadow and the border, and as the picture on top.
// Both w and h must be positive, since the scale divides by the smaller one.
void stickerWithBorder(cairo_t* cr, double w, double h, void (*artFn)(cairo_t*, int), int i) {
    // Render the sticker at the target scale, then dilate its silhouette for the white die-cut edge.
    int sw = int(std::ceil(w)), sh = int(std::ceil(h));
    // 5.5 % of the width, but at least 2.5, which applies to widths below about 45.
    double border = std::max(2.5, w * 0.055);
    // Shrinks the art to leave room for the border. For 100 × 100 the border is 5.5 and k = 100 /
    // (100 + 11 + 4), about 0.87; the art is then 87 wide, with 6.5 free on each side.
    double k = std::min(w, h) / (100.0 + 2 * border * 100.0 / std::min(w, h) + 4);
    // Of the target's kind and device scale, so a picture drawn at twice the resolution stays sharp.
    cairo_surface_t* s =
        cairo_surface_create_similar(cairo_get_target(cr), CAIRO_CONTENT_COLOR_ALPHA, sw, sh);
    cairo_t* c = cairo_create(s);
    cairo_translate(c, w / 2, h / 2);
    cairo_scale(c, k, k);
    // Brings the middle of the art, (50, 50), to the middle of the target.
    cairo_translate(c, -50, -50);
    artFn(c, i);
    cairo_destroy(c);
    // Finishes pending drawing before the surface is read as a mask and as a source.
    cairo_surface_flush(s);
    // Soft shadow, white border (the silhouette moved around a circle), then the picture.
    for (int pass = 0; pass < 2; ++pass) {
        // The faint shadow builds up where the 16 stamps overlap: 1 - 0.95^16 is about 0.56 where
        // they all meet, fading towards the outside. The white pass covers its middle.
        Rgb col = pass == 0 ? hex(0x000000, 0.05) : hex(0xFFFFFF);
        double ox = pass == 0 ? 1.5 : 0, oy = pass == 0 ? 2.5 : 0;
        for (int a = 0; a < 16; ++a) {
            double t = a * 2 * PI / 16;
            setColor(cr, col);
            // Only the alpha of the surface counts here, so the art's own colours do not matter
            // and the stamp is its silhouette in the current colour.
            cairo_mask_surface(cr, s, ox + std::cos(t) * border, oy + std::sin(t) * border);
        }
    }
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    // Gives up this function's reference only; cr holds its own for as long as the surface is its
    // source.
    cairo_surface_destroy(s);
}

// Groups 2 and 4 go through the border routine, which does its own scaling. Groups 0, 1 and 3 are
// drawn directly, scaled to fit the box. Other values of g are not allowed, as g also indexes the
// size tables.
void drawDeco(cairo_t* cr, int g, int i, double w, double h) {
    if (g == 2 || g == 4) {
        stickerWithBorder(cr, w, h, g == 2 ? drawSticker : drawGarnish, i);
        return;
    }
    double dw = DECO_W[g], dh = DECO_H[g];
    // The smaller ratio keeps the whole drawing inside the box. For a 420 × 300 drawing in a box
    // of 210 × 200, k = min(0.5, 0.67) = 0.5; it becomes 210 × 150 and is moved down by 25.
    double k = std::min(w / dw, h / dh);
    cairo_save(cr);
    // Comes before the scale so that the margins are in box units.
    cairo_translate(cr, (w - dw * k) / 2, (h - dh * k) / 2);
    cairo_scale(cr, k, k);
    if (g == 0) plateDeco(cr, i);
    if (g == 1) sauceDeco(cr, i);
    if (g == 3) bottleDeco(cr, i);
    cairo_restore(cr);
}

}  // namespace art
