// The plated cutlets of the three recipes with their sauce layers (background atlas), the fork and knife
// beside the plate (game atlas 3), the bite stamp (game atlas 1) and the decoration menu's category icons
// (icon atlas "deco0_<category>0000"). Everything on the plate is drawn in stage units and shifted by the
// frame's place on the stage, so the layers line up with each other and with the dish.
#include <cmath>
#include <functional>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Decorations.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

// A frame whose top-left corner lies at (x, y) on the stage; `draw` works in stage units.
void stageFrame(const char* atlas, const char* name, double x, double y, int w, int h,
                std::function<void(cairo_t*)> draw) {
    addFrame(atlas, name, w, h, [=](cairo_t* cr, int, int) {
        cairo_translate(cr, -x, -y);
        draw(cr);
    });
}
// The same for a picture placed by its centre.
void centredFrame(const char* atlas, const char* name, double cx, double cy, int w, int h,
                  std::function<void(cairo_t*)> draw) {
    stageFrame(atlas, name, cx - std::floor(w / 2.0), cy - std::floor(h / 2.0), w, h, std::move(draw));
}

// A glossy run of sauce: a wobbly blob with a soft light streak, drips hanging off its lower edge.
void sauceBlob(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned colour, unsigned seed,
               int drips) {
    Rand rnd(seed);
    body(
        cr,
        [=](cairo_t* c) {
            blobPath(c, cx, cy, rx, ry, 0.12, 11, seed);
            Rand r(seed + 7);
            for (int i = 0; i < drips; ++i) {
                double x = cx - rx * 0.7 + (i + 0.5) * rx * 1.4 / drips + r.range(-6, 6);
                double dx = (x - cx) / rx;
                double y = cy + ry * std::sqrt(std::max(0.0, 1 - dx * dx)) * 0.85;
                double len = r.range(ry * 0.25, ry * 0.5), w = r.range(7, 11);
                cairo_new_sub_path(c);
                roundedRect(c, x - w / 2, y - w, w, len + w, w / 2);
            }
        },
        colour, BodyStyle{.outlinePct = -30});
    // Gloss streaks where the light from the top left catches the sauce.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        double x = cx - rx * 0.45 + i * rx * 0.32 + rnd.range(-4, 4), y = cy - ry * 0.35 + rnd.range(-3, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 8, y - 4, x + 16, y - 3, x + 24, y + 1);
        setColor(cr, hex(0xFFFFFF, i == 0 ? 0.55 : 0.35));
        cairo_set_line_width(cr, i == 0 ? 5 : 3.5);
        cairo_stroke(cr);
    }
}

// ---- Recipe 0: cutlet with cabbage, cherry tomatoes and fries, brown cutlet sauce -----------------------
void eatMeat(cairo_t* cr) {
    friesPile(cr, 140, 352, 160, 76, 7, 12);
    cabbagePile(cr, 322, 350, 96, 48, 21);
    herbSprig(cr, 372, 322, 30, 25);
    miniTomato(cr, 398, 392, 20, true);
    miniTomato(cr, 370, 430, 19);
    slicedCutlet(cr, 204, 438, 272, 140, 6, 4);
}
void meatSourceB(cairo_t* cr) {
    saucePool(cr, 208, 502, 140, 36, hex(pal::SAUCE), 17);
    cairo_new_path(cr);
    ellipsePath(cr, 150, 508, 26, 6);
    setColor(cr, hex(0xFFFFFF, 0.3));
    cairo_fill(cr);
}
void meatSourceT(cairo_t* cr) {
    // Cutlet sauce drizzled across the slices in a glossy zigzag, a small pool where it started.
    sauceBlob(cr, 132, 420, 40, 22, pal::SAUCE, 5, 2);
    const double pts[][2] = {{110, 404}, {150, 466}, {168, 394}, {206, 474},
                             {226, 392}, {262, 468}, {284, 398}, {306, 452}};
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto zigzag = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0][0] + dx, pts[0][1] + dy);
        for (int i = 1; i < 8; ++i) {
            const double mx = (pts[i - 1][0] + pts[i][0]) / 2 + dx, my = (pts[i - 1][1] + pts[i][1]) / 2 + dy;
            cairo_curve_to(cr, pts[i - 1][0] + dx, pts[i - 1][1] + dy, mx, my, mx, my);
            if (i == 7) cairo_line_to(cr, pts[i][0] + dx, pts[i][1] + dy);
        }
    };
    zigzag(0, 0);
    setColor(cr, shade(pal::SAUCE, -35));
    cairo_set_line_width(cr, 19);
    cairo_stroke(cr);
    zigzag(0, 0);
    setColor(cr, pal::SAUCE);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    zigzag(-2, -3);
    setColor(cr, hex(0xFFFFFF, 0.35));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // Sesame seeds sprinkled over it.
    Rand rnd(9);
    for (int i = 0; i < 14; ++i) {
        double x = 200 + rnd.range(-95, 100), y = 432 + rnd.range(-34, 30);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rnd.range(0, PI));
        cairo_new_path(cr);
        ellipsePath(cr, 0, 0, 3.8, 2.1);
        setColor(cr, 0xFFF1C9);
        cairo_fill_preserve(cr);
        setColor(cr, 0xD9B77A);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// ---- Recipe 1: cutlet on rice with a curry pool and vegetables -------------------------------------------
