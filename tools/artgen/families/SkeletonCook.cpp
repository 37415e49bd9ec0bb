// The cook's body parts for the skeleton "charAni" (atlas "AniTexture0"): hat, face, hair, hair tails,
// eyes, lashes, cheeks, mouths, body and arms, in the three costumes (0000 coral, 0001 sky, 0002 sunny).
// Each part is drawn centred in its frame; the bone positions live in assets/data/AniSkeletonXml0.xml.
#include <cmath>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr const char* ATLAS = "AniTexture0";
constexpr unsigned SKIN = 0xFFD9B8, HAIR = 0x9A5F3A, EYE = 0x3A2418, MOUTH = 0x9E3A34, TONGUE = 0xFF8F8F;
constexpr unsigned BLUSH = 0xFF8A9E, CLOTH = 0xFFFDF8;
// Costume colours, in costume order (i1, i2, i3).
constexpr unsigned COSTUME[3] = {pal::CORAL, pal::SKY, pal::SUNNY};

// White is outlined in a warm grey-brown, never in grey or black.
BodyStyle whiteStyle() {
    BodyStyle st;
    st.hasOutlineColor = true;
    st.outlineColor = hex(0xC9B49E);
    return st;
}

// A shape made of several overlapping sub-paths, outlined only around the whole: the outline is stroked
// at double width first and the fill covers its inner half.
void unionBody(cairo_t* cr, const PathFn& path, Rgb fill, Rgb outline, double width = OUTLINE,
               const BodyStyle& bands = {}) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, width * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    shadeBands(cr, path, fill, bands);
}

void fillPath(cairo_t* cr, const PathFn& path, Rgb c) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void strokePath(cairo_t* cr, const PathFn& path, Rgb c, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A small bow (ribbon knot) centred on (cx, cy), `s` wide.
void bow(cairo_t* cr, double cx, double cy, double s, unsigned color) {
    PathFn wings = [=](cairo_t* c) {
        for (int side : {-1, 1}) {
            cairo_new_sub_path(c);
            cairo_move_to(c, cx, cy);
            cairo_curve_to(c, cx + side * s * 0.25, cy - s * 0.42, cx + side * s * 0.55, cy - s * 0.38,
                           cx + side * s * 0.5, cy);
            cairo_curve_to(c, cx + side * s * 0.55, cy + s * 0.38, cx + side * s * 0.25, cy + s * 0.42, cx,
                           cy);
            cairo_close_path(c);
        }
    };
    body(cr, wings, color);
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy, s * 0.13, s * 0.16); }, shade(color, -8));
}

// A round badge with a curry spoon on it.
void spoonBadge(cairo_t* cr, double cx, double cy, double r) {
    body(
        cr, [=](cairo_t* c) { circlePath(c, cx, cy, r); }, pal::SUNNY);
    body(
        cr, [=](cairo_t* c) { circlePath(c, cx, cy, r * 0.72); }, pal::WHITE, whiteStyle());
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(35));
    // Curry in the bowl of the spoon, then the handle.
    PathFn spoon = [=](cairo_t* c) {
        ellipsePath(c, 0, -r * 0.22, r * 0.28, r * 0.34);
        roundedRect(c, -r * 0.08, 0, r * 0.16, r * 0.62, r * 0.08);
    };
    unionBody(cr, spoon, hex(pal::METAL), shade(pal::METAL, -40), 1.6, BodyStyle{0, 0, 0.6, 0.6, false});
    fillPath(
        cr, [=](cairo_t* c) { ellipsePath(c, 0, -r * 0.2, r * 0.19, r * 0.22); }, hex(pal::CURRY));
    cairo_restore(cr);
}

// ---- Hat (acc) -----------------------------------------------------------------------------------------

constexpr int HAT_W = 164, HAT_H = 142;

