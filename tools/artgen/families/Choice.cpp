// The three recipe cards of the choice screen (background atlas) and their name pictures. Each card leaves
// a light name plate where its name picture is placed: card 0 at (225, 25), card 1 at (25, 25),
// card 2 at (235, 25), each 190 × 56.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Style.h"
#include "tools/artgen/Texts.h"

namespace art {
namespace {

// Paints the three recipe cards and registers each one together with its name text. The loop at
// the end hands a recipe index from 0 to 2 to card(), which lays down shadow, coloured shell,
// striped cream face, name plate and badge row, then calls the plate function for that recipe. The
// same index selects the name position, the card colour, the badge kinds and the frame and text
// keys, so these have to stay in step. Later drawing covers earlier drawing, so the order of calls
// is also the layering.
constexpr int CARD_W = 440, CARD_H = 170;
// Left edge of the name picture in card pixels. With its 190 px width it ends at 415, 215 and 425,
// inside the 440 px card.
constexpr double NAME_X[3] = {225, 25, 235};
constexpr unsigned CARD_COLOUR[3] = {pal::MINT, pal::CURRY, pal::SKY};

// Everything is placed relative to (cx, cy), so the dish moves as one. The cutlet comes after
// cabbage, tomatoes and fries so that it lies in front where they overlap.
void saladPlate(cairo_t* cr, double cx, double cy) {
    plate(cr, cx, cy, 112, 70, 0xFFFFFF, 0xF4F7FA);
    cabbagePile(cr, cx - 50, cy - 14, 46, 26, 21);
    miniTomato(cr, cx - 70, cy + 20, 13, true);
    miniTomato(cr, cx - 40, cy + 26, 12);
    friesPile(cr, cx - 10, cy + 30, 70, 40, 5, 8);
    slicedCutlet(cr, cx + 36, cy - 4, 120, 70, 5, 4);
    herbSprig(cr, cx + 78, cy - 40, 22, 20);
}

void curryPlate(cairo_t* cr, double cx, double cy) {
    plate(cr, cx, cy, 112, 70, 0xFFFFFF, 0xF4F7FA);
    // Rice mound at the back, curry pool at the front.
    body(
        cr, [=](cairo_t* c) { blobPath(c, cx - 44, cy - 14, 50, 34, 0.08, 9, 5); }, 0xFFFDF6,
        BodyStyle{.gloss = false, .outlinePct = -15});
    // Drawn after the rice, so the sauce laps over the rice's edge.
    saucePool(cr, cx + 10, cy + 10, 88, 46, hex(pal::CURRY), 14);
    potatoChunk(cr, cx + 66, cy + 22, 20, 10, 2);
    carrotPiece(cr, cx + 50, cy + 36, 18, 10);
    carrotPiece(cr, cx - 44, cy + 32, 16, -20);
    potatoChunk(cr, cx - 24, cy + 40, 18, 30, 7);
    slicedCutlet(cr, cx + 14, cy - 4, 112, 62, 5, 6);
    // A glossy curry ribbon over the cutlet.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 36, cy + 8);
    cairo_curve_to(cr, cx - 10, cy - 8, cx + 20, cy + 16, cx + 62, cy + 2);
    setColor(cr, pal::CURRY);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept so the same curve can be stroked twice: 9 px of curry, then a 3 px light
    // line along its middle.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFFD27A, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void tartarPlate(cairo_t* cr, double cx, double cy) {
    plate(cr, cx, cy, 112, 70, 0xFFFFFF, 0xF4F7FA);
    lettuceLeaf(cr, cx - 62, cy - 10, 70, -20);
    miniTomato(cr, cx - 76, cy + 22, 12, true);
    slicedCutlet(cr, cx + 18, cy - 2, 130, 70, 5, 9);
    // A creamy dollop of sauce with onion, egg and cucumber bits.
    PathFn dollop = [=](cairo_t* c) { blobPath(c, cx + 16, cy - 8, 42, 20, 0.14, 9, 33); };
    body(cr, dollop, 0xFFF8E4, BodyStyle{.outlinePct = -18});
    // The constant seed is independent of recipe and time. Each pass draws x and then y from it,
    // so an extra draw would shift the bits that follow.
    Rand rnd(31);
    for (int i = 0; i < 16; ++i) {
        // Offsets up to 32 by 12 are smaller than the dollop's 42 by 20 radii, which keeps the
        // bits near the middle of the sauce.
        double x = cx + 16 + rnd.range(-32, 32), y = cy - 8 + rnd.range(-12, 12);
        // Colours go round in threes: of the 16 bits, 6 are green, 5 yolk and 5 white.
        unsigned c = i % 3 == 0 ? 0x7CC242 : (i % 3 == 1 ? pal::YOLK : 0xFFFFFF);
        cairo_new_path(cr);
        roundedRect(cr, x - 2.5, y - 2.5, 5, 5, 1.5);
        setColor(cr, c);
        cairo_fill(cr);
    }
    herbSprig(cr, cx + 60, cy - 30, 20, -10);
}

// A little round badge with an ingredient, for the row under the name.
void badge(cairo_t* cr, double cx, double cy, Rgb rim, int kind) {
    body(
        cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, 19, 0, 2 * PI); }, 0xFFFFFF,
        BodyStyle{.outline = 3, .gloss = false, .hasOutlineColor = true, .outlineColor = shade(rim, -10)});
    // A kind outside 0 to 7 gets the herb sprig, so the badge is not left empty.
    switch (kind) {
        case 0:
            cabbagePile(cr, cx, cy + 1, 12, 9, 3);
            break;
        case 1:
            miniTomato(cr, cx, cy + 2, 10);
            break;
        case 2:
            potatoStick(cr, cx, cy, 24, 7, -30, 0.8);
            break;
        case 3:
            carrotPiece(cr, cx, cy + 2, 22, 0);
            break;
        case 4:
            potatoChunk(cr, cx, cy, 20, 0, 4);
            break;
        case 5:
            onionPiece(cr, cx, cy, 22, 0);
            break;
        case 6:
            wholeEgg(cr, cx, cy + 1, 10, 10);
            break;
        case 7:
            cucumberSlice(cr, cx, cy, 12);
            break;
        default:
            herbSprig(cr, cx, cy, 24, 0);
            break;
    }
}

