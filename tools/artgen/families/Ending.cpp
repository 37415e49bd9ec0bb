// The ending screen (commons atlas): the cook's speech bubble, the eat prompt, the five main buttons (one
// picture per language), the five tool buttons (up and pressed) and the palette's thumbnails; and the
// drawing canvas's sheet: 20 soft-edged pen shapes "penObj" and 20 stickers "stickerObj" (stage units).
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/Art.h"
#include "tools/artgen/Decorations.h"
#include "tools/artgen/Style.h"
#include "tools/artgen/Texts.h"

namespace art {
namespace {

// The palette's colours, in the order of the palette (kept in step with the game's colour list).
constexpr unsigned COLORS[20] = {0xFF0000, 0xF5A112, 0xD56A00, 0x7D3302, 0xFFEFCC, 0xFFE54C, 0xB0D717,
                                 0x45A945, 0x6DDEBC, 0x72D2FC, 0x458CF5, 0x3151CE, 0xFFAACC, 0xFF4DA6,
                                 0xC26BE9, 0x8F2292, 0xFFFFFF, 0xD5D5D5, 0x746058, 0x000000};

// ---- Pen shapes ----------------------------------------------------------------------------------------

struct PenShape {
    // Doubles as the pixel-free side of the registered "penObj" frame and as the basis of the
    // thumbnail's size, so changing it alters both pictures.
    int size;  // frame side in stage units (the shape plus a soft margin)
    // Selects the case in penShape(); a value without a case of its own, such as 12, ends in the
    // default branch.
    int kind;  // what shape() draws
};
// Round nibs (the first, a medium one, is the pen every ending starts with), airbrushes, shaped nibs.
constexpr PenShape PENS[20] = {{18, 0}, {8, 0},   {12, 0},  {26, 0}, {36, 0}, {28, 1}, {48, 1},
                               {18, 2}, {30, 3},  {30, 4},  {32, 5}, {28, 6}, {28, 7}, {40, 8},
                               {26, 9}, {28, 10}, {30, 11}, {18, 3}, {18, 4}, {28, 12}};

// The shape's path in a box of side s centred at (c, c), drawn opaque; airbrushes set their own source.
void penShape(cairo_t* cr, int kind, double c, double s) {
    // The box side s is the caller's choice: penObj() passes its frame width less 4, penImg() an
    // enlarged and clamped size. Apart from the airbrush, the shapes are painted with whatever
    // source the caller has set, which is how one routine serves both the grey pen and the brown
    // thumbnail.
    const double r = s / 2;
    cairo_new_path(cr);
    switch (kind) {
        case 0:  // round nib
            cairo_arc(cr, c, c, r, 0, 2 * PI);
            cairo_fill(cr);
            break;
        case 1: {  // airbrush: dense centre fading out
            // The gradient's own dark grey replaces the caller's source, because the falling alpha
            // has to be part of the source. Opacity goes from 0.9 at the centre through 0.45
            // halfway to 0 at the rim, so the circle has no visible edge.
            cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, r);
            cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.2, 0.2, 0.9);
            cairo_pattern_add_color_stop_rgba(p, 0.5, 0.2, 0.2, 0.2, 0.45);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.2, 0.2, 0);
            cairo_set_source(cr, p);
            cairo_arc(cr, c, c, r, 0, 2 * PI);
            cairo_fill(cr);
            // cairo_set_source holds its own reference to the pattern, so this releases just the
            // one obtained at creation.
            cairo_pattern_destroy(p);
            break;
        }
        case 2:  // rounded square
            roundedRect(cr, c - r, c - r, s, s, s * 0.22);
            cairo_fill(cr);
            break;
        case 3:  // star
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // The path is stroked as well as filled to round the points, which adds half the line
            // width outside it. For the 30-unit pen, s is 26 and r is 13, so the stroke adds 1.04
            // and the centre is shifted by 0.78: at most 14.82 from the middle, still inside the
            // half frame of 15.
            starPath(cr, c, c + r * 0.06, r, r * 0.48, 5);
            cairo_set_line_width(cr, s * 0.08);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            break;
        case 4:  // heart
            heartPath(cr, c, c + r * 0.05, s * 0.98);
            cairo_fill(cr);
            break;
        case 5:  // flower of six petals
            for (int k = 0; k < 6; ++k) {
                double a = deg(k * 60);
                // Without a new sub-path, cairo_arc would draw a line from the previous petal's
                // end to this one's start.
                cairo_new_sub_path(cr);
                cairo_arc(cr, c + std::cos(a) * r * 0.52, c + std::sin(a) * r * 0.52, r * 0.42, 0, 2 * PI);
            }
            cairo_new_sub_path(cr);
            cairo_arc(cr, c, c, r * 0.45, 0, 2 * PI);
            // The petals overlap each other and the centre disc. The winding rule fills these
            // overlaps, where the even-odd rule would punch holes in them.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
            break;
        case 6:  // calligraphy nib, tilted
            cairo_save(cr);
            cairo_translate(cr, c, c);
            cairo_rotate(cr, deg(-45));
            ellipsePath(cr, 0, 0, r, r * 0.28);
            // The points were transformed as the path was built, so the ellipse stays tilted after
            // the restore; only the later drawing goes back to unrotated coordinates.
            cairo_restore(cr);
            cairo_fill(cr);
            break;
        case 7:  // flat marker
            roundedRect(cr, c - r, c - r * 0.28, s, s * 0.56, s * 0.2);
            cairo_fill(cr);
            break;
        case 8: {  // spray of dots
            // The fixed seed gives the same 34 dots on each run, and the same pattern in the pen
            // and its thumbnail. Changing the order of the rnd calls changes the pattern.
            Rand rnd(77);
            for (int k = 0; k < 34; ++k) {
                // The square root spreads the dots evenly over the disc's area; a plain uniform
                // radius would crowd them at the centre. Distances scale with r, but the dot radii
                // of 0.9 to 2.0 do not, so a larger box spaces the dots out without enlarging
                // them.
                double a = rnd.range(0, 2 * PI), d = std::sqrt(rnd.uniform()) * r * 0.85;
                cairo_new_sub_path(cr);
                cairo_arc(cr, c + std::cos(a) * d, c + std::sin(a) * d, rnd.range(0.9, 2.0), 0, 2 * PI);
            }
            cairo_fill(cr);
            break;
        }
        case 9:  // diamond
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_move_to(cr, c, c - r);
            // The diamond is narrower than it is tall, 0.72 r to each side against r up and down.
            // The stroke then rounds the corners and adds 0.05 s all round.
            cairo_line_to(cr, c + r * 0.72, c);
            cairo_line_to(cr, c, c + r);
            cairo_line_to(cr, c - r * 0.72, c);
            cairo_close_path(cr);
            cairo_set_line_width(cr, s * 0.1);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            break;
        case 10:  // ring
            cairo_arc(cr, c, c, r, 0, 2 * PI);
            cairo_new_sub_path(cr);
            // The inner circle runs the opposite way to the outer one, so their windings cancel
            // and the middle stays empty. With cairo_arc here the ring would fill to a solid disc.
            cairo_arc_negative(cr, c, c, r * 0.55, 2 * PI, 0);
            cairo_fill(cr);
            break;
        case 11:  // cloud puff
            // Each entry is a circle's x offset, y offset and radius in units of r. The furthest
            // reach is on the right, 0.45 + 0.44 = 0.89 r, so the puff stays inside its box.
            for (auto [dx, dy, rr] : std::vector<std::array<double, 3>>{
                     {-0.45, 0.15, 0.42}, {0.0, -0.2, 0.52}, {0.45, 0.12, 0.44}, {0.0, 0.25, 0.45}}) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, c + dx * r, c + dy * r, rr * r, 0, 2 * PI);
            }
            cairo_fill(cr);
            break;
        default:  // crescent moon
            // The outer arc runs clockwise on screen from -60 to 200 degrees, then a smaller,
            // shifted circle is followed back the other way; the area between them is the
            // crescent.
            cairo_arc(cr, c, c, r, deg(-60), deg(200));
            cairo_arc_negative(cr, c + r * 0.42, c - r * 0.22, r * 0.78, deg(200), deg(-60));
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
    }
}