// The tall chef's hat: three puffs over a pleated band.
void hat(cairo_t* cr, int costume) {
    const double cx = HAT_W / 2.0;
    PathFn puffs = [=](cairo_t* c) {
        circlePath(c, cx, 44, 40);
        circlePath(c, cx - 42, 68, 31);
        circlePath(c, cx + 42, 68, 31);
        circlePath(c, cx - 24, 40, 28);
        circlePath(c, cx + 24, 40, 28);
        roundedRect(c, cx - 58, 56, 116, 56, 16);
    };
    BodyStyle puffBands = whiteStyle();
    unionBody(cr, puffs, hex(pal::WHITE), hex(0xC9B49E), OUTLINE, puffBands);
    // Soft folds between the puffs.
    Rgb fold = hex(0xE6D8C8);
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 20, 62);
            cairo_curve_to(c, cx - 24, 74, cx - 26, 84, cx - 26, 92);
            cairo_move_to(c, cx + 20, 62);
            cairo_curve_to(c, cx + 24, 74, cx + 26, 84, cx + 26, 92);
        },
        fold, 3);
    // The band.
    PathFn band = [=](cairo_t* c) { roundedRect(c, cx - 60, 102, 120, 34, 12); };
    unsigned bandFill = costume == 2 ? pal::SUNNY : pal::WHITE;
    if (costume == 2)
        body(cr, band, bandFill);
    else
        body(cr, band, bandFill, whiteStyle());
    if (costume == 0) {
        // A thin coral stripe on the classic hat.
        fillPath(
            cr, [=](cairo_t* c) { roundedRect(c, cx - 58, 100, 116, 7, 3.5); }, hex(pal::CORAL, 0.9));
    }
    if (costume == 1) bow(cr, cx + 36, 118, 40, pal::SKY);
    if (costume == 2) spoonBadge(cr, cx, 119, 17);
}

// ---- Face (fhead) and back hair (bhead) ----------------------------------------------------------------

constexpr int FACE_W = 176, FACE_H = 160;
constexpr double FACE_CX = FACE_W / 2.0, FACE_CY = 84, FACE_RX = 78, FACE_RY = 70;

PathFn facePath() {
    return [](cairo_t* c) { ellipsePath(c, FACE_CX, FACE_CY, FACE_RX, FACE_RY); };
}

// The fringe: the hair over the forehead, ending in soft scallops.
PathFn fringePath() {
    return [](cairo_t* c) {
        const double top = 0, edge = 50;
        cairo_move_to(c, FACE_CX - FACE_RX - 6, edge + 14);
        cairo_line_to(c, FACE_CX - FACE_RX - 6, top);
        cairo_line_to(c, FACE_CX + FACE_RX + 6, top);
        cairo_line_to(c, FACE_CX + FACE_RX + 6, edge + 14);
        // Scallops from right to left: bigger in the middle.
        const double xs[] = {FACE_CX + FACE_RX + 6, FACE_CX + 44, FACE_CX + 6, FACE_CX - 32,
                             FACE_CX - FACE_RX - 6};
        const double dips[] = {edge + 6, edge + 14, edge + 12, edge + 8};
        for (int i = 0; i < 4; ++i) {
            double x0 = xs[i], x1 = xs[i + 1];
            cairo_curve_to(c, x0 - (x0 - x1) * 0.2, dips[i] + 8, x1 + (x0 - x1) * 0.2, dips[i] + 8, x1,
                           i == 3 ? edge + 14 : edge - 2);
        }
        cairo_close_path(c);
    };
}

