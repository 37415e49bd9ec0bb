// Kitchen scenery and utensils shared by the backdrop, the title and the props: the tiled wall with its
// window, shelves and jars, hanging utensils, the pot and the knife.
#pragma once
#include <cairo.h>

#include "tools/artgen/Style.h"

namespace art {

enum class WallLayout { Kitchen, Title };
// The whole kitchen wall into w × h: cream wall, window with sky and curtains, shelves, tiles.
void drawWall(cairo_t* cr, int w, int h, WallLayout layout);

// Window with sky, sun, clouds and hills, and a curtain on each side; (x, y, w, h) is the frame.
void window(cairo_t* cr, double x, double y, double w, double h);
// A wooden shelf board of width w whose top is at y, with brackets.
void shelf(cairo_t* cr, double x, double y, double w);
// Glass jar standing with its bottom centre at (cx, bottom).
void jar(cairo_t* cr, double cx, double bottom, double w, double h, unsigned lid, unsigned content);
void ladle(cairo_t* cr, double cx, double top, double len);
void spatula(cairo_t* cr, double cx, double top, double len);
void whisk(cairo_t* cr, double cx, double top, double len);
void potPicture(cairo_t* cr, double x, double y, double w, double h);
void knifePicture(cairo_t* cr, double x, double y, double w, double h);

}  // namespace art