// Softens the surface's edges: a small box blur of the (premultiplied) pixels, two passes.
void soften(cairo_t* cr, int radius) {
    // Pixels are read and written directly, so pending drawing must be flushed first and the
    // surface marked dirty at the end. This needs an image surface with four bytes per pixel, and
    // it blurs the whole target, not just the last shape drawn.
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    double scale = 1;  // the radius is in picture units: pixels times the surface's device scale
    cairo_surface_get_device_scale(s, &scale, nullptr);
    // The product is cut down to a whole number of pixels: radius 1 at scale 2 gives 2, at scale
    // 1.5 it stays 1. Radius 0 makes a window of one pixel, which leaves the image unchanged.
    radius = static_cast<int>(radius * scale);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    // Results go to a separate buffer, since writing them in place would feed already blurred
    // neighbours into the next sums.
    std::vector<int> tmp(static_cast<size_t>(w) * h * 4);
    for (int pass = 0; pass < 2; ++pass)
        for (int axis = 0; axis < 2; ++axis) {
            // Axis 0 averages along rows and axis 1 along columns, which together make a square
            // box blur at the cost of two line blurs. Doing it twice gives a smoother falloff and
            // spreads an edge by up to 2 × radius pixels in each direction.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int ch = 0; ch < 4; ++ch) {
                        int sum = 0, n = 0;
                        for (int k = -radius; k <= radius; ++k) {
                            int xx = axis == 0 ? x + k : x, yy = axis == 0 ? y : y + k;
                            if (xx < 0 || yy < 0 || xx >= w || yy >= h) {
                                // Samples outside the image count as transparent, so n is the full
                                // window width even at the border. With radius 1, a border pixel
                                // of 255 beside another 255 becomes (510 + 1) / 3 = 170.
                                ++n;
                                continue;
                            }
                            sum += data[yy * stride + xx * 4 + ch];
                            ++n;
                        }
                        // Adding n / 2 rounds to nearest. An average of bytes stays within 0 to
                        // 255, so the cast back is lossless, and averaging all four channels alike
                        // keeps colour no greater than alpha, as premultiplied pixels require.
                        tmp[(static_cast<size_t>(y) * w + x) * 4 + ch] = (sum + n / 2) / n;
                    }
            // Copied back after each axis, because the next one has to work on this one's result.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int ch = 0; ch < 4; ++ch)
                        data[y * stride + x * 4 + ch] =
                            static_cast<unsigned char>(tmp[(static_cast<size_t>(y) * w + x) * 4 + ch]);
        }
    cairo_surface_mark_dirty(s);
}