void eatCMeat(cairo_t* cr) {
    // The rice mound behind the cutlet, with a few grains picked out.
    body(
        cr, [](cairo_t* c) { blobPath(c, 160, 362, 82, 50, 0.09, 10, 5); }, 0xFFFDF6,
        BodyStyle{.gloss = false, .outlinePct = -15});
    Rand rnd(3);
    for (int i = 0; i < 18; ++i) {
        double x = 160 + rnd.range(-62, 62), y = 362 + rnd.range(-34, 34);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rnd.range(0, PI));
        cairo_new_path(cr);
        ellipsePath(cr, 0, 0, 5, 2.6);
        setColor(cr, hex(0xE9E2D0));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    herbSprig(cr, 118, 330, 26, -20);
    slicedCutlet(cr, 262, 420, 250, 128, 6, 6);
}
void cmeatSourceB(cairo_t* cr) {
    saucePool(cr, 251, 472, 160, 70, hex(pal::CURRY), 14);
    cairo_new_path(cr);
    ellipsePath(cr, 170, 452, 34, 9);
    setColor(cr, hex(0xFFFFFF, 0.35));
    cairo_fill(cr);
    potatoChunk(cr, 128, 478, 30, 12, 2);
    carrotPiece(cr, 165, 515, 28, 14);
    potatoChunk(cr, 300, 522, 26, 40, 7);
    carrotPiece(cr, 365, 500, 26, -24);
    potatoChunk(cr, 392, 452, 24, -10, 4);
    carrotPiece(cr, 228, 530, 22, 30);
}
void cmeatSourceT(cairo_t* cr) {
    sauceBlob(cr, 174, 438, 70, 34, pal::CURRY, 12, 3);
    carrotPiece(cr, 160, 432, 20, 12);
    potatoChunk(cr, 196, 440, 18, 20, 5);
}

// ---- Recipe 2: cutlet with lettuce and tomatoes, a tartar sauce of onion, egg and cucumber
// -----------------
void eatFMeat(cairo_t* cr) {
    lettuceLeaf(cr, 118, 360, 112, -24);
    lettuceLeaf(cr, 180, 340, 104, 14);
    lettuceLeaf(cr, 330, 345, 106, 30);
    miniTomato(cr, 88, 410, 20, true);
    miniTomato(cr, 384, 380, 19, true);
    cucumberSlice(cr, 398, 395, 19);
    cucumberSlice(cr, 372, 405, 18);
    slicedCutlet(cr, 236, 430, 276, 142, 6, 9);
}
void fmeatSourceT(cairo_t* cr) {
    const double cx = 219, cy = 440;
    body(
        cr, [=](cairo_t* c) { blobPath(c, cx, cy, 96, 42, 0.16, 11, 33); }, 0xFFF8E4,
        BodyStyle{.outlinePct = -18});
    Rand rnd(31);
    for (int i = 0; i < 30; ++i) {
        double x = cx + rnd.range(-74, 74), y = cy + rnd.range(-26, 24);
        unsigned c = i % 3 == 0 ? 0x7CC242 : (i % 3 == 1 ? pal::YOLK : 0xFFFFFF);
        cairo_new_path(cr);
        roundedRect(cr, x - 3.5, y - 3.5, 7, 7, 2);
        setColor(cr, c);
        cairo_fill_preserve(cr);
        setColor(cr, shade(c, -25));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    herbSprig(cr, cx + 60, cy - 34, 24, -10);
}

// ---- Fork and knife, lying upright beside the plate -------------------------------------------------------
void fork(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    groundShadow(cr, cx + 4, h - 30, 22, 6, 0.18);
    BodyStyle st;
    st.band = 5;
    // Handle, neck, then the head with four tines.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 13, 120, 26, h - 140.0, 13); }, pal::METAL, st);
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 26, 24);
            cairo_line_to(c, cx - 26, 70);
            cairo_curve_to(c, cx - 26, 96, cx - 8, 100, cx - 7, 124);
            cairo_line_to(c, cx + 7, 124);
            cairo_curve_to(c, cx + 8, 100, cx + 26, 96, cx + 26, 70);
            cairo_line_to(c, cx + 26, 24);
            cairo_close_path(c);
        },
        pal::METAL, st);
    for (int i = 0; i < 3; ++i) {
        const double x = cx - 13 + i * 13;
        cairo_new_path(cr);
        roundedRect(cr, x - 3, 14, 6, 52, 3);
        setColor(cr, shade(pal::METAL_DARK, -10));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    roundedRect(cr, cx - 6, 140, 5, h - 190.0, 2.5);
    setColor(cr, hex(0xFFFFFF, 0.7));
    cairo_fill(cr);
}
void knife(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    groundShadow(cr, cx + 4, h - 30, 22, 6, 0.18);
    BodyStyle st;
    st.band = 5;
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - 14, 130);
            cairo_line_to(c, cx - 14, 40);
            cairo_curve_to(c, cx - 14, 18, cx + 2, 8, cx + 16, 10);
            cairo_line_to(c, cx + 16, 130);
            cairo_close_path(c);
        },
        pal::METAL, st);
    // Serrations along the blade's right edge.
    for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + 16, 40 + i * 11, 2.2, 0, 2 * PI);
        setColor(cr, pal::METAL_DARK);
        cairo_fill(cr);
    }
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - 14, 126, 28, h - 146.0, 14); }, 0xC98546, st);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, 160 + i * 50, 4, 0, 2 * PI);
        setColor(cr, pal::METAL);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    roundedRect(cr, cx - 8, 36, 5, 80, 2.5);
    setColor(cr, hex(0xFFFFFF, 0.75));
    cairo_fill(cr);
}

