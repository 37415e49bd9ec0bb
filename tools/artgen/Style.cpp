// House-style drawing helpers (see Style.h).
#include "tools/artgen/Style.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

// Each byte is shifted down, masked and divided by 255, so bits above the low 24 are ignored and
// opacity comes only from the second argument. 0xFF8000 becomes r = 1, g = 128/255 (about 0.502)
// and b = 0.
Rgb hex(unsigned rgb, double alpha) {
    return Rgb{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

namespace {
// Hue comes out in degrees, from 0 to just under 360. Black has no maximum to divide by, so its
// saturation is set to 0.
void toHsv(Rgb c, double& h, double& s, double& v) {
    double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    v = mx;
    double d = mx - mn;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue, and dividing by a spread near zero would give a meaningless one, so they
    // report 0.
    if (d <= 1e-9) {
        h = 0;
        return;
    }
    // Adding 6 before fmod turns the negative results, where blue exceeds green, into the top of
    // the circle. For (1, 0, 0.5) the value is 5.5, which becomes 330 degrees.
    if (mx == c.r)
        h = std::fmod((c.g - c.b) / d + 6.0, 6.0);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0;
    else
        h = (c.r - c.g) / d + 4.0;
    h *= 60.0;
}
Rgb fromHsv(double h, double s, double v, double a) {
    // c is the spread between the largest and smallest channel, x is the middle channel's part of
    // it, and m lifts all three to the right brightness. At hue 30, x is half of c. The 60-degree
    // sector then only decides which channels receive c and x.
    double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    int seg = int(h / 60.0) % 6;
    switch (seg) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return Rgb{r + m, g + m, b + m, a};
}
}  // namespace

// Lightening moves each channel the same fraction of its distance to white, while darkening goes
// through HSV; alpha is kept in both cases. White at -35 takes hue 30 and saturation 0.0875, which
// rises to about 0.231 as value falls to 0.65, giving roughly (0.65, 0.57, 0.50).
Rgb shade(Rgb c, double pct) {
    double p = std::clamp(pct / 100.0, -1.0, 1.0);
    if (p >= 0) return Rgb{c.r + (1 - c.r) * p, c.g + (1 - c.g) * p, c.b + (1 - c.b) * p, c.a};
    double h, s, v;
    toHsv(c, h, s, v);
    // Darker shades keep their hue and gain some saturation, so outlines read as "deeper", never grey.
    // Near-white colours get a warm brown hue instead of a grey one.
    if (s < 0.08) h = 30, s = std::max(s, 0.25 * -p);
    // The gain is a share of the saturation still left, so rich colours change less than pale
    // ones.
    s = std::min(1.0, s + (-p) * 0.45 * (1 - s));
    v = v * (1 + p);
    return fromHsv(h, s, v, c.a);
}
Rgb shade(unsigned rgb, double pct) {
    return shade(hex(rgb), pct);
}

// t = 0 gives a and t = 1 gives b. Alpha is blended too, and t is not clamped, so values outside 0
// to 1 extrapolate.
Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Replaces the alpha instead of multiplying it, so a translucent colour can be made opaque again.
Rgb withAlpha(Rgb c, double a) {
    return Rgb{c.r, c.g, c.b, a};
}
void setColor(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// ---- Paths ----------------------------------------------------------------------------------------------

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side so that opposite corners cannot overlap. A 40
    // by 20 box asked for radius 30 gets 10 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo_arc would draw a line from the current point to the first
    // corner. The straight sides come from that same joining behaviour between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, deg(-90), 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, deg(90));
    cairo_arc(cr, x + r, y + h - r, r, deg(90), deg(180));
    cairo_arc(cr, x + r, y + r, r, deg(180), deg(270));
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
}

// Builds a unit circle under a scaled matrix. Restoring the matrix does not discard the path, and
// it means a later stroke has an even width instead of one stretched by rx and ry. Neither radius
// may be zero, as cairo cannot invert such a scale.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rotDeg) {
    cairo_new_sub_path(cr);
    // Vertices alternate between the outer and inner radius, half a tip apart. Five tips give ten
    // vertices 36 degrees apart, and a start angle of -90 points the first tip up because y grows
    // downwards.
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? ro : ri;
        double a = deg(rotDeg) + i * PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
    // All offsets are multiples of half the size. With size 20 the bottom tip lies 9.5 below the
    // centre and the notch 5 above it; the last two curves mirror the first two, so edits to one
    // side need the same edit on the other.
    double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.6, cx - s * 1.05, cy + s * 0.15, cx - s * 1.0,
                   cy - s * 0.35);
    cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.95, cx - s * 0.2, cy - s * 1.05, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 1.05, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0,
                   cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.15, cx + s * 0.35, cy + s * 0.6, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

// xy holds n pairs of x and y, and n must be at least 1 because indices are taken modulo n. The
// curve passes through every point.
void smoothClosed(cairo_t* cr, const double* xy, int n) {
    auto P = [&](int i) {
        // The remainder of a negative number is negative in C++, so n is added before the second
        // modulo. With n = 5, index -1 becomes 4.
        i = ((i % n) + n) % n;
        return std::pair<double, double>{xy[2 * i], xy[2 * i + 1]};
    };
    cairo_new_sub_path(cr);
    auto [x0, y0] = P(0);
    cairo_move_to(cr, x0, y0);
    for (int i = 0; i < n; ++i) {
        auto [ax, ay] = P(i - 1);
        auto [bx, by] = P(i);
        auto [cx, cy] = P(i + 1);
        auto [dx, dy] = P(i + 2);
        // The tangent at a point is half the vector between its two neighbours, and a Bézier
        // handle is a third of the tangent, hence the division by 6. Neighbouring segments share
        // that tangent, so the joins have no kinks.
        cairo_curve_to(cr, bx + (cx - ax) / 6, by + (cy - ay) / 6, cx - (dx - bx) / 6, cy - (dy - by) / 6, cx,
                       cy);
    }
    cairo_close_path(cr);
}

// Places n vertices at equal angles and lets smoothClosed round them off. The phase is drawn first
// and then one value per vertex, so adding or reordering draws changes the shape every seed
// produces.
void blobPath(cairo_t* cr, double cx, double cy, double rx, double ry, double wobble, int n, unsigned seed) {
    Rand rnd(seed);
    std::vector<double> pts;
    double phase = rnd.range(0, 2 * PI);
    for (int i = 0; i < n; ++i) {
        double a = phase + i * 2 * PI / n;
        // One factor scales both axes, moving the vertex straight towards or away from the centre.
        // A wobble of 0.1 keeps it between 0.9 and 1.1 times the ellipse.
        double k = 1 + wobble * rnd.range(-1, 1);
        pts.push_back(cx + rx * k * std::cos(a));
        pts.push_back(cy + ry * k * std::sin(a));
    }
    smoothClosed(cr, pts.data(), n);
}

// ---- Body -----------------------------------------------------------------------------------------------

namespace {
// A crescent of `c` inside the path: the path minus the path moved by (dx, dy).
void crescent(cairo_t* cr, const PathFn& path, Rgb c, double dx, double dy, double alpha) {
    // The group gives the CLEAR operator a separate layer to erase from; used directly, it would
    // cut a hole in the picture already drawn. Popping the group also restores the operator and
    // fill rule.
    cairo_push_group(cr);
    setColor(cr, c);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_new_path(cr);
    path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    // This paint relies on the caller having clipped to the unmoved path, since the group still
    // holds colour everywhere outside the moved copy.
    cairo_paint_with_alpha(cr, alpha);
}
}  // namespace

// The path function runs once for the clip and again for each crescent, so it must build the same
// shape on every call.
void shadeBands(cairo_t* cr, const PathFn& path, Rgb base, const BodyStyle& st) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x1, y1, x2, y2;
    // The extents must be read before cairo_clip, which consumes the current path.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_clip(cr);
    double w = x2 - x1, h = y2 - y1;
    // An automatic band is 11 % of the shorter side, held between 2.5 and 16. A 100 by 60 shape
    // gets 6.6.
    double k = st.band > 0 ? st.band : std::clamp(std::min(w, h) * 0.11, 2.5, 16.0);
    if (st.shadow > 0) {
        Rgb dark = shade(base, -16);
        // Moving the cut-out up and left leaves colour at the lower right. The three crescents are
        // k/3, 2k/3 and k wide and overlap at the edge, so the band fades inwards in steps. At
        // full strength the edge gets 1 - 0.66³, about 71 % coverage.
        for (int i = 1; i <= 3; ++i) crescent(cr, path, dark, -k * i / 3.0, -k * i / 3.0, 0.34 * st.shadow);
    }
    if (st.highlight > 0) {
        Rgb light = shade(base, 30);
        for (int i = 1; i <= 3; ++i)
            crescent(cr, path, light, k * 0.7 * i / 3.0, k * 0.7 * i / 3.0, 0.28 * st.highlight);
    }
    // Shapes of 10 or less on either side get no spot. Its opacity follows the highlight strength,
    // so a highlight of 0 hides it even when gloss is on.
    if (st.gloss && w > 10 && h > 10) {
        cairo_save(cr);
        cairo_translate(cr, x1 + w * 0.27, y1 + h * 0.22);
        cairo_rotate(cr, deg(-35));
        double rx = std::max(2.0, w * 0.13), ry = std::max(1.5, h * 0.065);
        // Scaling after rotating lets a unit circle and a unit radial gradient form one tilted
        // ellipse. It is still inside the clip set above.
        cairo_scale(cr, rx, ry);
        radialSource(cr, 0, 0, 1, hex(0xFFFFFF, 0.55 * st.highlight), hex(0xFFFFFF, 0));
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// The alpha is forced to 1, so even a translucent fill gets an opaque outline. The stroke is
// centred on the path, with half its width falling outside the shape.
void outlinePath(cairo_t* cr, const PathFn& path, Rgb fill, double width, double pct) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, withAlpha(shade(fill, pct), 1.0));
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The outline goes last to cover the edges of the fill and bands. shadeBands has restored its clip
// by then; otherwise the outer half of the stroke would be cut away.
void body(cairo_t* cr, const PathFn& path, Rgb fill, const BodyStyle& st) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    shadeBands(cr, path, fill, st);
    if (st.outline > 0) {
        if (st.hasOutlineColor) {
            cairo_save(cr);
            cairo_new_path(cr);
            path(cr);
            setColor(cr, st.outlineColor);
            cairo_set_line_width(cr, st.outline);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            cairo_restore(cr);
        } else {
            outlinePath(cr, path, fill, st.outline, st.outlinePct);
        }
    }
}

