// The sticker drawings: 24 cute stickers (hearts, stars, fruit, animals...) and 16 food garnish stickers,
// each in a 100 × 100 design box with its centre at (50, 50).
#include <cmath>

#include "tools/artgen/Decorations.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {

namespace {

// Paints every sticker and garnish as a stack of filled and stroked cairo paths, back to front, so
// later shapes hide the joins of earlier ones. drawSticker and drawGarnish pick a drawing by
// index; most outlined shapes go through body, which receives the path as a callback, while small
// details are filled or stroked directly. The helpers here add shared parts such as faces, discs,
// petals and whole animals. Colour, line width and line cap set on the context stay set, so each
// step sets the colour it needs before painting.
constexpr unsigned INK = 0x3B2414;

// `gap` is the distance from cx to each eye, not between the eyes: cx = 50 and gap = 14 put them
// at 36 and 64. The white glint is shifted up and to the left on both eyes rather than mirrored,
// as if lit from one side.
void eyes(cairo_t* cr, double cx, double cy, double gap, double r) {
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        ellipsePath(cr, cx + s * gap, cy, r, r * 1.2);
        setColor(cr, INK);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx + s * gap - r * 0.35, cy - r * 0.45, r * 0.42, 0, 2 * PI);
        setColor(cr, 0xFFFFFF);
        cairo_fill(cr);
    }
}

// With y pointing down, 25° to 155° runs through the bottom of the circle, which gives the smile.
// Raising the centre by 0.4 r puts the mouth corners almost exactly at cy, with the lowest point
// at cy + 0.6 r. For cy = 70 and r = 6 that is about 70 and 73.6.
void smile(cairo_t* cr, double cx, double cy, double r, double width = 3) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - r * 0.4, r, deg(25), deg(155));
    setColor(cr, INK);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Each cheek is a radial fade that reaches zero alpha at r, so it has no visible edge. There is no
// cairo_new_path here: the path must be empty on entry, or the arc would be joined to the leftover
// point by a line. cairo_fill empties it between the two cheeks.
void cheeks(cairo_t* cr, double cx, double cy, double gap, double r) {
    for (int s : {-1, 1}) {
        radialSource(cr, cx + s * gap, cy, r, hex(0xFF7F96, 0.7), hex(0xFF7F96, 0));
        cairo_arc(cr, cx + s * gap, cy, r, 0, 2 * PI);
        cairo_fill(cr);
    }
}

// Everything scales with s, measured from the eye line at cy. For s = 40 the eyes sit 11.2 either
// side with radius 3.6, and the mouth is 8.8 lower. The mouth line never gets thinner than 2, a
// floor that applies whenever s is below about 44.
void cuteFace(cairo_t* cr, double cx, double cy, double s) {
    eyes(cr, cx, cy, s * 0.28, s * 0.09);
    smile(cr, cx, cy + s * 0.22, s * 0.14, std::max(2.0, s * 0.045));
    cheeks(cr, cx, cy + s * 0.16, s * 0.42, s * 0.13);
}

// Only the outline is overridden; the other BodyStyle settings keep their defaults. Callers that
// need a flat disc without gloss must call body themselves.
void circle(cairo_t* cr, double cx, double cy, double r, unsigned fill, double outline = OUTLINE) {
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * PI); }, fill, BodyStyle{.outline = outline});
}

