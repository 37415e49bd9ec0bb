// Plate decorations drawn in their own design boxes, shared by the on-plate pictures (deco atlas), their
// menu icons (icon atlas) and the drawing canvas's sticker sheet. Each function draws decoration `i` of its
// group filling the design box from (0, 0).
#pragma once
#include <cairo.h>

namespace art {

constexpr int DECO_GROUPS = 5;
constexpr int DECO_COUNT[DECO_GROUPS] = {8, 12, 24, 8, 16};
// Design box of each group: plates, sauce drawings, stickers, bottles, garnish stickers.
constexpr int DECO_W[DECO_GROUPS] = {420, 200, 90, 60, 80};
constexpr int DECO_H[DECO_GROUPS] = {300, 120, 90, 140, 80};

void drawPlateDeco(cairo_t* cr, int i);   // 420 × 300
void drawSauceDeco(cairo_t* cr, int i);   // 200 × 120
void drawSticker(cairo_t* cr, int i);     // 100 × 100 design box (cute stickers, 24)
void drawBottleDeco(cairo_t* cr, int i);  // 60 × 140
void drawGarnish(cairo_t* cr, int i);     // 100 × 100 design box (food stickers, 16)

// Decoration i of group g scaled to fit a w × h box (centred, aspect kept).
void drawDeco(cairo_t* cr, int g, int i, double w, double h);
// A sticker with its white die-cut border and a soft drop shadow: `art` is drawn in a 100 × 100 box.
void stickerWithBorder(cairo_t* cr, double w, double h, void (*art)(cairo_t*, int), int i);

}  // namespace art
