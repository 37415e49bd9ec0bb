// The house style of every picture: palette, shade, rounded outlined bodies with top-left light and a
// lower-right shadow band, ground shadows, sparkles, wood, tiles and pango text. Families draw with these
// so the whole game looks alike.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tools/artgen/Art.h"

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB → colour.
Rgb hex(unsigned rgb, double alpha = 1.0);
// pct > 0 lightens towards white, pct < 0 darkens (keeping the hue, a little richer); ±15 is the
// highlight/shadow step of the style, −35 the outline.
Rgb shade(Rgb c, double pct);
Rgb shade(unsigned rgb, double pct);
Rgb mix(Rgb a, Rgb b, double t);
Rgb withAlpha(Rgb c, double a);
void setColor(cairo_t* cr, Rgb c);
inline void setColor(cairo_t* cr, unsigned rgb) {
    setColor(cr, hex(rgb));
}

// The palette of the look.
namespace pal {
constexpr unsigned WALL = 0xFFF4E0, TILE = 0xFCE3C0;
constexpr unsigned WOOD = 0xE2A566, GRAIN = 0xC98546;
constexpr unsigned MEAT = 0xF2A7A0, FAT = 0xFBE3DC;
constexpr unsigned CUTLET = 0xE59A3C, CUTLET_DARK = 0xC8741E;
constexpr unsigned SHELL = 0xFFFDF6, YOLK = 0xFFC93C;
constexpr unsigned GREEN = 0x7CC242, RED = 0xE8463A, ORANGE = 0xF39A2B, ONION = 0xFFF0B5;
constexpr unsigned POTATO_SKIN = 0xE9C27A, POTATO = 0xFBE7B0;
constexpr unsigned SAUCE = 0x7A3E1D, CURRY = 0xE8A33B;
constexpr unsigned METAL = 0xC9D3DC, METAL_DARK = 0x8C98A5;
constexpr unsigned CORAL = 0xFF7A59, SKY = 0x46B4E8, SUNNY = 0xFFD23F, MINT = 0x7BD389;
constexpr unsigned BROWN = 0x5A3A22;  // text on light, outlines of text on colour
constexpr unsigned WHITE = 0xFFFFFF, CREAM = 0xFFF8EC;
constexpr unsigned PINK = 0xFF9EC4, LILAC = 0xB79CF0;
}  // namespace pal

constexpr double OUTLINE = 3.5;  // outline width of every object, in pixels

// A path-building function (adds sub-paths to the current path; never fills or strokes).
using PathFn = std::function<void(cairo_t*)>;

// ---- Paths --------------------------------------------------------------------------------------------
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A circle as a new sub-path (not closed, as cairo_arc leaves it).
void circlePath(cairo_t* cr, double cx, double cy, double r);
// Star with `points` tips; the tips are rounded by the caller's round line join.
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points,
              double rotDeg = -90);
// Heart centred on (cx, cy), about `size` wide.
void heartPath(cairo_t* cr, double cx, double cy, double size);
// A round, slightly lumpy shape (vegetable pieces, crumbs, mounds): n lumps, deterministic from seed.
void blobPath(cairo_t* cr, double cx, double cy, double rx, double ry, double wobble, int n, unsigned seed);
// Smooth closed curve through points (Catmull-Rom → Bézier).
void smoothClosed(cairo_t* cr, const double* xy, int count);

// ---- The house body -----------------------------------------------------------------------------------
struct BodyStyle {
    double outline = OUTLINE;  // 0: no outline
    double band = 0;           // width of the shadow band; 0 picks one from the shape's size
    double shadow = 1.0;       // strength of the lower-right shadow band
    double highlight = 1.0;    // strength of the upper-left light band
    bool gloss = true;         // a soft white gloss spot at the upper left
    double outlinePct = -35;   // outline = shade(fill, outlinePct)
    bool hasOutlineColor = false;
    Rgb outlineColor;
};
// Fills the path, adds the shadow band (lower right) and the light band (upper left), then outlines it in
// a darker shade of its own fill.
void body(cairo_t* cr, const PathFn& path, Rgb fill, const BodyStyle& st = {});
inline void body(cairo_t* cr, const PathFn& path, unsigned fill, const BodyStyle& st = {}) {
    body(cr, path, hex(fill), st);
}
// Only the two shading bands inside `path` (for shapes filled with patterns or gradients first).
void shadeBands(cairo_t* cr, const PathFn& path, Rgb base, const BodyStyle& st = {});
// Outline of the path in shade(fill, pct).
void outlinePath(cairo_t* cr, const PathFn& path, Rgb fill, double width = OUTLINE, double pct = -35);

// Soft ground shadow under a standing object (about 20 % black, softened edge).
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.2);
// Four-pointed sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c);
// A five-pointed star body (outlined, shaded).
void starBody(cairo_t* cr, double cx, double cy, double r, unsigned fill);
// The wordless mark of an ad, `w` wide and centred on (cx, cy): a little sky-blue screen on its stand with a
// white play triangle, as a video ad shows.
void adScreen(cairo_t* cr, double cx, double cy, double w);

// ---- Surfaces -----------------------------------------------------------------------------------------
// Vertical/linear gradient as the current source.
void linearSource(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c0, Rgb c1);
void radialSource(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer);
// Wood planks with grain lines and knots filling the rectangle (call inside a clip if needed).
void woodGrain(cairo_t* cr, double x, double y, double w, double h, Rgb base, Rgb grain, unsigned seed,
               double plank = 0);
// Wall tiles: rounded squares of `size` with grout gaps.
void tiles(cairo_t* cr, double x, double y, double w, double h, double size, Rgb grout, Rgb tile);

// ---- Text ---------------------------------------------------------------------------------------------
// Text centred in the box, shrunk until it fits (outline included).
void drawText(cairo_t* cr, const TextStyle& style, double x, double y, double w, double h);
// Chunky title letters: thick brown outline, white rim, golden gradient fill with a light band.
struct TitleStyle {
    unsigned top = 0xFFD24A, bottom = 0xE07A1C;  // gradient of the letters
    unsigned rim = pal::WHITE, outline = pal::BROWN;
    double rimWidth = 12, outlineWidth = 22;
    std::string font = "NanumSquareRound Bold";
};
void drawTitleText(cairo_t* cr, const std::string& text, double size, double x, double y, double w, double h,
                   const TitleStyle& st = {});

// ---- Deterministic randomness -------------------------------------------------------------------------
struct Rand {
    std::uint32_t s;
    explicit Rand(std::uint32_t seed) : s(seed * 2654435761u + 12345u) {
        if (s == 0) s = 1;
    }
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double uniform() { return (next() & 0xFFFFFF) / double(0x1000000); }  // [0, 1)
    double range(double a, double b) { return a + (b - a) * uniform(); }  // [a, b)
};

constexpr double PI = 3.14159265358979323846;
inline double deg(double d) {
    return d * PI / 180.0;
}

}  // namespace art