void face(cairo_t* cr, int costume) {
    body(cr, facePath(), SKIN);
    // Fringe, clipped to the head.
    cairo_save(cr);
    cairo_new_path(cr);
    ellipsePath(cr, FACE_CX, FACE_CY, FACE_RX + 1, FACE_RY + 1);
    cairo_clip(cr);
    fillPath(cr, fringePath(), hex(HAIR));
    shadeBands(cr, fringePath(), hex(HAIR), BodyStyle{0, 6, 0.8, 1.0, false});
    outlinePath(cr, fringePath(), hex(HAIR), OUTLINE);
    // A few shiny strands.
    strokePath(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, FACE_CX - 40, 30);
            cairo_curve_to(c, FACE_CX - 30, 24, FACE_CX - 18, 22, FACE_CX - 6, 24);
        },
        hex(0xFFFFFF, 0.35), 4);
    cairo_restore(cr);
    outlinePath(cr, facePath(), hex(SKIN), OUTLINE);
    // A tiny button nose.
    body(
        cr, [](cairo_t* c) { ellipsePath(c, FACE_CX, FACE_CY + 22, 7, 5.5); }, shade(SKIN, -6),
        BodyStyle{2.5, 0, 0.6, 1, true});
    // The costume's hair clip.
    if (costume == 1) {
        body(
            cr, [](cairo_t* c) { heartPath(c, FACE_CX + 50, 40, 24); }, pal::SKY);
    } else if (costume == 2) {
        starBody(cr, FACE_CX + 60, 70, 12, pal::SUNNY);
    }
}

constexpr int HAIR_W = 204, HAIR_H = 176;

void hairBack(cairo_t* cr) {
    const double cx = HAIR_W / 2.0;
    PathFn hair = [=](cairo_t* c) {
        ellipsePath(c, cx, 78, 94, 74);
        // Side locks falling to the jaw, rounded at their ends.
        roundedRect(c, cx - 98, 60, 52, 108, 26);
        roundedRect(c, cx + 46, 60, 52, 108, 26);
    };
    unionBody(cr, hair, hex(HAIR), shade(HAIR, -35));
    // Curl lines at the ends of the locks.
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 86, 146);
            cairo_curve_to(c, cx - 78, 156, cx - 64, 156, cx - 58, 146);
            cairo_move_to(c, cx + 58, 146);
            cairo_curve_to(c, cx + 64, 156, cx + 78, 156, cx + 86, 146);
        },
        shade(HAIR, -25), 3);
}

// ---- Hair tails (headTailL / headTailR: the same picture, mirrored on the right) --------------------

constexpr int TAIL_W = 60, TAIL_H = 92;

// A bouncy pigtail hanging from its hair tie (top centre is the pivot).
void tail(cairo_t* cr, int costume) {
    const double cx = TAIL_W / 2.0;
    PathFn lock = [=](cairo_t* c) {
        cairo_move_to(c, cx - 8, 16);
        cairo_curve_to(c, cx - 30, 30, cx - 28, 62, cx - 12, 80);
        cairo_curve_to(c, cx - 4, 88, cx + 10, 88, cx + 14, 80);
        cairo_curve_to(c, cx + 6, 74, cx + 6, 66, cx + 12, 58);
        cairo_curve_to(c, cx + 24, 42, cx + 18, 24, cx + 8, 16);
        cairo_close_path(c);
    };
    body(cr, lock, HAIR);
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 6, 30);
            cairo_curve_to(c, cx - 14, 44, cx - 12, 58, cx - 4, 70);
        },
        shade(HAIR, -25), 2.5);
    // Hair tie: two round beads in the costume colour.
    body(
        cr, [=](cairo_t* c) { circlePath(c, cx - 7, 14, 8); }, COSTUME[costume]);
    body(
        cr, [=](cairo_t* c) { circlePath(c, cx + 7, 14, 8); }, COSTUME[costume]);
}

// ---- Eyes ------------------------------------------------------------------------------------------------

constexpr int EYE_W = 34, EYE_H = 44;