// A pen shape of the canvas: dark grey (the game tints it) with soft edges.
void penObj(cairo_t* cr, int w, int, int i) {
    // The frame is registered with w equal to p.size, and w - 4 leaves two units free on each side
    // for the blur: radius 1 over two passes spreads an edge by those same two units. The 18-unit
    // pen is thus a nib 14 wide.
    const PenShape& p = PENS[i];
    cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 1);
    penShape(cr, p.kind, w / 2.0, w - 4.0);
    // The 8- and 12-unit nibs skip the blur, which would wash out shapes only 4 and 8 units wide.
    soften(cr, p.size >= 18 ? 1 : 0);
}

// ---- Palette thumbnails (108 × 108, centre (54, 54)) ----------------------------------------------------

void badge(cairo_t* cr, unsigned rim) {
    // The centre is fixed, so this fits just the 108 × 108 thumbnails. The darker disc is drawn
    // first, three units lower, and shows as a thin edge beneath the rim; the cream disc on top
    // has a radius of 38, and the contents must fit in it.
    const double c = 54, r = 46;
    cairo_new_path(cr);
    cairo_arc(cr, c, c + 3, r, 0, 2 * PI);
    setColor(cr, shade(rim, -35));
    cairo_fill(cr);
    body(
        cr, [=](cairo_t* x) { cairo_arc(x, c, c, r, 0, 2 * PI); }, rim);
    body(
        cr, [=](cairo_t* x) { cairo_arc(x, c, c, r - 8, 0, 2 * PI); }, pal::CREAM,
        BodyStyle{.outline = 2.5, .highlight = 0, .gloss = false, .outlinePct = -12});
}

