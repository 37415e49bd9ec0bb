// artgen-service: the pictures the reference web service hands out by default — a house-ad banner and an
// exit-popup icon for each of four made-up games of the maker (both wordless: they are asked for without a
// language), and the install and run reward offers (Korean and English) of two of them. They live apart
// from the game's own pictures, in one folder.
// Usage: artgen-service --out <folder>
#include <cairo.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/artgen/Art.h"
#include "tools/artgen/Style.h"

namespace art {
namespace {

// Paints a fixed set of PNG pictures with cairo and saves them into one folder. run reads the
// arguments and walks kGames, handing write a lambda for each picture; write owns the cairo
// surface, calls the lambda and saves the result. The lambdas lead to banner, icon or offer, which
// paint the background first, then the food through drawFood and any button over it, since later
// shapes cover earlier ones. Shapes travel as functions that lay a path, so one outline can be
// laid again after cairo has used it up. A failure is thrown and ends in main as exit code 1.
enum class Food { Dumpling, Pancake, Fruit, Noodle };

// kGames fills the fields by position, so their order here must match the rows. code names the
// banner and icon files, slug the offer files, and the two titles are drawn by offer alone.
struct Game {
    const char* code;  // lower-case game code, as in the file names
    const char* slug;
    const char* title;
    const char* titleEn;
    Food food;
    unsigned top, bottom;  // background gradient
};
// Row order matters: run draws reward offers for the first kOfferGames rows, so a row put in front
// changes which games have them.
const Game kGames[] = {
    {"m0101", "dumpling", "만두 주방", "Dumpling Kitchen", Food::Dumpling, 0xFFE3B0, pal::ORANGE},
    {"m0102", "pancake", "팬케이크 파티", "Pancake Party", Food::Pancake, 0xFFF1C9, pal::PINK},
    {"m0103", "fruit", "과일 가게", "Fruit Market", Food::Fruit, 0xE4F6D2, pal::MINT},
    {"m0104", "noodle", "국수 가게", "Noodle House", Food::Noodle, 0xDDF1FF, pal::SKY},
};
// Must not exceed the number of rows in kGames, because run uses it as the index bound. Each of
// these games gets four offers: install and run, in two languages.
constexpr int kOfferGames = 2;

// s is the width of the dumpling, from cx - s/2 to cx + s/2. As in the other food functions, the
// measures are fractions of s, so one drawing serves both the banner's 36 and the offer's 250.
void dumpling(cairo_t* cr, double cx, double cy, double s) {
    PathFn half = [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.5, cy + s * 0.18);
        cairo_curve_to(c, cx - s * 0.45, cy - s * 0.45, cx + s * 0.45, cy - s * 0.45, cx + s * 0.5,
                       cy + s * 0.18);
        cairo_curve_to(c, cx + s * 0.2, cy + s * 0.32, cx - s * 0.2, cy + s * 0.32, cx - s * 0.5,
                       cy + s * 0.18);
        cairo_close_path(c);
    };
    groundShadow(cr, cx, cy + s * 0.3, s * 0.5, s * 0.08);
    body(cr, half, pal::SHELL);
    setColor(cr, shade(pal::SHELL, -25));
    // The floor keeps the folds visible at small sizes: s = 36 would give 0.9 and gets 1.5, while
    // s = 250 gives 6.25.
    cairo_set_line_width(cr, std::max(1.5, s * 0.025));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Five folds, the outer ones starting lower to follow the curved top. With s = 100 the middle
    // one starts 20 above cy and the outermost 10 above it, 28 to either side. The single stroke
    // after the loop draws them all.
    for (int i = -2; i <= 2; ++i) {
        double x = cx + i * s * 0.14;
        cairo_move_to(cr, x, cy - s * 0.2 + std::abs(i) * s * 0.05);
        cairo_line_to(cr, x + s * 0.03, cy - s * 0.05 + std::abs(i) * s * 0.04);
    }
    cairo_stroke(cr);
}

void pancake(cairo_t* cr, double cx, double cy, double s) {
    groundShadow(cr, cx, cy + s * 0.34, s * 0.55, s * 0.08);
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy + s * 0.28, s * 0.56, s * 0.1); }, pal::WHITE);
    // Stacked from the bottom up, with centres at 0.18, 0.04 and -0.10 of s. The step equals the
    // layer height of 0.14, so the layers touch without a gap; changing one means changing the
    // other.
    for (int i = 0; i < 3; ++i) {
        double y = cy + s * (0.18 - i * 0.14);
        body(
            cr,
            [=](cairo_t* c) { roundedRect(c, cx - s * 0.44, y - s * 0.07, s * 0.88, s * 0.14, s * 0.07); },
            0xE9A94B);
    }
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy - s * 0.2, s * 0.36, s * 0.07); }, pal::SAUCE,
        BodyStyle{.gloss = true});
    body(
        cr, [=](cairo_t* c) { roundedRect(c, cx - s * 0.09, cy - s * 0.32, s * 0.18, s * 0.1, s * 0.03); },
        pal::SUNNY);
}