// ---- The bite stamp: a round bite with tooth scallops, fully opaque so it erases cleanly
// --------------------
void biteStamp(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 12;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    const int teeth = 9;
    for (int i = 0; i < teeth; ++i) {
        const double t = i * 2 * PI / teeth;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + r * std::cos(t), cy + r * std::sin(t), 10.5, 0, 2 * PI);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, 0xFFFFFF);
    cairo_fill(cr);
}

// ---- Category icons of the decoration menu: a rounded tile in the category's colour, its example inside
// ----
constexpr unsigned TILE[5] = {pal::SKY, pal::SUNNY, pal::PINK, pal::MINT, pal::LILAC};
constexpr int TILE_SIDE = 112;

void categoryIcon(cairo_t* cr, int w, int category) {
    const double s = 6, side = w - 2 * s;
    PathFn tile = [=](cairo_t* c) { roundedRect(c, s, s, side, side - 4, 28); };
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    cairo_new_path(cr);
    tile(cr);
    setColor(cr, shade(TILE[category], -38));
    cairo_fill(cr);
    cairo_restore(cr);
    body(cr, tile, TILE[category], BodyStyle{.outline = 3.5, .gloss = true});
    PathFn inner = [=](cairo_t* c) { roundedRect(c, s + 9, s + 9, side - 18, side - 22, 20); };
    body(cr, inner, mix(hex(0xFFFFFF), hex(TILE[category]), 0.2),
         BodyStyle{.outline = 2.5, .highlight = 0, .gloss = false, .outlinePct = -12});
    const double box = side - 30;
    cairo_save(cr);
    cairo_translate(cr, s + 15, s + 13);
    switch (category) {
        case 0:  // a dish
            drawDeco(cr, 0, 1, box, box);
            break;
        case 1: {  // a squeeze of ketchup drawing a heart on a little cutlet
            CutletShape cut;
            cut.rx = box * 0.42, cut.ry = box * 0.3, cut.thick = 4, cut.seed = 3;
            cutlet(cr, box / 2, box * 0.58, cut, Coat::Fried, false);
            drawDeco(cr, 1, 6, box, box);
            break;
        }
        case 2:  // a cute sticker
            drawDeco(cr, 2, 0, box, box);
            break;
        case 3:  // two bottles side by side
            cairo_save(cr);
            cairo_translate(cr, -box * 0.2, 0);
            drawDeco(cr, 3, 0, box, box);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, box * 0.2, 0);
            drawDeco(cr, 3, 2, box, box);
            cairo_restore(cr);
            break;
        default:  // a food sticker
            drawDeco(cr, 4, 3, box, box);
            break;
    }
    cairo_restore(cr);
    sparkle(cr, w - 24, 24, 9, hex(0xFFFFFF));
}

}  // namespace

ART_FAMILY(Plate) {
    stageFrame("Bg", "eatMeat0000", 48, 234, 384, 300, eatMeat);
    centredFrame("Bg", "meatSourceB0000", 208, 502, 300, 90, meatSourceB);
    centredFrame("Bg", "meatSourceT0000", 200, 435, 230, 120, meatSourceT);
    stageFrame("Bg", "eatCMeat0000", 75, 261, 340, 250, eatCMeat);
    centredFrame("Bg", "cmeatSourceB0000", 251, 472, 350, 160, cmeatSourceB);
    centredFrame("Bg", "cmeatSourceT0000", 174, 442, 170, 96, cmeatSourceT);
    stageFrame("Bg", "eatFMeat0000", 46, 245, 388, 270, eatFMeat);
    centredFrame("Bg", "fmeatSourceT0000", 219, 447, 220, 110, fmeatSourceT);

    addFrame("Game3", "etcPork0000", 80, 260, fork);
    addFrame("Game3", "etcKnife0000", 80, 260, knife);
    addFrame("Game1", "eat0000", 96, 96, biteStamp);
    for (int c = 0; c < DECO_GROUPS; ++c)
        addFrame("GameIcon", "deco0_" + std::to_string(c) + "0000", TILE_SIDE, TILE_SIDE,
                 [c](cairo_t* cr, int w, int) { categoryIcon(cr, w, c); });
}

}  // namespace art