void penImg(cairo_t* cr, int, int, int i) {
    // Uses the same PENS entry as penObj() for this index, so the thumbnail matches the pen, but
    // without softening. The size is clamped: 8 becomes 12 and is raised to 16, 18 becomes 27, and
    // 48 becomes 72 and is cut to 62, inside the cream disc's 76.
    badge(cr, pal::SKY);
    const PenShape& p = PENS[i];
    // Small nibs are shown a little larger than life so a child can see them; big ones fit the badge.
    const double side = std::clamp(p.size * 1.5, 16.0, 62.0);
    // The airbrush kinds replace this brown with their own grey gradient.
    cairo_set_source_rgba(cr, hex(pal::BROWN).r, hex(pal::BROWN).g, hex(pal::BROWN).b, 1);
    penShape(cr, p.kind, 54, side);
}

void colorImg(cairo_t* cr, int, int, int i) {
    badge(cr, 0xFFFFFF);
    // A glossy paint drop of the colour.
    const unsigned col = COLORS[i];
    // White and the palest cream would hardly stand out from the badge's cream disc, so these two
    // get an explicit tan outline. The colour is stored for each drop, but the flag is set for
    // these two alone.
    BodyStyle st;
    st.hasOutlineColor = col == 0xFFFFFF || col == 0xFFEFCC;
    st.outlineColor = hex(0xB8A890);
    body(
        cr,
        [](cairo_t* x) {
            // The drop is symmetrical about x = 54, with its tip at y 18 and its base at y 88,
            // which keeps it inside the disc's span of 16 to 92.
            cairo_move_to(x, 54, 18);
            cairo_curve_to(x, 66, 36, 80, 48, 80, 62);
            cairo_curve_to(x, 80, 78, 68, 88, 54, 88);
            cairo_curve_to(x, 40, 88, 28, 78, 28, 62);
            cairo_curve_to(x, 28, 48, 42, 36, 54, 18);
            cairo_close_path(x);
        },
        col, st);
}

void stickerImg(cairo_t* cr, int, int, int i) {
    badge(cr, pal::PINK);
    cairo_save(cr);
    // Centres the 68-unit box on (54, 54). The routine is the one that draws the 80-unit
    // "stickerObj" with the same index, so the thumbnail and the canvas sticker show the same
    // picture.
    cairo_translate(cr, 54 - 34, 54 - 34);
    stickerWithBorder(cr, 68, 68, drawSticker, i);
    cairo_restore(cr);
}

// ---- Speech bubble and eat prompt -----------------------------------------------------------------------

void talkBox(cairo_t* cr, int w, int h, const TextStyle& t) {
    // Kept as a function because the outline is built twice, for the shadow and for the body.
    // cairo_arc joins each arc to the current point with a line, which supplies the straight
    // sides, so the corners and tail must stay in clockwise order. At h = 112 the box spans y 4 to
    // 92 and the tail ends at 109.
    PathFn bubble = [=](cairo_t* c) {
        const double bh = h - 24.0, r = 30;
        cairo_new_sub_path(c);
        cairo_arc(c, 6 + r, 4 + r, r, PI, 1.5 * PI);
        cairo_arc(c, w - 6 - r, 4 + r, r, 1.5 * PI, 2 * PI);
        cairo_arc(c, w - 6 - r, 4 + bh - r, r, 0, 0.5 * PI);
        // The tail at the bottom centre points down to the cook.
        cairo_line_to(c, w / 2.0 + 18, 4 + bh);
        cairo_line_to(c, w / 2.0 + 4, h - 3.0);
        cairo_line_to(c, w / 2.0 - 14, 4 + bh);
        cairo_arc(c, 6 + r, 4 + bh - r, r, 0.5 * PI, PI);
        cairo_close_path(c);
    };
    // The shift applies to the shadow alone and is undone before the body is drawn over it.
    cairo_save(cr);
    cairo_translate(cr, 2, 4);
    cairo_new_path(cr);
    bubble(cr);
    setColor(cr, withAlpha(hex(0x000000), 0.12));
    cairo_fill(cr);
    cairo_restore(cr);
    body(cr, bubble, pal::WHITE,
         BodyStyle{.outline = 4, .hasOutlineColor = true, .outlineColor = hex(0xC98546)});
    sparkle(cr, 28, 22, 8, hex(pal::SUNNY));
    sparkle(cr, w - 26, h - 44, 6, hex(pal::CORAL));
    // The words get the area above the tail: at h = 112 it ends at y 82, ten units above the
    // bubble's lower edge.
    drawText(cr, t, 30, 10, w - 60.0, h - 40.0);
}