// `recipe` indexes the tables unchecked and must be 0, 1 or 2.
void card(cairo_t* cr, int w, int h, int recipe) {
    Rgb col = hex(CARD_COLOUR[recipe]);
    // On a 170 px high card the shell runs from y 5 to 161. The shadow is the same path moved down
    // 5, to 166, so it still fits the frame.
    PathFn shape = [=](cairo_t* c) { roundedRect(c, 6, 5, w - 12.0, h - 14.0, 30); };
    cairo_save(cr);
    cairo_translate(cr, 0, 5);
    cairo_new_path(cr);
    shape(cr);
    setColor(cr, hex(0x000000, 0.18));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    shape(cr);
    setColor(cr, col);
    cairo_fill(cr);
    // Inner cream face with soft diagonal stripes.
    PathFn inner = [=](cairo_t* c) { roundedRect(c, 15, 13, w - 30.0, h - 30.0, 22); };
    // This save is paired with the restore after the stripes, which is what lifts the clip.
    // Without it the outlines below would be cut off at the inner face.
    cairo_save(cr);
    cairo_new_path(cr);
    inner(cr);
    cairo_clip(cr);
    setColor(cr, pal::CREAM);
    cairo_paint(cr);
    // Each stripe rises from (x, h) to (x + h, 0), so the first must start h left of the card: at
    // x -170 it just touches the top left corner. Starting at 0 would leave that corner bare.
    for (int x = -h; x < w; x += 28) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
        setColor(cr, withAlpha(mix(hex(pal::CREAM), col, 0.18), 1));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    outlinePath(cr, inner, col, 3, -18);
    shadeBands(cr, shape, col, BodyStyle{.band = 10, .gloss = false});
    outlinePath(cr, shape, col);
    // Name plate (the name picture lies on it) and the ingredient row beneath.
    double nx = NAME_X[recipe], ny = 25;
    // 198 by 60 leaves a margin of 4 px at the sides and 2 px above and below the 190 by 56 name
    // picture.
    body(
        cr, [=](cairo_t* c) { roundedRect(c, nx - 4, ny - 2, 198, 60, 28); }, 0xFFFFFF,
        BodyStyle{.outline = 3.5, .gloss = false, .hasOutlineColor = true, .outlineColor = shade(col, -18)});
    // Rows are recipes, columns run left to right, and the values are the cases of badge(). Row 1,
    // for example, gives carrot, potato, onion.
    const int kinds[3][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 5}};
    // Centres at nx + 50, 96 and 142 put the row under the middle of the name. A step of 46 leaves
    // 8 px between the 38 px circles, before their outlines.
    for (int i = 0; i < 3; ++i) badge(cr, nx + 50 + i * 46, ny + 90, col, kinds[recipe][i]);
    // The dish goes on the side the name leaves free. Card 1 has its name at the left, so its dish
    // is centred at 440 - 122 = 318; the others use 122. A change to NAME_X may need a change
    // here.
    double plateX = recipe == 1 ? w - 122.0 : 122.0;
    if (recipe == 0) saladPlate(cr, plateX, 82);
    if (recipe == 1) curryPlate(cr, plateX, 82);
    if (recipe == 2) tartarPlate(cr, plateX, 82);
    // Steam and sparkles: it is hot and tasty.
    steam(cr, plateX + 20, 36, 30, 0.8);
    sparkle(cr, plateX - 96, 22, 9, hex(pal::SUNNY));
    sparkle(cr, plateX + 100, 140, 7, hex(pal::SUNNY));
}

TextStyle nameText(const char* s) {
    TextStyle t;
    t.text = s;
    t.size = 30;
    t.fill = pal::BROWN;
    return t;
}

}  // namespace

ART_FAMILY(Choice) {
    for (int r = 0; r < 3; ++r) {
        // The digit is the card and the last four digits are the frame, so card 1 becomes
        // "mPic10000" with the text key "mTxt1".
        std::string k = std::to_string(r);
        // r is captured by value, so each frame keeps its own recipe whenever it is drawn.
        addFrame("Bg", "mPic" + k + "0000", CARD_W, CARD_H,
                 [r](cairo_t* cr, int w, int h) { card(cr, w, h, r); });
        const TextPair& t = text("mTxt" + k);
        // The 190 by 56 size has to match the name plate that card() paints.
        addText("Bg", "mTxt" + k, 190, 56, nameText(t.ko), nameText(t.en));
    }
}

}  // namespace art