// Paints ears first, then the head over their lower parts, then the face. `kind` indexes the fur
// table directly, so it must be 0 to 5.
void animal(cairo_t* cr, int kind) {
    // 0 cat, 1 bear, 2 bunny, 3 pig, 4 panda, 5 frog
    const unsigned fur[] = {0xFFB347, 0xB5835A, 0xFFFFFF, 0xFFB6C8, 0xFFFFFF, 0x8ED14E};
    unsigned f = fur[kind];
    switch (kind) {
        case 0:
            for (int s : {-1, 1})
                body(
                    cr,
                    [=](cairo_t* c) {
                        cairo_move_to(c, 50 + s * 38, 52);
                        cairo_line_to(c, 50 + s * 34, 10);
                        cairo_line_to(c, 50 + s * 8, 30);
                        cairo_close_path(c);
                    },
                    f);
            break;
        case 1:
        case 4:
            for (int s : {-1, 1}) circle(cr, 50 + s * 30, 26, 14, kind == 4 ? 0x3E3A3A : f);
            break;
        case 2:
            for (int s : {-1, 1}) {
                body(
                    cr, [=](cairo_t* c) { ellipsePath(c, 50 + s * 15, 20, 10, 22); }, f);
                cairo_new_path(cr);
                ellipsePath(cr, 50 + s * 15, 22, 5, 15);
                setColor(cr, 0xFFC2D4);
                cairo_fill(cr);
            }
            break;
        case 3:
            for (int s : {-1, 1})
                body(
                    cr,
                    [=](cairo_t* c) {
                        cairo_move_to(c, 50 + s * 34, 40);
                        cairo_line_to(c, 50 + s * 36, 16);
                        cairo_line_to(c, 50 + s * 14, 28);
                        cairo_close_path(c);
                    },
                    shade(f, -8));
            break;
        case 5:
            for (int s : {-1, 1}) circle(cr, 50 + s * 20, 30, 15, f);
            break;
    }
    // The head covers x 12 to 88 and y 24 to 88. Anything that must show on the face has to be
    // painted after this point.
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, 50, 56, 38, 32); }, f);
    if (kind == 4)
        for (int s : {-1, 1}) {
            // The path is built under a rotated matrix but filled after the restore. Cairo keeps
            // path points already transformed, and save and restore do not touch the path, so the
            // tilt survives. The angle is +25° on the right and -25° on the left, which mirrors
            // the patches.
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, 50 + s * 15, 52);
            cairo_rotate(cr, deg(s * 25));
            ellipsePath(cr, 0, 0, 9, 12);
            cairo_restore(cr);
            setColor(cr, 0x3E3A3A);
            cairo_fill(cr);
        }
    // The frog's eyes sit on the bumps at y = 30, but the head's edge is at about y = 29 there and
    // hides the bumps' lower halves. The whites, which span y 21 to 39, are therefore painted
    // after the head.
    if (kind == 5) {
        for (int s : {-1, 1}) {
            circle(cr, 50 + s * 20, 30, 9, 0xFFFFFF, 2);
            cairo_new_path(cr);
            cairo_arc(cr, 50 + s * 20, 31, 5, 0, 2 * PI);
            setColor(cr, INK);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_arc(cr, 50, 52, 18, deg(20), deg(160));
        setColor(cr, INK);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cheeks(cr, 50, 62, 26, 8);
        // The frog has its own eyes, mouth and cheeks, so it leaves before the shared face below.
        return;
    }
    // Bear and pig get a muzzle covering y 58 to 78; the pig adds two nostrils at x = 45 and 55,
    // the bear a nose at y = 65.
    if (kind == 1 || kind == 3) {
        body(
            cr, [=](cairo_t* c) { ellipsePath(c, 50, 68, 14, 10); }, kind == 1 ? 0xF0D2B0 : 0xFF9AB4,
            BodyStyle{.outline = 2.5, .gloss = false});
        if (kind == 3)
            for (int s : {-1, 1}) {
                cairo_new_path(cr);
                ellipsePath(cr, 50 + s * 5, 68, 2.5, 3.5);
                setColor(cr, 0xC4506E);
                cairo_fill(cr);
            }
        else {
            cairo_new_path(cr);
            ellipsePath(cr, 50, 65, 5, 3.5);
            setColor(cr, INK);
            cairo_fill(cr);
        }
    }
    // Panda eyes are 15 from the middle to match the centres of the dark patches, and a little
    // smaller than the others.
    eyes(cr, 50, 52, kind == 4 ? 15 : 14, kind == 4 ? 3.6 : 4.2);
    if (kind == 0) {
        for (int s : {-1, 1})
            for (int k = -1; k <= 1; k += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, 50 + s * 24, 64 + k * 3);
                cairo_line_to(cr, 50 + s * 40, 62 + k * 6);
                setColor(cr, INK);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        cairo_new_path(cr);
        ellipsePath(cr, 50, 62, 4, 3);
        setColor(cr, 0xFF7F96);
        cairo_fill(cr);
    }
    // The empty branch is deliberate control flow: on bear and pig the smile at y = 70 would run
    // across the muzzle. Cat, bunny and panda get it.
    if (kind == 1 || kind == 3)
        ;
    else
        smile(cr, 50, 70, 6, 2.5);
    if (kind != 4) cheeks(cr, 50, 64, 26, 8);
}