// Draws in unit space and lets the scale stretch circle and gradient together. The alpha is
// constant out to 70 % of the radius and then falls to zero at the rim.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points coincide near the centre, which pulls each side inwards. The middle of
    // this curve is only 0.215 r from the centre on each axis, leaving four thin points.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void starBody(cairo_t* cr, double cx, double cy, double r, unsigned fill) {
    BodyStyle st;
    // Small stars get a thinner line so that it does not swallow the fill: radius 20 gives 2.8,
    // while radii from 25 up reach OUTLINE.
    st.outline = std::clamp(r * 0.14, 2.0, OUTLINE);
    body(
        cr, [=](cairo_t* c) { starPath(c, cx, cy, r, r * 0.5, 5); }, fill, st);
}

void adScreen(cairo_t* cr, double cx, double cy, double w) {
    // The screen is raised by 6 % of w to leave room for the stand. With w = 100 it runs from cy -
    // 41 to cy + 29 and the stand line lies at cy + 43, so the whole mark stays nearly centred on
    // cy.
    const double h = w * 0.7, x = cx - w / 2, y = cy - h / 2 - w * 0.06;
    const double line = std::clamp(w * 0.09, 1.5, OUTLINE);
    // The stand under the screen.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.2, y + h + w * 0.14);
    cairo_line_to(cr, cx + w * 0.2, y + h + w * 0.14);
    setColor(cr, pal::BROWN);
    cairo_set_line_width(cr, line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    BodyStyle st;
    st.outline = line;
    st.gloss = false;
    // Without a fixed colour, body would derive the outline from the sky fill, and it would not
    // match the brown stand.
    st.hasOutlineColor = true;
    st.outlineColor = hex(pal::BROWN);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x, y, w, h, w * 0.16); }, pal::SKY, st);
    cairo_new_path(cr);
    // The triangle is centred vertically on the raised screen, hence the same 6 % shift.
    cairo_move_to(cr, cx - w * 0.12, cy - w * 0.06 - h * 0.24);
    cairo_line_to(cr, cx + w * 0.18, cy - w * 0.06);
    cairo_line_to(cr, cx - w * 0.12, cy - w * 0.06 + h * 0.24);
    cairo_close_path(cr);
    setColor(cr, pal::WHITE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, line * 0.8);
    // The path is kept after filling so that a stroke in the same white can round the corners
    // through its round joins.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// ---- Surfaces -------------------------------------------------------------------------------------------

