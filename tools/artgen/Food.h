// Food drawn in the house style and shared by several families: cutlets at each step of breading,
// vegetables, sauces, plates. Coordinates are in the caller's units; (cx, cy) is the food's centre.
#pragma once
#include <cairo.h>

#include "tools/artgen/Style.h"

namespace art {

enum class Coat { Raw, Floured, Egged, Crumbed, Fried };

struct CutletShape {
    double rx = 90, ry = 55;  // half size of the top face
    double thick = 7;         // visible side thickness
    double lumpiness = 1.0;   // 0: an even oval; 1: a natural cutlet outline
    unsigned seed = 1;
};

// A whole cutlet in the given coat, with a ground shadow when `shadow`.
void cutlet(cairo_t* cr, double cx, double cy, const CutletShape& shape, Coat coat, bool shadow = true);
// The cutlet shape of each recipe (0 the classic lumpy cutlet, 1 a thick oval, 2 a long one).
CutletShape cutletShape(int recipe);
// A recipe's whole cutlet in a coat, centred in a w x h picture (the shared cutlet frames), with a sparkle
// when fried.
void cutletPiece(cairo_t* cr, int w, int h, int recipe, Coat coat);
// A fried cutlet cut into strips, seen from above, for plates (slices show the white meat).
void slicedCutlet(cairo_t* cr, double cx, double cy, double w, double h, int slices, unsigned seed);

// A round plate (ellipse) with a rim; `rim` and `face` colours.
void plate(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned face, unsigned rim,
           bool shadow = true);

// Garnishes and vegetables.
void cabbagePile(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed);
void miniTomato(cairo_t* cr, double cx, double cy, double r, bool halved = false);
void cucumberSlice(cairo_t* cr, double cx, double cy, double r);
void cucumberCube(cairo_t* cr, double cx, double cy, double s, double rot);
void friesPile(cairo_t* cr, double cx, double cy, double w, double h, int count, unsigned seed);
void potatoStick(cairo_t* cr, double cx, double cy, double len, double thick, double rotDeg, double golden);
void herbSprig(cairo_t* cr, double cx, double cy, double size, double rotDeg);
void lettuceLeaf(cairo_t* cr, double cx, double cy, double size, double rotDeg);
void carrotPiece(cairo_t* cr, double cx, double cy, double s, double rotDeg);
void onionPiece(cairo_t* cr, double cx, double cy, double s, double rotDeg);
void potatoChunk(cairo_t* cr, double cx, double cy, double s, double rotDeg, unsigned seed);
void mushroom(cairo_t* cr, double cx, double cy, double s, double rotDeg);
void butterPat(cairo_t* cr, double cx, double cy, double s);
void rouxBlock(cairo_t* cr, double cx, double cy, double s, double rotDeg);
void eggWhiteCube(cairo_t* cr, double cx, double cy, double s, double rotDeg, bool yolk);
void crackedEgg(cairo_t* cr, double cx, double cy, double r);  // egg on its side, yolk showing
void wholeEgg(cairo_t* cr, double cx, double cy, double r, double rotDeg);

// Mounds and pools.
void powderMound(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb colour, unsigned seed);
void crumbMound(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed);
void saucePool(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb colour, unsigned seed);
// Crumb texture inside the current clip over the box.
void crumbTexture(cairo_t* cr, double x, double y, double w, double h, Rgb base, double density,
                  unsigned seed);
// A see-through bubble on a liquid: pale fill, white rim and a glint; alpha 0..1 fades it as it pops.
void liquidBubble(cairo_t* cr, double x, double y, double r, double alpha);
// Rising steam curls.
void steam(cairo_t* cr, double cx, double cy, double h, double alpha);

}  // namespace art