// A big glossy eye: dark iris with a warm lower glow and two white highlights.
void eyeOpen(cairo_t* cr) {
    const double cx = EYE_W / 2.0, cy = EYE_H / 2.0;
    PathFn e = [=](cairo_t* c) { ellipsePath(c, cx, cy, 13, 18); };
    fillPath(cr, e, hex(EYE));
    cairo_save(cr);
    cairo_new_path(cr);
    e(cr);
    cairo_clip(cr);
    radialSource(cr, cx, cy + 14, 14, hex(0x8A5A3A, 0.9), hex(0x8A5A3A, 0));
    cairo_paint(cr);
    cairo_restore(cr);
    outlinePath(cr, e, hex(EYE), 2.5, -20);
    fillPath(
        cr, [=](cairo_t* c) { ellipsePath(c, cx - 4, cy - 7, 5.5, 6.5); }, hex(0xFFFFFF));
    fillPath(
        cr, [=](cairo_t* c) { circlePath(c, cx + 5, cy + 6, 2.6); }, hex(0xFFFFFF, 0.9));
}

// The same eye shut: a soft downward-curved lid line in the eye's frame.
void eyeShut(cairo_t* cr) {
    const double cx = EYE_W / 2.0, cy = EYE_H / 2.0 + 4;
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 13, cy - 2);
            cairo_curve_to(c, cx - 7, cy + 6, cx + 7, cy + 6, cx + 13, cy - 2);
        },
        hex(EYE), 4.5);
}

constexpr int LASH_W = 24, LASH_H = 20;

// Two curled lashes at the outer top corner of the left eye (mirrored for the right).
void lashes(cairo_t* cr) {
    strokePath(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 18, 16);
            cairo_curve_to(c, 12, 14, 7, 10, 4, 5);
            cairo_move_to(c, 20, 10);
            cairo_curve_to(c, 16, 7, 14, 4, 13, 2);
        },
        hex(EYE), 3.2);
}

constexpr int CEYE_W = 38, CEYE_H = 24;

// The cheerful closed eye: a happy upward arch (^).
void eyeCheerful(cairo_t* cr) {
    const double cx = CEYE_W / 2.0;
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 14, 18);
            cairo_curve_to(c, cx - 9, 4, cx + 9, 4, cx + 14, 18);
        },
        hex(EYE), 5);
}

// ---- Cheeks and mouths -----------------------------------------------------------------------------------

constexpr int CHEEK_W = 52, CHEEK_H = 44;

void cheek(cairo_t* cr) {
    const double cx = CHEEK_W / 2.0, cy = CHEEK_H / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 17, 10);
    radialSource(cr, 0, 0, 1, hex(BLUSH, 0.85), hex(BLUSH, 0));
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_fill(cr);
    cairo_restore(cr);
    fillPath(
        cr, [=](cairo_t* c) { circlePath(c, cx - 6, cy - 2, 2.2); }, hex(0xFFFFFF, 0.7));
}

// A cheek puffed out with food: a round skin bulge with the blush on it (outer side to the left).
void cheekPuffed(cairo_t* cr) {
    const double cx = CHEEK_W / 2.0, cy = CHEEK_H / 2.0;
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy, 22, 19); }, SKIN, BodyStyle{OUTLINE, 0, 0.6, 1, true});
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 2);
    cairo_scale(cr, 15, 10);
    radialSource(cr, 0, 0, 1, hex(BLUSH, 0.9), hex(BLUSH, 0));
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

constexpr int MOUTH_W = 64, MOUTH_H = 44;