void fruit(cairo_t* cr, double cx, double cy, double s) {
    groundShadow(cr, cx, cy + s * 0.34, s * 0.55, s * 0.08);
    // The orange circle comes first so that the larger red one overlaps it and appears in front.
    body(
        cr, [=](cairo_t* c) { circlePath(c, cx + s * 0.2, cy + s * 0.08, s * 0.24); }, pal::ORANGE);
    body(
        cr, [=](cairo_t* c) { circlePath(c, cx - s * 0.14, cy + s * 0.02, s * 0.3); }, pal::RED);
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx - s * 0.04, cy - s * 0.32, s * 0.12, s * 0.06); },
        pal::GREEN);
    setColor(cr, pal::BROWN);
    cairo_set_line_width(cr, std::max(1.5, s * 0.03));
    cairo_move_to(cr, cx - s * 0.14, cy - s * 0.26);
    cairo_line_to(cr, cx - s * 0.12, cy - s * 0.38);
    cairo_stroke(cr);
}

void noodle(cairo_t* cr, double cx, double cy, double s) {
    groundShadow(cr, cx, cy + s * 0.36, s * 0.5, s * 0.08);
    // Only stored here and painted after the strands, so that the front of the bowl hides whatever
    // hangs below its rim at cy - 0.04 s.
    PathFn bowl = [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.52, cy - s * 0.04);
        cairo_line_to(c, cx + s * 0.52, cy - s * 0.04);
        cairo_curve_to(c, cx + s * 0.5, cy + s * 0.32, cx + s * 0.25, cy + s * 0.38, cx, cy + s * 0.38);
        cairo_curve_to(c, cx - s * 0.25, cy + s * 0.38, cx - s * 0.5, cy + s * 0.32, cx - s * 0.52,
                       cy - s * 0.04);
        cairo_close_path(c);
    };
    body(
        cr, [=](cairo_t* c) { ellipsePath(c, cx, cy - s * 0.04, s * 0.5, s * 0.1); }, pal::ONION);
    setColor(cr, shade(pal::ONION, -30));
    cairo_set_line_width(cr, std::max(1.5, s * 0.025));
    for (int i = 0; i < 4; ++i) {
        double y = cy - s * 0.08 + i * s * 0.03;
        cairo_move_to(cr, cx - s * 0.36, y);
        // Each relative curve ends at the height it began, 0.12 s further right, so six of them
        // span 0.72 s, from cx - 0.36 s to cx + 0.36 s.
        for (int k = 0; k < 6; ++k)
            cairo_rel_curve_to(cr, s * 0.03, -s * 0.04, s * 0.09, -s * 0.04, s * 0.12, 0);
    }
    cairo_stroke(cr);
    body(cr, bowl, pal::RED);
    setColor(cr, pal::WHITE);
    cairo_set_line_width(cr, std::max(1.5, s * 0.03));
    cairo_move_to(cr, cx - s * 0.3, cy + s * 0.12);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.12);
    cairo_stroke(cr);
}