// Petals start at the top and step by 72°. For r = 42 their centres are 25.2 out with radius 18.9,
// so they begin 6.3 from the middle, and the heart disc of radius 16.8 painted last covers that
// gap.
void flower(cairo_t* cr, double cx, double cy, double r, unsigned petal, unsigned heart) {
    for (int i = 0; i < 5; ++i) {
        double a = deg(-90 + i * 72);
        body(
            cr,
            [=](cairo_t* c) {
                cairo_arc(c, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.45, 0, 2 * PI);
            },
            petal, BodyStyle{.outline = 3, .gloss = false});
    }
    circle(cr, cx, cy, r * 0.4, heart, 3);
}

}  // namespace

// Painting happens in the caller's current matrix, so position and size are set outside. There is
// no range check: 0 to 22 have their own case, and any other value draws the ladybug, which serves
// as number 23.
void drawSticker(cairo_t* cr, int i) {
    switch (i) {
        case 0:
            body(
                cr, [](cairo_t* c) { heartPath(c, 50, 52, 84); }, 0xFF5A7A);
            break;
        case 1:
            starBody(cr, 50, 53, 46, pal::SUNNY);
            cuteFace(cr, 50, 54, 30);
            break;
        case 2:  // sun
            // Ten dots, 36° apart, reach from 27 to 45 units out. The disc of radius 32 painted
            // afterwards hides their inner 5 units, so they look like rays growing from behind it.
            for (int k = 0; k < 10; ++k) {
                double a = deg(k * 36);
                body(
                    cr,
                    [=](cairo_t* c) {
                        cairo_arc(c, 50 + std::cos(a) * 36, 50 + std::sin(a) * 36, 9, 0, 2 * PI);
                    },
                    pal::ORANGE, BodyStyle{.outline = 3, .gloss = false});
            }
            circle(cr, 50, 50, 32, pal::SUNNY);
            cuteFace(cr, 50, 50, 40);
            break;
        case 3:
            flower(cr, 50, 50, 42, 0xFF9EC4, pal::SUNNY);
            break;
        case 4:  // strawberry
            body(
                cr,
                [](cairo_t* c) {
                    cairo_move_to(c, 50, 94);
                    cairo_curve_to(c, 18, 80, 8, 40, 30, 28);
                    cairo_curve_to(c, 42, 22, 58, 22, 70, 28);
                    cairo_curve_to(c, 92, 40, 82, 80, 50, 94);
                    cairo_close_path(c);
                },
                pal::RED);
            // A 3 × 3 grid in integer arithmetic: k % 3 is the column and k / 3 the row. The
            // middle row moves 6 to the right, so row 0 has x = 30, 50, 70 and row 1 has 36, 56,
            // 76.
            for (int k = 0; k < 9; ++k) {
                cairo_new_path(cr);
                ellipsePath(cr, 30 + (k % 3) * 20 + (k / 3 % 2) * 6, 44 + (k / 3) * 14, 2, 3);
                setColor(cr, 0xFFE27A);
                cairo_fill(cr);
            }
            body(
                cr, [](cairo_t* c) { starPath(c, 50, 24, 22, 8, 5, -90); }, pal::GREEN,
                BodyStyle{.outline = 3});
            break;
        case 5:  // cherries
            // Both stems are subpaths of one stroke and meet at (62, 10). They go first because
            // their lower ends lie inside the cherries, which then cover them.
            cairo_new_path(cr);
            cairo_move_to(cr, 30, 66);
            cairo_curve_to(cr, 34, 40, 48, 20, 62, 10);
            cairo_move_to(cr, 70, 70);
            cairo_curve_to(cr, 70, 44, 66, 24, 62, 10);
            setColor(cr, 0x4E9A2C);
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            lettuceLeaf(cr, 74, 16, 26, -20);
            circle(cr, 30, 72, 20, 0xE02B4A);
            circle(cr, 70, 74, 20, 0xE02B4A);
            break;
        case 6:  // apple
            body(
                cr,
                [](cairo_t* c) {
                    // The two halves mirror each other about x = 50, so a control point at x must
                    // be matched by one at 100 - x. The curves meet at y = 30 and y = 86, forming
                    // the dips at top and bottom.
                    cairo_move_to(c, 50, 30);
                    cairo_curve_to(c, 20, 14, 2, 50, 20, 76);
                    cairo_curve_to(c, 30, 94, 44, 90, 50, 86);
                    cairo_curve_to(c, 56, 90, 70, 94, 80, 76);
                    cairo_curve_to(c, 98, 50, 80, 14, 50, 30);
                    cairo_close_path(c);
                },
                0xF24B3F);
            lettuceLeaf(cr, 62, 16, 26, -30);
            cuteFace(cr, 50, 56, 34);
            break;
        case 7:
            // Sticker numbers and animal kinds do not run in step: 7 to 9 are kinds 0 to 2, then
            // the chick takes 10, and 11 to 13 are kinds 3 to 5.
            animal(cr, 0);
            break;
        case 8:
            animal(cr, 1);
            break;
        case 9:
            animal(cr, 2);
            break;
        case 10:  // chick
            body(
                cr, [](cairo_t* c) { ellipsePath(c, 50, 56, 36, 34); }, pal::SUNNY);
            // Centred on y = 22, exactly the top edge of the chick's body, so the tuft is half on
            // the body and half above it.
            body(
                cr, [](cairo_t* c) { blobPath(c, 50, 22, 8, 8, 0.3, 5, 4); }, pal::SUNNY,
                BodyStyle{.outline = 2.5});
            eyes(cr, 50, 50, 13, 4);
            body(
                cr,
                [](cairo_t* c) {
                    cairo_move_to(c, 42, 60);
                    cairo_line_to(c, 58, 60);
                    cairo_line_to(c, 50, 70);
                    cairo_close_path(c);
                },
                pal::ORANGE, BodyStyle{.outline = 2.5, .gloss = false});
            cheeks(cr, 50, 62, 24, 7);
            break;
        case 11:
            animal(cr, 3);
            break;
        case 12:
            animal(cr, 4);
            break;
        case 13:
            animal(cr, 5);
            break;
        // The braces are needed: without them the later case labels would jump past the
        // initialisation of cols, which C++ rejects.
        case 14: {  // rainbow
            const unsigned cols[] = {0xFF5A5A, pal::ORANGE, pal::SUNNY, pal::MINT, pal::SKY};
            // Bands run from the outside in, with radii 42, 35, 28, 21 and 14. Each is stroked 9
            // wide and then 6 wide, leaving a 1.5 rim of the shaded colour on both sides. Angles
            // 180° to 360° are the upper half because y points down.
            for (int k = 0; k < 5; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, 50, 72, 42 - k * 7, deg(180), deg(360));
                setColor(cr, shade(cols[k], -30));
                cairo_set_line_width(cr, 9);
                cairo_stroke(cr);
                cairo_new_path(cr);
                cairo_arc(cr, 50, 72, 42 - k * 7, deg(180), deg(360));
                setColor(cr, cols[k]);
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            }
            for (int s : {-1, 1})
                body(
                    cr,
                    [=](cairo_t* c) {
                        cairo_arc(c, 50 + s * 32 - 9, 76, 10, 0, 2 * PI);
                        // Without a new subpath the second arc would be tied to the end of the
                        // first circle by a straight line.
                        cairo_new_sub_path(c);
                        cairo_arc(c, 50 + s * 32 + 7, 74, 12, 0, 2 * PI);
                    },
                    0xFFFFFF, BodyStyle{.outline = 3, .gloss = false});
            break;
        }
        case 15:  // cloud
            body(
                cr,
                [](cairo_t* c) {
                    cairo_arc(c, 30, 58, 18, 0, 2 * PI);
                    cairo_new_sub_path(c);
                    cairo_arc(c, 52, 44, 24, 0, 2 * PI);
                    cairo_new_sub_path(c);
                    cairo_arc(c, 72, 58, 17, 0, 2 * PI);
                    cairo_new_sub_path(c);
                    roundedRect(c, 14, 56, 74, 22, 11);
                },
                0xF2FAFF, BodyStyle{.gloss = false});
            cuteFace(cr, 50, 56, 30);
            break;
        case 16:  // moon
            body(
                cr,
                [](cairo_t* c) {
                    // The outer arc goes clockwise round the left side; the inner one must run
                    // backwards along a circle shifted to the right, so the path returns to its
                    // start and encloses only the crescent. At its thickest it spans roughly x 10
                    // to 32.
                    cairo_arc(c, 50, 50, 40, deg(60), deg(300));
                    cairo_arc_negative(c, 64, 44, 32, deg(260), deg(100));
                    cairo_close_path(c);
                },
                0xFFE066);
            // A gap of 0.01 puts both eyes at practically the same spot, so only one is seen.
            eyes(cr, 30, 48, 0.01, 3.5);
            smile(cr, 30, 62, 5, 2.5);
            break;
        case 17:  // butterfly
            for (int s : {-1, 1}) {
                body(
                    cr, [=](cairo_t* c) { ellipsePath(c, 50 + s * 22, 36, 20, 18); }, 0xB79CF0);
                body(
                    cr, [=](cairo_t* c) { ellipsePath(c, 50 + s * 18, 66, 15, 14); }, 0xFF9EC4);
                circle(cr, 50 + s * 24, 36, 6, 0xFFFFFF, 2);
            }
            // Covers the inner wing edges, which end 2 to 3 units from the centre line; the body
            // reaches 6 units either way.
            body(
                cr, [](cairo_t* c) { roundedRect(c, 44, 24, 12, 56, 6); }, 0x6E4A8E);
            for (int s : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 50, 26);
                cairo_curve_to(cr, 50 + s * 4, 14, 50 + s * 10, 10, 50 + s * 14, 10);
                setColor(cr, 0x6E4A8E);
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
            break;
        case 18:  // clover
            // The angle only places the leaves, 20 units out on the diagonals. The hearts
            // themselves are not rotated.
            for (int k = 0; k < 4; ++k) {
                double a = deg(45 + k * 90);
                body(
                    cr, [=](cairo_t* c) { heartPath(c, 50 + std::cos(a) * 20, 48 + std::sin(a) * 20, 38); },
                    pal::GREEN, BodyStyle{.outline = 3, .gloss = false});
            }
            circle(cr, 50, 48, 6, 0x5DB336, 2);
            break;
        case 19:  // candy
            for (int s : {-1, 1})
                body(
                    cr,
                    [=](cairo_t* c) {
                        // The wrapper tips lie 22 from the centre, inside the disc of radius 26
                        // painted next, so no gap opens between them.
                        cairo_move_to(c, 50 + s * 22, 50);
                        cairo_line_to(c, 50 + s * 46, 32);
                        cairo_line_to(c, 50 + s * 46, 68);
                        cairo_close_path(c);
                    },
                    0xFF9EC4, BodyStyle{.outline = 3, .gloss = false});
            circle(cr, 50, 50, 26, 0xFFFFFF);
            // Three arcs of 200° with radii 8, 14 and 20, each starting 60° further on, make the
            // swirl. The outermost stroke reaches 22 and stays within the disc.
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, 50, 50, 8 + k * 6, deg(k * 60), deg(k * 60 + 200));
                setColor(cr, 0xFF5A7A);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
            break;
        case 20:  // crown
            body(
                cr,
                [](cairo_t* c) {
                    cairo_move_to(c, 14, 76);
                    cairo_line_to(c, 10, 30);
                    cairo_line_to(c, 32, 50);
                    cairo_line_to(c, 50, 20);
                    cairo_line_to(c, 68, 50);
                    cairo_line_to(c, 90, 30);
                    cairo_line_to(c, 86, 76);
                    cairo_close_path(c);
                },
                pal::SUNNY);
            circle(cr, 50, 62, 7, pal::CORAL, 2.5);
            circle(cr, 28, 64, 5, pal::SKY, 2.5);
            circle(cr, 72, 64, 5, pal::MINT, 2.5);
            break;
        case 21:  // music notes
            body(
                cr,
                [](cairo_t* c) {
                    // One closed outline forms both stems, each 6 wide, and the slanted beam. The
                    // note heads come afterwards to cover the stem ends.
                    cairo_move_to(c, 38, 72);
                    cairo_line_to(c, 38, 22);
                    cairo_line_to(c, 80, 14);
                    cairo_line_to(c, 80, 64);
                    cairo_line_to(c, 74, 64);
                    cairo_line_to(c, 74, 28);
                    cairo_line_to(c, 44, 34);
                    cairo_line_to(c, 44, 72);
                    cairo_close_path(c);
                },
                0x46B4E8, BodyStyle{.outline = 3, .gloss = false});
            body(
                cr, [](cairo_t* c) { ellipsePath(c, 30, 74, 14, 11); }, 0x46B4E8);
            body(
                cr, [](cairo_t* c) { ellipsePath(c, 68, 66, 14, 11); }, 0x46B4E8);
            break;
        case 22:  // balloon
            // The string starts at y = 78, the balloon's lowest point. The knot is painted last,
            // from y = 76 to 82, and hides the join.
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 78);
            cairo_curve_to(cr, 44, 86, 56, 90, 50, 98);
            setColor(cr, 0x8A5330);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            body(
                cr, [](cairo_t* c) { ellipsePath(c, 50, 42, 30, 36); }, pal::CORAL);
            body(
                cr,
                [](cairo_t* c) {
                    cairo_move_to(c, 44, 82);
                    cairo_line_to(c, 56, 82);
                    cairo_line_to(c, 50, 76);
                    cairo_close_path(c);
                },
                pal::CORAL, BodyStyle{.outline = 2.5, .gloss = false});
            break;
        default:  // ladybug
            body(
                cr, [](cairo_t* c) { cairo_arc(c, 50, 30, 18, 0, 2 * PI); }, 0x3E3A3A);
            body(
                cr, [](cairo_t* c) { ellipsePath(c, 50, 58, 36, 32); }, pal::RED);
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 28);
            cairo_line_to(cr, 50, 88);
            setColor(cr, 0x3E3A3A);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            // Only the first entry names std::pair; the element type is deduced from it, so the
            // bare braces after it depend on it staying there.
            for (auto [x, y] :
                 {std::pair{34.0, 50.0}, {66.0, 50.0}, {30.0, 70.0}, {70.0, 70.0}, {50.0, 78.0}}) {
                cairo_new_path(cr);
                cairo_arc(cr, x, y, 6, 0, 2 * PI);
                setColor(cr, 0x3E3A3A);
                cairo_fill(cr);
            }
            // The eyes must follow the body: its top edge is at y = 26, so it would cover eyes
            // drawn at y = 28 together with the head.
            eyes(cr, 50, 28, 7, 2.5);
            break;
    }
}

