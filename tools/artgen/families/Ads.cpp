// Everything of the ads and the cross-promotion: the ad-free button and its particles, the offer's close
// button, the exit popup's panels and buttons (classic-layer bitmaps) and the simulated ad networks' views,
// which must read at once as ads and never as the game's own screens (grey and blue, a yellow ad badge).
// No picture holds words: one set serves both languages, and the game writes the ad's label in the
// player's own.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

constexpr unsigned AD_GREY = 0xECEFF3, AD_BLUE = 0x3B6FD8;

// The yellow badge of every simulated ad, with the little ad screen on it.
void adBadge(cairo_t* cr, double x, double y, double h) {
    cairo_new_path(cr);
    roundedRect(cr, x, y, h * 1.3, h, h * 0.2);
    setColor(cr, 0xF6C343);
    cairo_fill(cr);
    adScreen(cr, x + h * 0.65, y + h * 0.5, h * 0.8);
}

// A white arrow pointing right (open) or down into a tray (install), centred on (cx, cy), `s` tall.
void buttonArrow(cairo_t* cr, double cx, double cy, double s, bool down) {
    cairo_new_path(cr);
    if (down) {
        cairo_move_to(cr, cx, cy - s * 0.5);
        cairo_line_to(cr, cx, cy + s * 0.15);
        cairo_move_to(cr, cx - s * 0.28, cy - s * 0.1);
        cairo_line_to(cr, cx, cy + s * 0.18);
        cairo_line_to(cr, cx + s * 0.28, cy - s * 0.1);
        cairo_move_to(cr, cx - s * 0.42, cy + s * 0.2);
        cairo_line_to(cr, cx - s * 0.42, cy + s * 0.45);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.45);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.2);
    } else {
        cairo_move_to(cr, cx - s * 0.4, cy);
        cairo_line_to(cr, cx + s * 0.3, cy);
        cairo_move_to(cr, cx, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.32, cy);
        cairo_line_to(cr, cx, cy + s * 0.3);
    }
    setColor(cr, pal::WHITE);
    cairo_set_line_width(cr, std::max(2.5, s * 0.13));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void simBanner(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, AD_GREY);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, 2);
    setColor(cr, 0xB8C0CC);
    cairo_fill(cr);
    adBadge(cr, 8, h * 0.25, h * 0.5);
    // An "open" button at the right, as real banners have.
    cairo_new_path(cr);
    roundedRect(cr, w - h * 1.1, h * 0.22, h * 0.95, h * 0.56, h * 0.28);
    setColor(cr, AD_BLUE);
    cairo_fill(cr);
    buttonArrow(cr, w - h * 0.625, h * 0.5, h * 0.36, false);
}

void simBox(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, AD_GREY);
    cairo_fill(cr);
    cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
    setColor(cr, 0xB8C0CC);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    adBadge(cr, 8, 8, 26);
    // A plain product picture: blue panel with white shapes.
    cairo_new_path(cr);
    roundedRect(cr, 40, 44, w - 80, h * 0.5, 14);
    linearSource(cr, 0, 44, 0, 44 + h * 0.5, hex(0x6E97EA), hex(AD_BLUE));
    cairo_fill(cr);
    cairo_new_path(cr);
    circlePath(cr, w * 0.38, 44 + h * 0.25, h * 0.12);
    setColor(cr, hex(0xFFFFFF, 0.85));
    cairo_fill(cr);
    cairo_new_path(cr);
    roundedRect(cr, w * 0.5, 44 + h * 0.16, w * 0.2, h * 0.18, 8);
    cairo_fill(cr);
}

void simFull(cairo_t* cr, int w, int h) {
    linearSource(cr, 0, 0, 0, h, hex(0x24324A), hex(0x101722));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    adBadge(cr, 18, 18, 34);
    cairo_new_path(cr);
    roundedRect(cr, 50, h * 0.2, w - 100, h * 0.42, 26);
    linearSource(cr, 0, h * 0.2, 0, h * 0.62, hex(0x6E97EA), hex(AD_BLUE));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        circlePath(cr, w * (0.3 + 0.2 * i), h * 0.41, 34);
        setColor(cr, hex(0xFFFFFF, 0.3 + 0.25 * i));
        cairo_fill(cr);
    }
    // The game writes the ad's label at h * 0.72; a line above it stands for the advertiser's tagline.
    cairo_new_path(cr);
    roundedRect(cr, w * 0.3, h * 0.655, w * 0.4, 12, 6);
    setColor(cr, hex(0xFFFFFF, 0.35));
    cairo_fill(cr);
    cairo_new_path(cr);
    roundedRect(cr, w * 0.25, h * 0.84, w * 0.5, 64, 32);
    setColor(cr, AD_BLUE);
    cairo_fill(cr);
    buttonArrow(cr, w * 0.5, h * 0.84 + 32, 40, true);
}