// There is no default case: a new Food value needs its own case here, or nothing is drawn for it.
void drawFood(cairo_t* cr, Food f, double cx, double cy, double s) {
    switch (f) {
        case Food::Dumpling:
            return dumpling(cr, cx, cy, s);
        case Food::Pancake:
            return pancake(cr, cx, cy, s);
        case Food::Fruit:
            return fruit(cr, cx, cy, s);
        case Food::Noodle:
            return noodle(cr, cx, cy, s);
    }
}

void background(cairo_t* cr, const Game& g, double x, double y, double w, double h, double r) {
    PathFn card = [=](cairo_t* c) { roundedRect(c, x, y, w, h, r); };
    // A path left on the context by earlier drawing would otherwise be filled together with the
    // card.
    cairo_new_path(cr);
    card(cr);
    linearSource(cr, 0, y, 0, y + h, hex(g.top), hex(g.bottom));
    cairo_fill(cr);
    // cairo_fill has consumed the path, so the outline gets the function and lays it anew.
    outlinePath(cr, card, hex(g.bottom));
    // Sized by the shorter side, so the flat banner gets small sparkles: min(476, 56) * 0.06 is
    // about 3.4.
    sparkle(cr, x + w * 0.12, y + h * 0.22, std::min(w, h) * 0.06, hex(pal::WHITE, 0.9));
    sparkle(cr, x + w * 0.9, y + h * 0.75, std::min(w, h) * 0.05, hex(pal::WHITE, 0.8));
}