void eatTxt(cairo_t* cr, int w, int h, const TextStyle& t) {
    // A radius of half the height makes the ends semicircles. The darker copy below has the same
    // size but sits six units lower, so a strip of it shows under the pill; at h = 76 it ends at y
    // 72, inside the frame.
    PathFn pill = [=](cairo_t* c) { roundedRect(c, 4, 4, w - 8.0, h - 14.0, (h - 14.0) / 2); };
    cairo_new_path(cr);
    roundedRect(cr, 4, 10, w - 8.0, h - 14.0, (h - 14.0) / 2);
    setColor(cr, shade(pal::CORAL, -35));
    cairo_fill(cr);
    body(cr, pill, pal::CORAL);
    drawText(cr, t, 24, 6, w - 48.0, h - 20.0);
}

// ---- Buttons --------------------------------------------------------------------------------------------

void roundBox(cairo_t* cr, double x, double y, double w, double h, unsigned colour, bool pressed) {
    // The dark base stays put and only the face moves, so pressing leaves the button's footprint
    // unchanged. For an 80-high tool button the base spans y 7 to 78; the face spans 2 to 73 when
    // up and 5 to 76 when pressed, so the visible edge shrinks from five units to two.
    const double r = std::min(w, h) * 0.28, dy = pressed ? 3 : 0;
    cairo_new_path(cr);
    roundedRect(cr, x, y + 5, w, h - 5, r);
    setColor(cr, shade(colour, -38));
    cairo_fill(cr);
    Rgb face = pressed ? shade(colour, -14) : hex(colour);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x, y + dy, w, h - 5, r); }, face);
}

