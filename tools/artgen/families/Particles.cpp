// Particle pictures: the pinch of dust (flour and curry powder; also the sparkles' stand-in) and the golden
// bread crumb. Both are drawn in their own colours at full strength; the emitters tint and fade them per
// particle.
#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

// A pinch of white dust: a faint haze with a few opaque grains of different sizes scattered through it,
// so a stream of tinted, scaled particles reads as falling powder (specks and a thin cloud), not as a
// smooth beam. The haze falls to nothing a pixel inside the edge, so no particle shows a rim or a square.
void dust(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 1;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.2);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Grains: (x, y) as fractions of the radius from the centre, radius as a fraction of the width.
    const double grains[][3] = {{0.0, 0.05, 0.11},  {-0.45, -0.35, 0.075}, {0.5, -0.3, 0.085},
                                {0.35, 0.5, 0.07},  {-0.4, 0.45, 0.08},    {0.05, -0.62, 0.06},
                                {-0.7, 0.02, 0.05}, {0.7, 0.12, 0.055}};
    for (const auto& g : grains) {
        const double gx = cx + g[0] * r, gy = cy + g[1] * r, gr = g[2] * w;
        cairo_pattern_t* grain = cairo_pattern_create_radial(gx, gy, 0, gx, gy, gr);
        cairo_pattern_add_color_stop_rgba(grain, 0.0, 1, 1, 1, 1.0);
        cairo_pattern_add_color_stop_rgba(grain, 0.6, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(grain, 1.0, 1, 1, 1, 0.0);
        cairo_set_source(cr, grain);
        cairo_arc(cr, gx, gy, gr, 0, 2 * PI);
        cairo_fill(cr);
        cairo_pattern_destroy(grain);
    }
    (void)h;
}

// A lumpy golden crumb with the house light: lighter top left, darker rim, a thin darker outline
// (the full outline width would swallow a 16-pixel picture).
void crumb(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    BodyStyle st;
    st.outline = 1.4;
    st.band = 2.5;
    st.gloss = false;
    body(
        cr, [=](cairo_t* c) { blobPath(c, cx, cy, w / 2.0 - 2.2, h / 2.0 - 2.8, 0.18, 7, 11); },
        mix(hex(pal::CUTLET), hex(pal::YOLK), 0.25), st);
    // Two toasted specks give it the grain of fried crumbs.
    setColor(cr, withAlpha(hex(pal::CUTLET_DARK), 0.8));
    cairo_arc(cr, cx + 2.2, cy + 1.2, 1.1, 0, 2 * PI);
    cairo_fill(cr);
    cairo_arc(cr, cx - 1.8, cy + 2.0, 0.8, 0, 2 * PI);
    cairo_fill(cr);
}

}  // namespace

ART_FAMILY(Particles) {
    addBitmap("ParticleImg0", 32, 32, dust);
    addBitmap("ParticleImg1", 16, 16, crumb);
}

}  // namespace art