// 480 × 60: the banner across the title screen's wall, under the title. The game asks for it without
// saying its language, so it holds no words: the game's food large at the left, a row of it smaller
// across the middle, and a download button at the right.
void banner(cairo_t* cr, const Game& g, int w, int h) {
    background(cr, g, 2, 2, w - 4, h - 4, 16);
    drawFood(cr, g.food, 44, h * 0.5 + 2, 58);
    // The centres fall at x = 138, 204, 270 and 336, which keeps the row clear of the button that
    // starts at 396.
    for (int i = 0; i < 4; ++i) drawFood(cr, g.food, 138 + i * 66, h * 0.5 + 3, 36);
    sparkle(cr, 104, h * 0.32, 5, hex(pal::WHITE, 0.9));
    sparkle(cr, 396, h * 0.7, 4, hex(pal::WHITE, 0.85));
    // In the 480 × 60 picture the button spans x 396 to 468 and y 11 to 49. Its corner radius is
    // half its height, giving round ends.
    const double bx = w - 84, by = h * 0.5 - 19, bw = 72, bh = 38;
    PathFn button = [=](cairo_t* c) { roundedRect(c, bx, by, bw, bh, bh / 2); };
    body(cr, button, pal::GREEN);
    // A download arrow into a tray, white with the button's darker outline: a store's sign, unlike the
    // title's own start button.
    const double cx = bx + bw / 2, top = by + 7;
    // Three open lines: shaft, arrow head and tray. It is a function because the loop below needs
    // the same path twice and cairo_stroke clears it.
    auto sign = [=](cairo_t* c) {
        cairo_move_to(c, cx, top);
        cairo_line_to(c, cx, top + 17);
        cairo_move_to(c, cx - 8, top + 10);
        cairo_line_to(c, cx, top + 18);
        cairo_line_to(c, cx + 8, top + 10);
        cairo_move_to(c, cx - 12, top + 20);
        cairo_line_to(c, cx - 12, top + 24);
        cairo_line_to(c, cx + 12, top + 24);
        cairo_line_to(c, cx + 12, top + 20);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The wide dark stroke goes first and the white one over it, leaving a rim of (8 - 4) / 2 = 2
    // on each side. The cast gives both pairs one type, which the braced list needs.
    for (auto [colour, width] : {std::pair{0x3F7A1Cu, 8.0}, std::pair{unsigned(pal::WHITE), 4.0}}) {
        cairo_new_path(cr);
        sign(cr);
        setColor(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
}

// 96 × 96: an icon of the exit popup.
void icon(cairo_t* cr, const Game& g, int w, int h) {
    background(cr, g, 3, 3, w - 6, h - 6, 20);
    drawFood(cr, g.food, w * 0.5, h * 0.52, w * 0.7);
}

// 400 × 600: a full-screen reward offer (install or run), with room for the close button at the top right.
void offer(cairo_t* cr, const Game& g, bool install, bool korean, int w, int h) {
    background(cr, g, 3, 3, w - 6, h - 6, 28);
    drawText(cr,
             TextStyle{.text = korean ? g.title : g.titleEn,
                       .size = 48,
                       .fill = pal::WHITE,
                       .outline = pal::BROWN,
                       .outlineWidth = 8},
             30, 70, w - 60, 90);
    // The centre is at y = 288, between the title box ending at 160 and the text line starting at
    // 410; a larger food would run into them.
    drawFood(cr, g.food, w * 0.5, h * 0.48, 250);
    std::string line = install ? (korean ? "설치하면 광고가 사라져요!" : "Install it and the ads go away!")
                               : (korean ? "열어 보면 광고가 사라져요!" : "Open it and the ads go away!");
    drawText(cr, TextStyle{.text = line, .size = 26, .fill = pal::BROWN}, 30, h - 190, w - 60, 50);
    PathFn button = [=](cairo_t* c) { roundedRect(c, w * 0.5 - 120, h - 120, 240, 72, 36); };
    body(cr, button, install ? pal::GREEN : pal::CORAL);
    drawText(cr,
             TextStyle{.text = install ? (korean ? "설치하기" : "Install") : (korean ? "실행하기" : "Play"),
                       .size = 36,
                       .fill = pal::WHITE,
                       .outline = install ? 0x3F7A1Cu : 0xB6452Bu,
                       .outlineWidth = 5},
             w * 0.5 - 120, h - 120, 240, 72);
}

void write(const std::string& dir, const std::string& name, int w, int h, const DrawFn& draw) {
    // A new ARGB32 surface is fully transparent, so the margin and the corners outside the rounded
    // card stay see-through in the PNG.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr, w, h);
    cairo_destroy(cr);
    std::string path = dir + "/" + name + ".png";
    // The status is kept until the surface is released, so the throw below does not leak it.
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("artgen-service: cannot write " + path + ": " + cairo_status_to_string(st));
}

int run(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A trailing --out with no value falls through to the error branch. When the option is
        // repeated, the last folder wins.
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            throw std::runtime_error("artgen-service: unknown argument " + a +
                                     " (usage: artgen-service --out DIR)");
    }
    if (out.empty()) throw std::runtime_error("artgen-service: --out <folder> is required");
    ::mkdir(out.c_str(), 0755);
    // With four games and two of them with offers, this ends at 4 * 2 + 2 * 4 = 16.
    int count = 0;
    for (const Game& g : kGames) {
        // The lambdas capture by reference, which holds because write calls them before it
        // returns.
        write(out, std::string("housead_") + g.code, 480, 60,
              [&](cairo_t* cr, int w, int h) { banner(cr, g, w, h); });
        write(out, std::string("icon_") + g.code, 96, 96,
              [&](cairo_t* cr, int w, int h) { icon(cr, g, w, h); });
        count += 2;
    }
    for (int i = 0; i < kOfferGames; ++i) {
        const Game& g = kGames[i];
        for (bool install : {true, false})
            for (bool korean : {true, false}) {
                // Gives, for example, offer_dumpling_install_ko.
                std::string name = std::string("offer_") + g.slug + (install ? "_install_" : "_run_") +
                                   (korean ? "ko" : "en");
                write(out, name, 400, 600,
                      [&](cairo_t* cr, int w, int h) { offer(cr, g, install, korean, w, h); });
                ++count;
            }
    }
    std::printf("artgen-service: %d pictures written to %s\n", count, out.c_str());
    return 0;
}

}  // namespace
}  // namespace art

int main(int argc, char** argv) {
    try {
        return art::run(argc, argv);
    } catch (const std::exception& e) {
        // The messages thrown by run and write already begin with the program's name, so none is
        // added.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