// 0 wide smile, 1 big laugh, 2 chewing (closed, wavy), 3 chewing (small round opening).
void mouth(cairo_t* cr, int kind) {
    const double cx = MOUTH_W / 2.0, cy = MOUTH_H / 2.0;
    if (kind == 0 || kind == 1) {
        double w = kind == 0 ? 24 : 28, d = kind == 0 ? 18 : 26, top = cy - (kind == 0 ? 8 : 12);
        PathFn open = [=](cairo_t* c) {
            cairo_move_to(c, cx - w, top);
            cairo_curve_to(c, cx - w * 0.4, top + 4, cx + w * 0.4, top + 4, cx + w, top);
            cairo_curve_to(c, cx + w * 0.8, top + d, cx - w * 0.8, top + d, cx - w, top);
            cairo_close_path(c);
        };
        fillPath(cr, open, hex(MOUTH));
        cairo_save(cr);
        cairo_new_path(cr);
        open(cr);
        cairo_clip(cr);
        fillPath(
            cr, [=](cairo_t* c) { ellipsePath(c, cx, top + d - 2, w * 0.55, d * 0.42); }, hex(TONGUE));
        fillPath(
            cr, [=](cairo_t* c) { roundedRect(c, cx - w * 0.7, top - 2, w * 1.4, 6, 3); }, hex(0xFFFFFF));
        cairo_restore(cr);
        outlinePath(cr, open, hex(MOUTH), 3, -30);
        return;
    }
    if (kind == 2) {
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx - 14, cy);
                cairo_curve_to(c, cx - 9, cy + 6, cx - 4, cy + 6, cx, cy + 1);
                cairo_curve_to(c, cx + 4, cy + 6, cx + 9, cy + 6, cx + 14, cy);
            },
            shade(MOUTH, -15), 4);
        return;
    }
    PathFn o = [=](cairo_t* c) { ellipsePath(c, cx, cy + 2, 8, 7); };
    fillPath(cr, o, hex(MOUTH));
    fillPath(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy + 6, 5, 3); }, hex(TONGUE));
    outlinePath(cr, o, hex(MOUTH), 3, -30);
}

// ---- Body and arms ---------------------------------------------------------------------------------------

constexpr int BODY_W = 212, BODY_H = 124;

void torso(cairo_t* cr, int costume) {
    const double cx = BODY_W / 2.0, top = 10;
    PathFn jacket = [=](cairo_t* c) {
        cairo_move_to(c, cx - 40, top);
        cairo_curve_to(c, cx - 80, top + 4, cx - 100, top + 26, cx - 102, top + 60);
        cairo_line_to(c, cx - 102, top + 110);
        cairo_line_to(c, cx + 102, top + 110);
        cairo_line_to(c, cx + 102, top + 60);
        cairo_curve_to(c, cx + 100, top + 26, cx + 80, top + 4, cx + 40, top);
        cairo_close_path(c);
    };
    // Neck first, so the collar sits over it.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 20, 0, 40, 30, 12); }, SKIN);
    body(cr, jacket, CLOTH, whiteStyle());
    // Double row of buttons.
    for (int row = 0; row < 3; ++row)
        for (int side : {-1, 1})
            body(
                cr, [=](cairo_t* c) { circlePath(c, cx + side * 20, top + 48 + row * 22, 4.5); }, 0xE9DCCB,
                BodyStyle{2, 0, 0.5, 0.5, false});
    Rgb accent = hex(COSTUME[costume]);
    if (costume == 0) {
        // Coral neckerchief: a knotted triangle under the chin.
        PathFn scarf = [=](cairo_t* c) {
            cairo_move_to(c, cx - 44, top + 2);
            cairo_curve_to(c, cx - 20, top + 14, cx + 20, top + 14, cx + 44, top + 2);
            cairo_curve_to(c, cx + 30, top + 26, cx + 12, top + 40, cx, top + 50);
            cairo_curve_to(c, cx - 12, top + 40, cx - 30, top + 26, cx - 44, top + 2);
            cairo_close_path(c);
        };
        body(cr, scarf, accent);
        body(
            cr, [=](cairo_t* c) { ellipsePath(c, cx, top + 12, 10, 8); }, shade(accent, -8));
        // White polka dots.
        for (auto [dx, dy] : {std::pair{-22.0, 12.0}, {18.0, 14.0}, {-6.0, 30.0}, {8.0, 38.0}, {30.0, 8.0}})
            fillPath(
                cr, [=](cairo_t* c) { circlePath(c, cx + dx, top + dy, 2.6); }, hex(0xFFFFFF, 0.85));
    } else if (costume == 1) {
        // Sky-blue collar piping and a big bow tie.
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx - 40, top + 2);
                cairo_curve_to(c, cx - 20, top + 18, cx + 20, top + 18, cx + 40, top + 2);
            },
            accent, 6);
        bow(cr, cx, top + 18, 54, pal::SKY);
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx - 101, top + 96);
                cairo_line_to(c, cx + 101, top + 96);
            },
            accent, 5);
    } else {
        // Sunny-yellow apron bib with a pocket.
        PathFn bib = [=](cairo_t* c) { roundedRect(c, cx - 44, top + 34, 88, 90, 14); };
        body(cr, bib, accent);
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx - 40, top + 36);
                cairo_line_to(c, cx - 52, top + 4);
                cairo_move_to(c, cx + 40, top + 36);
                cairo_line_to(c, cx + 52, top + 4);
            },
            shade(accent, -20), 5);
        body(
            cr, [=](cairo_t* c) { roundedRect(c, cx - 22, top + 62, 44, 30, 8); }, shade(accent, -6));
        fillPath(
            cr, [=](cairo_t* c) { heartPath(c, cx, top + 76, 14); }, hex(pal::CORAL));
    }
}