// 96 x 96 ad-free button: a coral gift box with a sunny ribbon and a little ad screen crossed out on it.
void evtButton(cairo_t* cr, int w, int h) {
    groundShadow(cr, w / 2.0, h - 8, w * 0.36, 6);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 12, 36, w - 24, h - 46, 10); }, pal::CORAL);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, 6, 24, w - 12, 22, 8); }, shade(pal::CORAL, 8));
    body(
        cr, [=](cairo_t* c) { cairo_rectangle(c, w / 2.0 - 8, 24, 16, h - 34); }, pal::SUNNY,
        BodyStyle{.outline = 2.5, .gloss = false});
    for (int s : {-1, 1}) {
        body(
            cr, [=](cairo_t* c) { ellipsePath(c, w / 2.0 + s * 14, 16, 14, 9); }, pal::SUNNY,
            BodyStyle{.outline = 2.5, .gloss = false});
    }
    cairo_new_path(cr);
    circlePath(cr, w / 2.0, 64, 20);
    setColor(cr, pal::WHITE);
    cairo_fill_preserve(cr);
    setColor(cr, shade(pal::CORAL, -30));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    adScreen(cr, w / 2.0, 64, 26);
    cairo_move_to(cr, w / 2.0 - 13, 77);
    cairo_line_to(cr, w / 2.0 + 13, 51);
    setColor(cr, pal::RED);
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// 64 x 64 close button: a white disc with a coral ring and a brown X.
void closeButton(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
    body(
        cr, [=](cairo_t* c) { circlePath(c, cx, cy, r); }, pal::WHITE,
        BodyStyle{.outline = 4, .gloss = false, .hasOutlineColor = true, .outlineColor = hex(pal::CORAL)});
    cairo_move_to(cr, cx - r * 0.4, cy - r * 0.4);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.4);
    cairo_move_to(cr, cx + r * 0.4, cy - r * 0.4);
    cairo_line_to(cr, cx - r * 0.4, cy + r * 0.4);
    setColor(cr, pal::BROWN);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Soft white particle with a four-pointed glint: tinted by the emitters' colours.
void glint(cairo_t* cr, int w, int h) {
    radialSource(cr, w / 2.0, h / 2.0, w / 2.0, hex(0xFFFFFF, 1), hex(0xFFFFFF, 0));
    cairo_paint(cr);
    sparkle(cr, w / 2.0, h / 2.0, w * 0.42, hex(0xFFFFFF));
}

// The exit popup's panel: cream with a coral frame; the icons' shelf at the top, the banner's window in the
// middle (portrait) or at the top centre (landscape); the buttons carry the words.
void exitPanel(cairo_t* cr, int w, int h, bool portrait) {
    const double m = 8;
    body(
        cr, [=](cairo_t* c) { roundedRect(c, m, m, w - 2 * m, h - 2 * m, 40); }, pal::CREAM,
        BodyStyle{.outline = 0, .gloss = false});
    cairo_new_path(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 40);
    setColor(cr, pal::CORAL);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Icon shelf, behind the four icons (portrait y = -313, landscape y = 143 around the centre).
    const double shelfY = portrait ? h / 2.0 - 313 - 12 : h / 2.0 + 143 - 12;
    cairo_new_path(cr);
    roundedRect(cr, 24, shelfY, w - 48, 110, 24);
    setColor(cr, pal::TILE);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i)
        sparkle(cr, w / 2.0 + (i - 1) * 40, portrait ? shelfY + 124 : shelfY - 14, 8, hex(pal::SUNNY));
    // The 300 x 250 banner's window (its own view lies above the popup).
    const double bx = w / 2.0 - 156, by = portrait ? h / 2.0 - 131 : 0;
    if (portrait) {
        cairo_new_path(cr);
        roundedRect(cr, bx, by, 312, 262, 12);
        setColor(cr, hex(0xE4D6C4));
        cairo_fill(cr);
    }
}

void exitButton(cairo_t* cr, int w, int h, unsigned colour, const char* label) {
    const double x = 4, y = 3, bw = w - 8, bh = h - 12;
    cairo_new_path(cr);
    roundedRect(cr, x, y + 5, bw, bh, bh / 2);
    setColor(cr, shade(colour, -35));
    cairo_fill(cr);
    body(
        cr, [=](cairo_t* c) { roundedRect(c, x, y, bw, bh, bh / 2); }, colour);
    TextStyle t{label, 34, pal::WHITE};
    const Rgb dark = shade(colour, -45);
    t.outline = (unsigned(dark.r * 255) << 16) | (unsigned(dark.g * 255) << 8) | unsigned(dark.b * 255);
    t.outlineWidth = 5;
    drawText(cr, t, x, y, bw, bh);
}

}  // namespace

ART_FAMILY(Ads) {
    addFrame("AdfreeTexture", "evtBtn0000", 96, 96, evtButton);
    addFrame("AdfreeTexture", "xBtnA0000", 64, 64, closeButton);
    addFrame("AdfreeTexture", "evtPs0000", 24, 24, glint);
    addFrame("AdfreeTexture", "adfreeParticle0000", 32, 32, glint);
    addBitmap("SimAdBanner", 480, 64, simBanner);
    addBitmap("SimAdBox", 300, 250, simBox);
    addBitmap("SimAdFull", 480, 800, simFull);
    // The exit popup: one background per layout (frame 5 portrait, 6 landscape) and language.
    addBitmap("exitBg0005", 470, 700, [](cairo_t* cr, int w, int h) { exitPanel(cr, w, h, true); });
    addBitmap("exitBg0006", 860, 500, [](cairo_t* cr, int w, int h) { exitPanel(cr, w, h, false); });
    addBitmap("exitOk0001", 168, 76,
              [](cairo_t* cr, int w, int h) { exitButton(cr, w, h, pal::CORAL, "종료"); });
    addBitmap("exitOk0002", 168, 76,
              [](cairo_t* cr, int w, int h) { exitButton(cr, w, h, pal::CORAL, "QUIT"); });
    addBitmap("exitCancel0001", 168, 76,
              [](cairo_t* cr, int w, int h) { exitButton(cr, w, h, pal::MINT, "취소"); });
    addBitmap("exitCancel0002", 168, 76,
              [](cairo_t* cr, int w, int h) { exitButton(cr, w, h, pal::MINT, "STAY"); });
}

}  // namespace art