// Strokes the path the caller has built and clears it. The line settings remain in the context, so
// callers rely on their own save and restore to contain them.
void whiteStroke(cairo_t* cr, double width) {
    setColor(cr, pal::WHITE);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Icons in a box of side s centred at (cx, cy), white on the button's colour.
void icon(cairo_t* cr, const std::string& which, double cx, double cy, double s) {
    // The branches move, rotate and change line settings, all undone by the restore at the end.
    // The name must match a branch exactly; an unknown one draws nothing and leaves the button
    // blank.
    cairo_save(cr);
    cairo_new_path(cr);
    if (which == "replay") {
        // The arc covers 290 degrees, leaving a gap at the upper left. It is stroked before the
        // arrowhead is started, as the two would otherwise share one path.
        cairo_arc(cr, cx, cy, s * 0.3, deg(-60), deg(230));
        whiteStroke(cr, s * 0.12);
        // (ex, ey) is the arc's start at the upper right. The triangle's apex lies up and to the
        // left of it, so the arrow points anticlockwise into the gap.
        double a = deg(-60), ex = cx + std::cos(a) * s * 0.3, ey = cy + std::sin(a) * s * 0.3;
        cairo_move_to(cr, ex + s * 0.14, ey - s * 0.02);
        cairo_line_to(cr, ex - s * 0.04, ey + s * 0.16);
        cairo_line_to(cr, ex - s * 0.12, ey - s * 0.12);
        cairo_close_path(cr);
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
    } else if (which == "deco" || which == "pen") {
        // A crayon lying diagonally, its tip at the lower left.
        cairo_translate(cr, cx, cy);
        // One drawing serves both "deco" and "pen", differing in the colours of tip and band, so a
        // change of shape shows on a main button and a tool button. In the rotated axes the crayon
        // runs from the tip at -0.4 s to the blunt end at 0.34 s.
        cairo_rotate(cr, deg(-45));
        roundedRect(cr, -s * 0.18, -s * 0.1, s * 0.52, s * 0.2, s * 0.05);
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
        cairo_move_to(cr, -s * 0.18, -s * 0.1);
        cairo_line_to(cr, -s * 0.4, 0);
        cairo_line_to(cr, -s * 0.18, s * 0.1);
        cairo_close_path(cr);
        setColor(cr, which == "deco" ? pal::CORAL : pal::RED);
        // The path is preserved so that the same triangle can be outlined in white.
        cairo_fill_preserve(cr);
        setColor(cr, pal::WHITE);
        cairo_set_line_width(cr, s * 0.04);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_rectangle(cr, s * 0.04, -s * 0.1, s * 0.06, s * 0.2);
        setColor(cr, which == "deco" ? pal::SKY : pal::SUNNY);
        cairo_fill(cr);
    } else if (which == "bg") {
        // A small landscape picture: white card, mint hills, yellow sun. Each part is filled
        // before the next is begun, so it lies on top and keeps its own colour.
        roundedRect(cr, cx - s * 0.36, cy - s * 0.28, s * 0.72, s * 0.56, s * 0.08);
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
        cairo_move_to(cr, cx - s * 0.3, cy + s * 0.22);
        cairo_line_to(cr, cx - s * 0.08, cy - s * 0.04);
        cairo_line_to(cr, cx + s * 0.06, cy + s * 0.1);
        cairo_line_to(cr, cx + s * 0.16, cy);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.22);
        cairo_close_path(cr);
        setColor(cr, pal::MINT);
        cairo_fill(cr);
        cairo_arc(cr, cx + s * 0.16, cy - s * 0.14, s * 0.07, 0, 2 * PI);
        setColor(cr, pal::SUNNY);
        cairo_fill(cr);
    } else if (which == "mail") {
        // Despite its name this is a share symbol, three dots joined by two lines. The dots are
        // separate sub-paths filled together; the lines are a single stroke from the upper right
        // through the left dot to the lower right.
        for (auto [x, y] : std::vector<std::pair<double, double>>{{0.24, -0.24}, {-0.24, 0}, {0.24, 0.24}}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + x * s, cy + y * s, s * 0.11, 0, 2 * PI);
        }
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
        cairo_move_to(cr, cx + 0.24 * s, cy - 0.24 * s);
        cairo_line_to(cr, cx - 0.24 * s, cy);
        cairo_line_to(cr, cx + 0.24 * s, cy + 0.24 * s);
        whiteStroke(cr, s * 0.07);
    } else if (which == "photo") {
        roundedRect(cr, cx - s * 0.38, cy - s * 0.2, s * 0.76, s * 0.5, s * 0.1);
        roundedRect(cr, cx - s * 0.14, cy - s * 0.3, s * 0.28, s * 0.14, s * 0.04);
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
        // The lens is a purple disc with a smaller white one on it, so the order of the two fills
        // matters.
        cairo_arc(cr, cx, cy + s * 0.05, s * 0.15, 0, 2 * PI);
        setColor(cr, 0x8A6FD0);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy + s * 0.05, s * 0.08, 0, 2 * PI);
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
    } else if (which == "draw") {
        // A painter's palette with colour dots.
        ellipsePath(cr, cx, cy, s * 0.4, s * 0.32);
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
        const unsigned dots[4] = {pal::RED, pal::SUNNY, pal::SKY, pal::GREEN};
        for (int k = 0; k < 4; ++k) {
            // The angles are 200, 245, 290 and 335 degrees; with y pointing down they run along
            // the upper half from left to right. The smaller vertical radius follows the flattened
            // palette.
            double a = deg(200 + k * 45);
            cairo_arc(cr, cx + std::cos(a) * s * 0.24, cy + std::sin(a) * s * 0.18, s * 0.07, 0, 2 * PI);
            setColor(cr, dots[k]);
            cairo_fill(cr);
        }
        cairo_arc(cr, cx + s * 0.18, cy + s * 0.1, s * 0.07, 0, 2 * PI);
        setColor(cr, 0x8A6FD0);
        cairo_fill(cr);
    } else if (which == "sticker") {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroke and fill together give a white star with rounded points, reaching 0.44 s from its
        // centre; the smaller yellow star on top leaves the white as a border.
        starPath(cr, cx, cy + s * 0.03, s * 0.4, s * 0.2, 5);
        setColor(cr, pal::WHITE);
        cairo_set_line_width(cr, s * 0.08);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        starPath(cr, cx, cy + s * 0.04, s * 0.26, s * 0.12, 5);
        setColor(cr, pal::SUNNY);
        cairo_fill(cr);
    } else if (which == "eraser") {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, deg(-35));
        roundedRect(cr, -s * 0.34, -s * 0.16, s * 0.68, s * 0.32, s * 0.08);
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
        // The pink end covers the left part of the white block with the same height and corner
        // radius, so it must be drawn second.
        roundedRect(cr, -s * 0.34, -s * 0.16, s * 0.26, s * 0.32, s * 0.08);
        setColor(cr, 0xFF8FB0);
        cairo_fill(cr);
    } else if (which == "eraseAll") {
        // A bin with its lid.
        cairo_move_to(cr, cx - s * 0.24, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.24, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.19, cy + s * 0.34);
        cairo_line_to(cr, cx - s * 0.19, cy + s * 0.34);
        cairo_close_path(cr);
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
        // The lid and its handle are filled with the white still set from the bin.
        roundedRect(cr, cx - s * 0.32, cy - s * 0.28, s * 0.64, s * 0.1, s * 0.04);
        roundedRect(cr, cx - s * 0.08, cy - s * 0.36, s * 0.16, s * 0.1, s * 0.03);
        cairo_fill(cr);
        // The outer grooves lean inwards, from 0.1 s at the top to 0.085 s at the bottom, to
        // follow the bin's taper. All three are collected in one path and stroked once.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, cx + k * s * 0.1, cy - s * 0.04);
            cairo_line_to(cr, cx + k * s * 0.085, cy + s * 0.24);
        }
        setColor(cr, 0xE46A78);
        cairo_set_line_width(cr, s * 0.045);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

