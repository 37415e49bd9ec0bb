// The title screen pictures of the background atlas: the background, the title in both languages and the
// tap hint pill (a picture without words, shared by both languages). The background keeps y 10..230 calm for
// the title, a darker apron behind the version label at (360, 690), the tap hint at (240, 640), more games at
// (0, 470), sound top right.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Cook.h"
#include "tools/artgen/Food.h"
#include "tools/artgen/Kitchenware.h"
#include "tools/artgen/Style.h"
#include "tools/artgen/Texts.h"

namespace art {
namespace {

void sunburst(cairo_t* cr, double cx, double cy, double r, int rays) {
    for (int i = 0; i < rays; ++i) {
        double a0 = i * 2 * PI / rays, a1 = a0 + PI / rays;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
        cairo_line_to(cr, cx + std::cos(a1) * r, cy + std::sin(a1) * r);
        cairo_close_path(cr);
        setColor(cr, hex(0xFFE7B0, 0.55));
        cairo_fill(cr);
    }
    radialSource(cr, cx, cy, r * 0.6, hex(0xFFFBEA, 0.9), hex(0xFFFBEA, 0));
    cairo_paint(cr);
}

void bunting(cairo_t* cr, double y, double w) {
    cairo_new_path(cr);
    cairo_move_to(cr, -10, y);
    cairo_curve_to(cr, w * 0.3, y + 30, w * 0.7, y + 30, w + 10, y);
    setColor(cr, 0xC98546);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const unsigned cols[] = {pal::CORAL, pal::SUNNY, pal::MINT, pal::SKY};
    for (int i = 0; i < 11; ++i) {
        double t = (i + 0.5) / 11.0;
        double x = -10 + t * (w + 20);
        double yy = y + 30 * 0.75 * 4 * t * (1 - t) * 0.98;
        body(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, x - 15, yy);
                cairo_line_to(c, x + 15, yy);
                cairo_line_to(c, x, yy + 30);
                cairo_close_path(c);
            },
            cols[i % 4], BodyStyle{.outline = 2.5, .gloss = false});
    }
}

void introBg(cairo_t* cr, int w, int h) {
    // Wall with tiles and a sunburst behind the title.
    drawWall(cr, w, 560, WallLayout::Title);
    sunburst(cr, 240, 130, 460, 20);
    bunting(cr, 4, w);
    // Shelf with jars on the left, hanging pan on the right (kept below the title space).
    shelf(cr, 10, 286, 110);
    jar(cr, 36, 286, 32, 44, pal::CORAL, 0xFFFDF6);
    jar(cr, 72, 286, 28, 38, pal::SKY, 0xF1C266);
    jar(cr, 102, 286, 22, 30, pal::MINT, 0x8ED14E);
    ladle(cr, 420, 250, 90);
    spatula(cr, 448, 250, 74);
    // Counter: top surface and a darker front apron behind the version label.
    woodGrain(cr, 0, 540, w, 150, hex(pal::WOOD), hex(pal::GRAIN), 41, 75);
    linearSource(cr, 0, 540, 0, 560, hex(0x5A3A22, 0.3), hex(0x5A3A22, 0));
    cairo_rectangle(cr, 0, 540, w, 20);
    cairo_fill(cr);
    woodGrain(cr, 0, 680, w, h - 680, shade(pal::WOOD, -30), shade(pal::GRAIN, -35), 43, 0);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, -10, 672, w + 20, 18, 9); }, shade(pal::WOOD, 8),
        BodyStyle{.gloss = false});
    // The apron below the counter stays plain wood: the strip under the bottom banner covers its lower
    // part (y 736 on), and the version label sits on it.
    // The cook beside a big plate of golden cutlet.
    drawCook(cr, 370, 300, 1.05, CookLook{pal::CORAL, true});
    plate(cr, 214, 520, 150, 74, 0xFFFFFF, 0xF4F7FA);
    cabbagePile(cr, 136, 500, 62, 32, 51);
    miniTomato(cr, 110, 540, 15, true);
    miniTomato(cr, 146, 556, 14);
    slicedCutlet(cr, 250, 514, 170, 92, 6, 12);
    herbSprig(cr, 318, 470, 26, 20);
    steam(cr, 250, 456, 44, 0.85);
    // Vegetables on the counter.
    wholeEgg(cr, 420, 610, 20, 20);
    miniTomato(cr, 56, 640, 18);
    cucumberSlice(cr, 92, 612, 14);
    carrotPiece(cr, 400, 650, 26, -10);
    for (auto [x, y, r] :
         {std::tuple{40.0, 430.0, 10.0}, {190.0, 400.0, 12.0}, {455.0, 520.0, 9.0}, {300.0, 420.0, 8.0}})
        sparkle(cr, x, y, r, hex(0xFFFFFF));
}