constexpr int ARM_W = 50, ARM_H = 100;

// A sleeve with a round hand, hanging from the shoulder at the top centre (left arm; mirrored right).
void arm(cairo_t* cr) {
    const double cx = ARM_W / 2.0;
    PathFn sleeve = [=](cairo_t* c) { roundedRect(c, cx - 17, 4, 34, 66, 16); };
    body(cr, sleeve, CLOTH, whiteStyle());
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 14, 60);
            cairo_line_to(c, cx + 14, 60);
        },
        hex(0xE6D8C8), 3);
    // Hand: a round mitten with a thumb.
    PathFn hand = [=](cairo_t* c) {
        circlePath(c, cx, 78, 17);
        ellipsePath(c, cx + 13, 70, 7, 9);
    };
    unionBody(cr, hand, hex(SKIN), shade(SKIN, -35));
}

}  // namespace

ART_FAMILY(SkeletonCook) {
    for (int i = 0; i < 3; ++i) {
        addFrame(ATLAS, frameName("charAcc", i), HAT_W, HAT_H, [i](cairo_t* cr, int, int) { hat(cr, i); });
        addFrame(ATLAS, frameName("charFace", i), FACE_W, FACE_H,
                 [i](cairo_t* cr, int, int) { face(cr, i); });
        addFrame(ATLAS, frameName("charTail", i), TAIL_W, TAIL_H,
                 [i](cairo_t* cr, int, int) { tail(cr, i); });
        addFrame(ATLAS, frameName("charBody", i), BODY_W, BODY_H,
                 [i](cairo_t* cr, int, int) { torso(cr, i); });
    }
    addFrame(ATLAS, "charHairBack0000", HAIR_W, HAIR_H, [](cairo_t* cr, int, int) { hairBack(cr); });
    addFrame(ATLAS, "charEye0000", EYE_W, EYE_H, [](cairo_t* cr, int, int) { eyeOpen(cr); });
    addFrame(ATLAS, "charEye0001", EYE_W, EYE_H, [](cairo_t* cr, int, int) { eyeShut(cr); });
    addFrame(ATLAS, "charLash0000", LASH_W, LASH_H, [](cairo_t* cr, int, int) { lashes(cr); });
    addFrame(ATLAS, "charCEye0000", CEYE_W, CEYE_H, [](cairo_t* cr, int, int) { eyeCheerful(cr); });
    addFrame(ATLAS, "charCheek0000", CHEEK_W, CHEEK_H, [](cairo_t* cr, int, int) { cheek(cr); });
    addFrame(ATLAS, "charCheek0001", CHEEK_W, CHEEK_H, [](cairo_t* cr, int, int) { cheekPuffed(cr); });
    for (int i = 0; i < 4; ++i)
        addFrame(ATLAS, frameName("charMouth", i), MOUTH_W, MOUTH_H,
                 [i](cairo_t* cr, int, int) { mouth(cr, i); });
    addFrame(ATLAS, "charArm0000", ARM_W, ARM_H, [](cairo_t* cr, int, int) { arm(cr); });
}

}  // namespace art