struct MainButton {
    // The frame's base name; the registration adds "0000" for Korean and "0001" for English.
    const char* frame;
    // Has to be one of the names icon() compares against.
    const char* icon;
    unsigned colour;
    const char* ko;
    const char* en;
};
const MainButton MAIN_BUTTONS[5] = {
    {"replayBtn", "replay", pal::CORAL, "다시하기", "REPLAY"},
    {"decoBtn", "deco", pal::SUNNY, "꾸미기", "DRAW"},
    {"bgBtn", "bg", pal::SKY, "배경사진", "PHOTO"},
    {"mailBtn", "mail", pal::MINT, "공유", "SHARE"},
    {"photoBtn", "photo", pal::LILAC, "저장", "SAVE"},
};

void mainButton(cairo_t* cr, int w, int h, const MainButton& b, bool korean) {
    // At h = 112 the icon's box spans y 8 to 64 and the caption's 72 to 102, both on the face,
    // which ends at 105. Main buttons have no pressed picture, hence the fixed false.
    roundBox(cr, 4, 2, w - 8.0, h - 4.0, b.colour, false);
    icon(cr, b.icon, w / 2.0, 36, 56);
    TextStyle t{korean ? b.ko : b.en, 19, pal::WHITE, 0x5A3A22, 5};
    drawText(cr, t, 8, h - 40.0, w - 16.0, 30);
}