// Works like drawSticker: cases 0 to 14 are explicit, and any other value draws the sausage
// octopus, which serves as number 15.
void drawGarnish(cairo_t* cr, int i) {
    switch (i) {
        case 0:
            herbSprig(cr, 50, 52, 84, 0);
            break;
        case 1:  // lemon slice
            circle(cr, 50, 50, 40, 0xFFE14D);
            circle(cr, 50, 50, 32, 0xFFF4A8, 0);
            // Each segment covers 37° of its 45° share, leaving 8° of pale flesh between
            // neighbours. cairo_arc itself draws the line from the starting point near the centre
            // to the rim, and closing the path returns there. Radius 28 leaves a pale ring 4 wide
            // inside the disc of 32.
            for (int k = 0; k < 8; ++k) {
                double a0 = deg(k * 45 + 4), a1 = deg(k * 45 + 41);
                cairo_new_path(cr);
                cairo_move_to(cr, 50 + std::cos(a0) * 5, 50 + std::sin(a0) * 5);
                cairo_arc(cr, 50, 50, 28, a0, a1);
                cairo_close_path(cr);
                setColor(cr, 0xFFE46A);
                cairo_fill(cr);
            }
            break;
        case 2:
            miniTomato(cr, 50, 54, 36);
            break;
        case 3:  // broccoli
            body(
                cr, [](cairo_t* c) { roundedRect(c, 40, 50, 20, 40, 8); }, 0xA8D46A,
                BodyStyle{.gloss = false});
            // List order is stacking order: the two sides, the top, then the front floret, all
            // over the stalk. Capturing x, y and r from a structured binding in the lambda needs
            // C++20.
            for (auto [x, y, r] :
                 {std::tuple{30.0, 44.0, 18.0}, {70.0, 44.0, 18.0}, {50.0, 30.0, 22.0}, {50.0, 52.0, 16.0}})
                body(
                    cr, [=](cairo_t* c) { blobPath(c, x, y, r, r, 0.12, 8, unsigned(x)); }, 0x5DB336);
            break;
        case 4:  // corn
            body(
                cr, [](cairo_t* c) { ellipsePath(c, 50, 50, 22, 40); }, 0xFFD84A);
            for (int r = 0; r < 6; ++r)
                for (int k = -1; k <= 1; ++k) {
                    cairo_new_path(cr);
                    // Three columns 11 apart and six rows from y = 22 to 77. The outer kernels
                    // reach 15.5 from the middle, while the cob is about 15.7 wide on each side at
                    // y = 22, so wider spacing would spill over the edge.
                    ellipsePath(cr, 50 + k * 11, 22 + r * 11, 4.5, 4);
                    setColor(cr, 0xFFEE8A);
                    cairo_fill(cr);
                }
            lettuceLeaf(cr, 32, 72, 40, 60);
            break;
        case 5:  // carrot flower slice
            body(
                cr,
                [](cairo_t* c) {
                    // All five petals go into one path, so body treats them as a single shape,
                    // unlike flower, which makes a separate body for each petal.
                    for (int k = 0; k < 5; ++k) {
                        double a = deg(-90 + k * 72);
                        cairo_new_sub_path(c);
                        cairo_arc(c, 50 + std::cos(a) * 22, 50 + std::sin(a) * 22, 20, 0, 2 * PI);
                    }
                },
                pal::ORANGE, BodyStyle{.gloss = false});
            // Fills the middle in the petal colour. Neighbouring petals meet about 33 units out,
            // so a radius of 26 cannot poke through the notches.
            circle(cr, 50, 50, 26, pal::ORANGE, 0);
            circle(cr, 50, 50, 12, 0xFFBE6A, 2);
            break;
        case 6:  // boiled egg half
            body(
                cr, [](cairo_t* c) { ellipsePath(c, 50, 52, 34, 42); }, pal::SHELL);
            body(
                cr, [](cairo_t* c) { cairo_arc(c, 50, 58, 20, 0, 2 * PI); }, pal::YOLK);
            break;
        case 7:  // olives
            // The s * 6 term sets the left olive at y = 46 and the right one at y = 58, so the
            // pair sits on a slant.
            for (int s : {-1, 1}) {
                body(
                    cr, [=](cairo_t* c) { ellipsePath(c, 50 + s * 20, 52 + s * 6, 20, 24); }, 0x6B8E23);
                circle(cr, 50 + s * 20, 52 + s * 6, 7, 0xE8463A, 2);
            }
            break;
        case 8:
            mushroom(cr, 50, 46, 80, 0);
            break;
        case 9:
            cucumberSlice(cr, 50, 50, 40);
            break;
        case 10:  // orange slice
            circle(cr, 50, 50, 40, pal::ORANGE);
            // Same wedge geometry as the lemon, but with no pale disc beneath: the gaps and the
            // 9-unit rim are the orange body showing through.
            for (int k = 0; k < 8; ++k) {
                double a0 = deg(k * 45 + 4), a1 = deg(k * 45 + 41);
                cairo_new_path(cr);
                cairo_move_to(cr, 50 + std::cos(a0) * 5, 50 + std::sin(a0) * 5);
                cairo_arc(cr, 50, 50, 31, a0, a1);
                cairo_close_path(cr);
                setColor(cr, 0xFFB85C);
                cairo_fill(cr);
            }
            break;
        case 11:  // grapes
            // Rows of three, two and one. Grapes of radius 13 stand closer than 26 apart, so each
            // later one overlaps its neighbours and the lowest ends up in front.
            for (auto [x, y] : {std::pair{36.0, 38.0},
                                {56.0, 36.0},
                                {74.0, 40.0},
                                {46.0, 56.0},
                                {66.0, 58.0},
                                {56.0, 76.0}})
                circle(cr, x, y, 13, 0x9B6BD6, 3);
            lettuceLeaf(cr, 48, 18, 30, -15);
            break;
        case 12:  // cheese wedge
            body(
                cr,
                [](cairo_t* c) {
                    cairo_move_to(c, 12, 76);
                    cairo_line_to(c, 88, 76);
                    cairo_line_to(c, 88, 42);
                    cairo_line_to(c, 20, 30);
                    cairo_close_path(c);
                },
                0xFFD84A);
            for (auto [x, y, r] : {std::tuple{36.0, 56.0, 6.0}, {64.0, 62.0, 8.0}, {74.0, 48.0, 4.0}}) {
                cairo_new_path(cr);
                cairo_arc(cr, x, y, r, 0, 2 * PI);
                setColor(cr, 0xF2B82E);
                cairo_fill(cr);
            }
            break;
        case 13:  // carrot star
            body(
                cr, [](cairo_t* c) { starPath(c, 50, 52, 44, 22, 5); }, pal::ORANGE);
            cuteFace(cr, 50, 52, 28);
            break;
        case 14:  // pea pod
            body(
                cr, [](cairo_t* c) { ellipsePath(c, 50, 50, 44, 20); }, 0x7CC242);
            // Peas at x = 28, 50 and 72 overlap by 2 units, with the right one on top.
            for (int k = -1; k <= 1; ++k) circle(cr, 50 + k * 22, 50, 12, 0xA8DC5A, 2.5);
            break;
        default:  // sausage octopus
            body(
                cr,
                [](cairo_t* c) {
                    cairo_new_sub_path(c);
                    cairo_arc(c, 50, 44, 30, deg(180), deg(360));
                    cairo_line_to(c, 80, 70);
                    // Four half circles, right to left, form the legs. Each is 15 wide, so they
                    // step from x = 80 through 65, 50 and 35 to 20, exactly the width of the dome,
                    // and each arc begins where the last ended. Changing the count or radius alone
                    // would break that fit.
                    for (int k = 0; k < 4; ++k) cairo_arc(c, 72.5 - k * 15, 74, 7.5, 0, deg(180));
                    cairo_close_path(c);
                },
                0xF2675A);
            cuteFace(cr, 50, 46, 30);
            break;
    }
}

}  // namespace art