void linearSource(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c0, Rgb c1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Both circles share a centre and the inner one has radius 0, so the colour runs evenly from the
// centre to r.
void radialSource(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// All variation comes from one generator seeded here, so a seed repeats the same board. Every draw
// shifts the ones after it, and adding one alters the rest of the picture.
void woodGrain(cairo_t* cr, double x, double y, double w, double h, Rgb base, Rgb grain, unsigned seed,
               double plank) {
    Rand rnd(seed);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, base);
    cairo_paint(cr);
    // A plank height of zero or less means one plank over the full height.
    if (plank <= 0) plank = h;
    // Rounding up covers a remainder with a shorter last plank: height 100 with planks of 30 gives
    // four, the last 10 high.
    int planks = std::max(1, int(std::ceil(h / plank)));
    for (int p = 0; p < planks; ++p) {
        double py = y + p * plank, ph = std::min(plank, y + h - py);
        // Each plank a touch lighter or darker than its neighbour.
        setColor(cr, withAlpha(shade(base, rnd.range(-5, 5)), 1.0));
        // Painting planks from top to bottom also covers grain that ran over from the plank above.
        cairo_rectangle(cr, x, py, w, ph);
        cairo_fill(cr);
        // Grain: long gentle waves.
        int lines = std::max(2, int(ph / 11));
        for (int i = 0; i < lines; ++i) {
            // Lines sit at the middle of equal strips, shifted by up to 2 pixels, so they look
            // irregular without bunching up.
            double gy = py + (i + 0.5) * ph / lines + rnd.range(-2, 2);
            double amp = rnd.range(1, 3.5), freq = rnd.range(0.008, 0.02), ph0 = rnd.range(0, 6.28);
            // A line may start left of the board or end beyond its right side; the clip trims it.
            double x0 = x + rnd.range(-40, w * 0.5), len = rnd.range(w * 0.35, w * 0.95);
            cairo_new_path(cr);
            for (double gx = x0; gx <= x0 + len; gx += 6) {
                double yy = gy + amp * std::sin(gx * freq + ph0);
                // The exact comparison works because gx is initialised from x0 and differs from it
                // on later steps.
                if (gx == x0)
                    cairo_move_to(cr, gx, yy);
                else
                    cairo_line_to(cr, gx, yy);
            }
            setColor(cr, withAlpha(grain, rnd.range(0.35, 0.7)));
            cairo_set_line_width(cr, rnd.range(1.5, 3));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        // A knot now and then.
        if (rnd.uniform() < 0.7) {
            double kx = x + rnd.range(w * 0.1, w * 0.9), ky = py + ph * rnd.range(0.3, 0.7);
            double kr = std::min(ph * 0.22, rnd.range(5, 10));
            for (int ring = 0; ring < 2; ++ring) {
                // Two nested rings: with kr = 8 the radii are 19.2 by 8, then 11.2 by 4.8.
                ellipsePath(cr, kx, ky, kr * (2.4 - ring), kr * (1.0 - ring * 0.4));
                setColor(cr, withAlpha(grain, 0.55));
                cairo_set_line_width(cr, 1.8);
                cairo_stroke(cr);
            }
        }
        // Joint between planks.
        if (p > 0) {
            // A dark strip straddles the seam and a light one lies right below it, like a lit
            // edge. Both come after this plank's fill, which would otherwise hide their lower
            // part.
            cairo_rectangle(cr, x, py - 1.5, w, 3);
            setColor(cr, withAlpha(shade(grain, -20), 0.55));
            cairo_fill(cr);
            cairo_rectangle(cr, x, py + 1.5, w, 2);
            setColor(cr, withAlpha(shade(base, 25), 0.6));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// The grout is painted first and shows through between the tiles. The size must be above zero
// because both loops advance by it; tiles crossing the right or bottom edge are trimmed by the
// clip.
void tiles(cairo_t* cr, double x, double y, double w, double h, double size, Rgb grout, Rgb tile) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, grout);
    cairo_paint(cr);
    double gap = std::max(2.0, size * 0.08);
    for (double ty = y; ty < y + h; ty += size) {
        for (double tx = x; tx < x + w; tx += size) {
            PathFn p = [=](cairo_t* c) {
                // Half the gap is left on each side, so neighbours are a full gap apart. Size 50
                // gives a gap of 4 and tiles 46 wide.
                roundedRect(c, tx + gap / 2, ty + gap / 2, size - gap, size - gap, size * 0.14);
            };
            cairo_new_path(cr);
            p(cr);
            setColor(cr, tile);
            cairo_fill(cr);
            BodyStyle st;
            st.outline = 0;
            st.gloss = false;
            st.shadow = 0.45;
            st.highlight = 0.9;
            st.band = size * 0.08;
            shadeBands(cr, p, tile, st);
        }
    }
    cairo_restore(cr);
}

// ---- Text -----------------------------------------------------------------------------------------------

namespace {
// The caller owns the returned layout and must release it with g_object_unref. No width is set, so
// lines break only where the text itself breaks them.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const std::string& font, double size,
                        double lineSpacing) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Fixed font options: the output must not depend on the desktop's settings.
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), opts);
    cairo_font_options_destroy(opts);
    // The font options were changed on the context after the layout was made, so the layout must
    // be told to drop what it computed from the old ones.
    pango_layout_context_changed(layout);
    PangoFontDescription* desc = pango_font_description_from_string(font.c_str());
    // An absolute size is in device units, not points, which keeps the screen resolution out of
    // the result.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    if (lineSpacing != 1.0) pango_layout_set_line_spacing(layout, float(lineSpacing));
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// Builds a layout whose ink fits w × h (less the margin), shrinking the size; reports its ink offset.
PangoLayout* fitLayout(cairo_t* cr, const std::string& text, const std::string& font, double size,
                       double lineSpacing, double w, double h, double margin, PangoRectangle& ink) {
    // Each failed try is released and rebuilt at 95 % of the size, so 40 becomes 38 and then 36.1.
    // Below 6 the layout is returned even if it does not fit, which also ends the loop for boxes
    // smaller than the margins. The ink rectangle belongs to the layout returned.
    for (;;) {
        PangoLayout* layout = makeLayout(cr, text, font, size, lineSpacing);
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        if ((ink.width <= w - 2 * margin && ink.height <= h - 2 * margin) || size < 6) return layout;
        g_object_unref(layout);
        size *= 0.95;
    }
}
}  // namespace