struct ToolButton {
    // The base name again, but here the suffix tells the state: "0000" is up and "0001" pressed.
    const char* frame;
    const char* icon;
    unsigned colour;
};
const ToolButton TOOL_BUTTONS[5] = {
    {"penBtn", "pen", pal::SKY},
    {"drawBtn", "draw", pal::CORAL},
    {"stickerBtn", "sticker", pal::PINK},
    {"eraserBtn", "eraser", pal::MINT},
    {"eraseAllBtn", "eraseAll", pal::LILAC},
};

void toolButton(cairo_t* cr, int w, int h, const ToolButton& b, bool pressed) {
    roundBox(cr, 3, 2, w - 6.0, h - 4.0, b.colour, pressed);
    // The icon drops by the same three units as the face in roundBox(); the two values must change
    // together or the icon will slide on the button.
    icon(cr, b.icon, w / 2.0, h / 2.0 - 2 + (pressed ? 3 : 0), w * 0.78);
}

}  // namespace

// Each addFrame call pairs an atlas and a frame name with a size and the function that paints it,
// and that size is what the painter receives as w and h. Interface pictures go to "Commons", while
// the canvas's pens and stickers go to "StickerSheetImage".
ART_FAMILY(Ending) {
    // Text pictures with their bubble and ribbon drawn around the words: frame 0000 Korean, 0001 English.
    for (int lang = 0; lang < 2; ++lang) {
        const std::string suffix = lang ? "0001" : "0000";
        addFrame("Commons", "talkBox" + suffix, 320, 112, [lang](cairo_t* cr, int w, int h) {
            // The words are looked up when the picture is painted, not when it is registered.
            talkBox(cr, w, h, TextStyle{lang ? text("talkBox").en : text("talkBox").ko, 30});
        });
        addFrame("Commons", "eatTxt" + suffix, 320, 76, [lang](cairo_t* cr, int w, int h) {
            eatTxt(cr, w, h,
                   TextStyle{lang ? text("eatTxt").en : text("eatTxt").ko, 28, pal::WHITE, 0x9A3A22, 5});
        });
    }
    for (int i = 0; i < 5; ++i) {
        // The painters capture the table entry by reference. This stays valid after the loop
        // because MAIN_BUTTONS, like TOOL_BUTTONS, has static storage; a local copy captured this
        // way would dangle if painted later.
        const MainButton& b = MAIN_BUTTONS[i];
        for (int lang = 0; lang < 2; ++lang)
            addFrame("Commons", std::string(b.frame) + (lang ? "0001" : "0000"), 94, 112,
                     [&b, lang](cairo_t* cr, int w, int h) { mainButton(cr, w, h, b, lang == 0); });
        const ToolButton& t = TOOL_BUTTONS[i];
        for (int p = 0; p < 2; ++p)
            addFrame("Commons", std::string(t.frame) + (p ? "0001" : "0000"), 72, 80,
                     [&t, p](cairo_t* cr, int w, int h) { toolButton(cr, w, h, t, p == 1); });
    }
    // The bound must equal the lengths of PENS and COLORS, which are indexed with i unchecked. One
    // index also ties each thumbnail to its pen or sticker on the canvas.
    for (int i = 0; i < 20; ++i) {
        addFrame("Commons", frameName("penImg", i), 108, 108,
                 [i](cairo_t* cr, int w, int h) { penImg(cr, w, h, i); });
        addFrame("Commons", frameName("colorImg", i), 108, 108,
                 [i](cairo_t* cr, int w, int h) { colorImg(cr, w, h, i); });
        addFrame("Commons", frameName("stickerImg", i), 108, 108,
                 [i](cairo_t* cr, int w, int h) { stickerImg(cr, w, h, i); });
        // The frame side comes from the table, so penObj() can derive the shape's size from w
        // alone.
        addFrame("StickerSheetImage", frameName("penObj", i), PENS[i].size, PENS[i].size,
                 [i](cairo_t* cr, int w, int h) { penObj(cr, w, h, i); });
        addFrame("StickerSheetImage", frameName("stickerObj", i), 80, 80,
                 [i](cairo_t* cr, int w, int h) { stickerWithBorder(cr, w, h, drawSticker, i); });
    }
}

}  // namespace art