void title(cairo_t* cr, int w, int, const char* main, const char* sub) {
    // A smiling cutlet mascot on top, kept left of the sound button's corner.
    CutletShape s;
    s.rx = 50, s.ry = 28, s.thick = 7, s.seed = 5;
    cutlet(cr, w / 2.0, 40, s, Coat::Fried, false);
    for (int e : {-1, 1}) {
        cairo_new_path(cr);
        ellipsePath(cr, w / 2.0 + e * 15, 34, 4.5, 6);
        setColor(cr, 0x3B2414);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, w / 2.0 + e * 15 - 1.5, 32, 1.8, 0, 2 * PI);
        setColor(cr, 0xFFFFFF);
        cairo_fill(cr);
        radialSource(cr, w / 2.0 + e * 27, 46, 8, hex(0xFF7F7F, 0.7), hex(0xFF7F7F, 0));
        cairo_arc(cr, w / 2.0 + e * 27, 46, 8, 0, 2 * PI);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, 42, 8, deg(20), deg(160));
    setColor(cr, 0x3B2414);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The name in chunky golden letters, below the top 80 px (the sound button's height on screen).
    TitleStyle st;
    drawTitleText(cr, main, 100, 0, 74, w, 104, st);
    // Subtitle on a coral ribbon.
    double rw = w * 0.56, rh = 42, rx = (w - rw) / 2, ry = 174;
    body(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, rx - 26, ry + 8);
            cairo_line_to(c, rx + 8, ry + 8);
            cairo_line_to(c, rx + 8, ry + rh + 6);
            cairo_line_to(c, rx - 26, ry + rh + 6);
            cairo_line_to(c, rx - 12, ry + rh / 2 + 7);
            cairo_close_path(c);
            cairo_new_sub_path(c);
            cairo_move_to(c, rx + rw + 26, ry + 8);
            cairo_line_to(c, rx + rw - 8, ry + 8);
            cairo_line_to(c, rx + rw - 8, ry + rh + 6);
            cairo_line_to(c, rx + rw + 26, ry + rh + 6);
            cairo_line_to(c, rx + rw + 12, ry + rh / 2 + 7);
            cairo_close_path(c);
        },
        shade(pal::CORAL, -15), BodyStyle{.gloss = false});
    body(
        cr, [=](cairo_t* c) { roundedRect(c, rx, ry, rw, rh, 16); }, pal::CORAL);
    TextStyle t;
    t.text = sub;
    t.size = 28;
    t.fill = pal::WHITE;
    t.outline = 0x9A3A22;
    t.outlineWidth = 6;
    drawText(cr, t, rx, ry, rw, rh);
    sparkle(cr, w / 2.0 - 78, 26, 11, hex(pal::SUNNY));
    sparkle(cr, w / 2.0 + 76, 18, 8, hex(pal::SUNNY));
    sparkle(cr, w / 2.0 + 90, 52, 6, hex(pal::WHITE));
}

// A finger tapping, for the hint that both languages share: a white hand pointing up, its fingertip in
// ripples, drawn with the brown outline of the house's white-on-colour texts. Centred on (cx, cy), about
// s tall.
void tappingHand(cairo_t* cr, double cx, double cy, double s) {
    const Rgb line = hex(0x9A3A22);
    const double u = s / 48;  // the drawing is laid out on a 48-unit grid
    const double tipY = cy - 22 * u;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Ripples round the fingertip.
    for (int i = 0; i < 2; ++i) {
        const double r = (9 + 7 * i) * u;
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            const double a = side < 0 ? PI : 0;
            cairo_arc(cr, cx - 2 * u, tipY + 3 * u, r, a - 0.55, a + 0.55);
            setColor(cr, line);
            cairo_set_line_width(cr, 5 * u);
            cairo_stroke_preserve(cr);
            setColor(cr, pal::WHITE);
            cairo_set_line_width(cr, 2.6 * u);
            cairo_stroke(cr);
        }
    }
    auto hand = [=](cairo_t* c) {
        // The index finger up, the folded fingers as a rounded fist, the thumb along its left side.
        cairo_new_sub_path(c);
        roundedRect(c, cx - 7 * u, tipY, 11 * u, 30 * u, 5.5 * u);
        cairo_new_sub_path(c);
        roundedRect(c, cx - 9 * u, cy - 2 * u, 25 * u, 24 * u, 8 * u);
        cairo_new_sub_path(c);
        roundedRect(c, cx - 15 * u, cy - 4 * u, 10 * u, 18 * u, 5 * u);
    };
    cairo_new_path(cr);
    hand(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, 6 * u);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::WHITE);
    cairo_fill(cr);
    // Knuckle creases of the fist.
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + (4 + 6 * i) * u, cy + 1 * u);
        cairo_line_to(cr, cx + (4 + 6 * i) * u, cy + 7 * u);
        setColor(cr, shade(pal::CORAL, -20));
        cairo_set_line_width(cr, 2 * u);
        cairo_stroke(cr);
    }
}

// A white "play" triangle with the same outline, centred on (cx, cy), about s tall.
void playMark(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.38, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.38, cy + s * 0.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, hex(0x9A3A22));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::WHITE);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

// The tap hint: one picture for both languages, so it holds no words — a tapping finger, three dots
// leading on and a "play" mark.
void tapPill(cairo_t* cr, int w, int h) {
    cairo_new_path(cr);
    roundedRect(cr, 4, 8, w - 8.0, h - 12.0, (h - 12) / 2.0);
    setColor(cr, shade(pal::CORAL, -35));
    cairo_fill(cr);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 4, 3, w - 8.0, h - 12.0, (h - 12) / 2.0); }, pal::CORAL);
    const double cy = 3 + (h - 12) / 2.0;
    tappingHand(cr, w * 0.33, cy, h * 0.8);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, w * 0.5 + i * 13.0, cy, 4.5, 0, 2 * PI);
        setColor(cr, hex(pal::WHITE, 0.55 + 0.2 * i));
        cairo_fill(cr);
    }
    playMark(cr, w * 0.69, cy, h * 0.5);
}

}  // namespace

ART_FAMILY(Title) {
    addFrame("Bg", "intro0000", 480, 800, introBg);
    addFrame("Bg", "title0000", 440, 220,
             [](cairo_t* cr, int w, int h) { title(cr, w, h, text("title").ko, text("titleSub").ko); });
    addFrame("Bg", "title0001", 440, 220,
             [](cairo_t* cr, int w, int h) { title(cr, w, h, text("title").en, text("titleSub").en); });
    addFrame("Bg", "taptostart0000", 300, 64, tapPill);
}

}  // namespace art