void drawText(cairo_t* cr, const TextStyle& style, double x, double y, double w, double h) {
    // Only half the outline extends beyond the letters, so that half plus 2 pixels is reserved: a
    // width of 8 reserves 6.
    double margin = style.outlineWidth / 2 + 2;
    PangoRectangle ink;
    PangoLayout* layout =
        fitLayout(cr, style.text, style.font, style.size, style.lineSpacing, w, h, margin, ink);
    cairo_save(cr);
    // Centre the ink (not the logical box): Hangul and Latin sit at the same optical place.
    cairo_translate(cr, std::round(x + (w - ink.width) / 2 - ink.x),
                    std::round(y + (h - ink.height) / 2 - ink.y));
    cairo_new_path(cr);
    pango_cairo_layout_path(cr, layout);
    if (style.outlineWidth > 0) {
        setColor(cr, hex(style.outline));
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline is stroked before the fill, which then covers its inner half and keeps the
        // letters at full weight.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, hex(style.fill));
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

void drawTitleText(cairo_t* cr, const std::string& text, double size, double x, double y, double w, double h,
                   const TitleStyle& st) {
    double fat = std::max(2.0, size * 0.06);  // fattening stroke: chunky letters from a bold face
    // With size 100 and the default style this is 11 + 3 + 4 = 18 on each side.
    double margin = st.outlineWidth / 2 + fat / 2 + 4;
    PangoRectangle ink;
    PangoLayout* layout = fitLayout(cr, text, st.font, size, 0.9, w, h, margin, ink);
    double ox = std::round(x + (w - ink.width) / 2 - ink.x),
           oy = std::round(y + (h - ink.height) / 2 - ink.y);
    // The translation is undone but the path remains, so strokes and gradients work in the
    // caller's coordinates. The layout must live until the last use of this lambda.
    auto path = [&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, ox, oy);
        pango_cairo_layout_path(c, layout);
        cairo_restore(c);
    };
    // Layers go from back to front, each narrower than the one before, so only a ring of it stays
    // visible. With size 100 and default widths, the strokes are 28, 18 and finally 6 wide,
    // leaving 5 pixels of brown and 6 of white.
    auto layer = [&](double dx, double dy, Rgb colour, double width) {
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_new_path(cr);
        path(cr);
        setColor(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    layer(3, 5, hex(st.outline, 0.35), st.outlineWidth + fat);  // drop shadow
    layer(0, 0, hex(st.outline), st.outlineWidth + fat);        // brown outline
    layer(0, 0, hex(st.rim), st.rimWidth + fat);                // white rim
    // Glossy golden letters: bright upper half, deeper lower half.
    double top = oy + ink.y, bottom = oy + ink.y + ink.height;
    // The gradient spans the ink height and not the box, so the light band crosses the letters at
    // the same relative height at any size.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    Rgb t = hex(st.top), b = hex(st.bottom), lt = shade(t, 35), mid = mix(t, b, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, lt.r, lt.g, lt.b);
    cairo_pattern_add_color_stop_rgb(p, 0.42, t.r, t.g, t.b);
    // The colour drops from top to mid within a tenth of the height, which makes the lower edge of
    // the gloss visible.
    cairo_pattern_add_color_stop_rgb(p, 0.52, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_new_path(cr);
    path(cr);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, fat);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    g_object_unref(layout);
}

}  // namespace art
