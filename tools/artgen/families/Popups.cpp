// The message popup panel, its OK button, the loading spinner, the parental gate's panel and keys, and the
// in-game alert's panel and buttons and the toasts' strip (bitmaps of the classic display layer).
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"
#include "tools/artgen/Texts.h"

namespace art {
namespace {

// OK button, 180 × 70: a coral pill; pressed is darker and 3 px lower (drawn inside the same box).
void okButton(cairo_t* cr, int w, int h, bool pressed) {
    double drop = pressed ? 3 : 0;
    double x = 4, y = 3 + drop, bw = w - 8, bh = h - 12;
    // Base "thickness" under the pill: it vanishes when pressed, so the button sinks.
    if (!pressed) {
        cairo_new_path(cr);
        roundedRect(cr, x, y + 5, bw, bh, bh / 2);
        setColor(cr, shade(pal::CORAL, -35));
        cairo_fill(cr);
    } else {
        cairo_new_path(cr);
        roundedRect(cr, x, y + 2, bw, bh, bh / 2);
        setColor(cr, shade(pal::CORAL, -45));
        cairo_fill(cr);
    }
    Rgb fill = pressed ? shade(pal::CORAL, -14) : hex(pal::CORAL);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x, y, bw, bh, bh / 2); }, fill);
    TextStyle t;
    t.text = text("ok").en;
    t.size = 38;
    t.fill = pal::WHITE;
    t.outline = 0x9A3A22;
    t.outlineWidth = 6;
    drawText(cr, t, x, y, bw, bh);
}

void popBg(cairo_t* cr, int w, int h) {
    // Cream frame with a coral border, and a warm coral-brown inner panel dark enough for white text.
    double m = 6;
    groundShadow(cr, w / 2.0, h - 10, w / 2.0 - 10, 12, 0.18);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, m, m, w - 2 * m, h - 2 * m - 6, 36); }, pal::CREAM,
        BodyStyle{.outline = 0, .gloss = false});
    cairo_new_path(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 6, 36);
    setColor(cr, pal::CORAL);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // Inner panel.
    // The message text lies at y 50..200 of the panel and the OK button at y 240..310 (it overhangs the
    // bottom edge), so the dark inner panel covers 22..230.
    double ix = 26, iy = 22, iw = w - 52, ih = 208;
    cairo_new_path(cr);
    roundedRect(cr, ix, iy, iw, ih, 24);
    linearSource(cr, 0, iy, 0, iy + ih, hex(0xC8573A), hex(0x9C3F2A));
    cairo_fill(cr);
    BodyStyle inner;
    inner.gloss = false;
    inner.highlight = 0.5;
    inner.outline = 3.5;
    shadeBands(
        cr, [=](cairo_t* c) { roundedRect(c, ix, iy, iw, ih, 24); }, hex(0xB24C33), inner);
    outlinePath(
        cr, [=](cairo_t* c) { roundedRect(c, ix, iy, iw, ih, 24); }, hex(0xB24C33));
    // Little sparkles on the frame corners.
    sparkle(cr, 22, 22, 9, hex(pal::SUNNY));
    sparkle(cr, w - 22, 22, 9, hex(pal::SUNNY));
    sparkle(cr, 22, h - 34, 7, hex(pal::SUNNY));
    sparkle(cr, w - 22, h - 34, 7, hex(pal::SUNNY));
}

// Ring of 8 dots, dot 0 at the top strongest, fading clockwise backwards: rotating by 45° steps animates it.
void spinner(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0, r = w * 0.34;
    for (int i = 0; i < 8; ++i) {
        double a = deg(-90 - i * 45.0);
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        double k = 1.0 - i / 8.0;
        double dr = w * (0.055 + 0.05 * k);
        Rgb c = mix(hex(pal::CORAL), hex(pal::SUNNY), i / 7.0);
        c.a = 0.25 + 0.75 * k;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, dr + 2.5, 0, 2 * PI);
        setColor(cr, hex(pal::WHITE, c.a));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, dr, 0, 2 * PI);
        setColor(cr, c);
        cairo_fill(cr);
    }
}

