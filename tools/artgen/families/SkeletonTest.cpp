// Pictures of the test skeleton "testAni" (atlas "AniTexture0"): plain shapes that make every feature of
// the skeleton runtime visible at a glance (picture switch, child armature, easing).
#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {

ART_FAMILY(SkeletonTest) {
    const char* atlas = "AniTexture0";
    // 0000 mint, 0001 coral: the picture switch of "a1".
    addFrame(atlas, "testBox0000", 64, 64, [](cairo_t* cr, int w, int h) {
        body(
            cr, [=](cairo_t* c) { roundedRect(c, 4, 4, w - 8, h - 8, 14); }, pal::MINT);
    });
    addFrame(atlas, "testBox0001", 64, 64, [](cairo_t* cr, int w, int h) {
        body(
            cr, [=](cairo_t* c) { roundedRect(c, 4, 4, w - 8, h - 8, 14); }, pal::CORAL);
    });
    // An arm that turns around its left end.
    addFrame(atlas, "testArm0000", 72, 24, [](cairo_t* cr, int w, int h) {
        body(
            cr, [=](cairo_t* c) { roundedRect(c, 3, 3, w - 6, h - 6, 9); }, pal::SKY);
    });
    // The child armature's wheel: a spoked disc, so its own spin shows.
    addFrame(atlas, "testWheel0000", 48, 48, [](cairo_t* cr, int w, int h) {
        body(
            cr, [=](cairo_t* c) { ellipsePath(c, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 4); }, pal::SUNNY);
        cairo_set_line_width(cr, 3);
        setColor(cr, shade(pal::SUNNY, -35));
        cairo_move_to(cr, w / 2.0, 8);
        cairo_line_to(cr, w / 2.0, h - 8);
        cairo_move_to(cr, 8, h / 2.0);
        cairo_line_to(cr, w - 8, h / 2.0);
        cairo_stroke(cr);
    });
}

}  // namespace art
