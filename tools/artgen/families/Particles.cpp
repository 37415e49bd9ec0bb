// Particle pictures: the soft flour puff (also the sparkles' stand-in) and the golden bread crumb. Both
// are drawn in their own colours at full strength; the emitters tint and fade them per particle.
#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

// A soft white puff: opaque core, smooth falloff to nothing a pixel inside the edge, so a tinted,
// scaled particle never shows a rim or a square.
void puff(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 1;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.4);
    cairo_pattern_add_color_stop_rgba(p, 0.85, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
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
    addBitmap("ParticleImg0", 32, 32, puff);
    addBitmap("ParticleImg1", 16, 16, crumb);
}

}  // namespace art