// The parental gate's panel, 420 × 560: a cream card with a sky band along its top (the title lies on the
// band, its close key at the top right), rounded like every panel of the game.
void gatePanel(cairo_t* cr, int w, int h) {
    const double r = 28;
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 2, 2, w - 4, h - 4, r); }, pal::CREAM,
        BodyStyle{.outline = 0, .gloss = false});
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, 2, 2, w - 4, h - 4, r);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, 56);
    setColor(cr, pal::SKY);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRect(cr, 2, 2, w - 4, h - 4, r);
    setColor(cr, shade(pal::SKY, -30));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A key of the gate's pad (96 × 72, sunny) or its close key (56 × 56, coral): a rounded button whose face
// sits on a darker base; the digit or the X is written over it by the game.
void gateKey(cairo_t* cr, int w, int h, unsigned colour) {
    const double x = 3, y = 2, bw = w - 6, bh = h - 8, r = std::min(bw, bh) * 0.28;
    cairo_new_path(cr);
    roundedRect(cr, x, y + 4, bw, bh, r);
    setColor(cr, shade(colour, -35));
    cairo_fill(cr);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x, y, bw, bh, r); }, colour, BodyStyle{.outline = 3});
}

// The in-game alert's panel, 120 × 120, sliced by 40 on every side and stretched to the panel's size: a
// cream card with a coral border on a darker base, rounded like the message popup's frame.
void alertPanel(cairo_t* cr, int w, int h) {
    const double m = 4, r = 30;
    cairo_new_path(cr);
    roundedRect(cr, m, m + 6, w - 2 * m, h - 2 * m - 6, r);
    setColor(cr, shade(pal::CORAL, -35));
    cairo_fill(cr);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, m, m, w - 2 * m, h - 2 * m - 6, r); }, pal::CREAM,
        BodyStyle{.outline = 0, .highlight = 0.6, .gloss = false});
    cairo_new_path(cr);
    roundedRect(cr, m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 12, r - 3);
    setColor(cr, pal::CORAL);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// A button of the in-game alert, 96 × 56, sliced by 28 (its height is never stretched, its width is): a
// coral pill on a darker base, like the message popup's OK; the game writes the label over it.
void alertButton(cairo_t* cr, int w, int h) {
    const double x = 3, y = 2, bw = w - 6, bh = h - 8;
    cairo_new_path(cr);
    roundedRect(cr, x, y + 4, bw, bh, bh / 2);
    setColor(cr, shade(pal::CORAL, -35));
    cairo_fill(cr);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x, y, bw, bh, bh / 2); }, pal::CORAL, BodyStyle{.outline = 3});
}

// A toast's strip, 64 × 64, sliced by 24 and stretched to the strip's size (shown at 85 %): a warm dark
// rounded band with a lighter rim, for white text.
void toastStrip(cairo_t* cr, int w, int h) {
    const double m = 2, r = 20;
    cairo_new_path(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    linearSource(cr, 0, m, 0, h - m, hex(0x4E3A2E), hex(0x3A2A20));
    cairo_fill(cr);
    outlinePath(
        cr, [=](cairo_t* c) { roundedRect(c, m, m, w - 2 * m, h - 2 * m, r); }, hex(0x7A6252), 2.5, 0);
}

}  // namespace

ART_FAMILY(Popups) {
    addBitmap("GatePanel", 420, 560, gatePanel);
    addBitmap("GateKey", 96, 72, [](cairo_t* cr, int w, int h) { gateKey(cr, w, h, pal::SUNNY); });
    addBitmap("GateClose", 56, 56, [](cairo_t* cr, int w, int h) { gateKey(cr, w, h, pal::CORAL); });
    addBitmap("PopBg", 440, 300, popBg);
    addBitmap("OkBtn0", 180, 70, [](cairo_t* cr, int w, int h) { okButton(cr, w, h, false); });
    addBitmap("OkBtn1", 180, 70, [](cairo_t* cr, int w, int h) { okButton(cr, w, h, true); });
    addBitmap("LoadingImg", 96, 96, spinner);
    addBitmap("AlertPanel", 120, 120, alertPanel);
    addBitmap("AlertButton", 96, 56, alertButton);
    addBitmap("ToastStrip", 64, 64, toastStrip);
}

}  // namespace art
