// The cook drawn whole (for the guide portrait and the title): round head, tall white hat, big eyes,
// rosy cheeks, wide smile, white jacket with a coloured neckerchief.
#pragma once
#include <cairo.h>

#include "tools/artgen/Style.h"

namespace art {

struct CookLook {
    unsigned scarf = pal::CORAL;  // neckerchief colour (the costume of a recipe)
    bool waving = false;          // a hand raised beside the face
};

// Draws the cook's head and shoulders; (cx, top) is the top of the hat, `scale` 1 is a 170 × 240 portrait.
void drawCook(cairo_t* cr, double cx, double top, double scale, const CookLook& look = {});

}  // namespace art
