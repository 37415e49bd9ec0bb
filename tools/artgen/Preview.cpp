// Screen compositions for judging the art (artgen --preview DIR).
#include "tools/artgen/Preview.h"

#include <vector>

#include "tools/artgen/Art.h"
#include "tools/artgen/Packer.h"
#include "tools/artgen/Style.h"

namespace art {

namespace {

// Builds fixed 480 × 800 mock screens out of registered pictures and writes them as PNG files,
// plus one file per atlas. writePreviews hands each scene function to screen, which makes the
// canvas, runs the scene and passes the surface to save. Scenes paint back to front through place,
// which looks pictures up by name with find; the first match wins, atlases before loose bitmaps,
// and the pointer refers into the registry. A name that is not found costs only that picture.
const Picture* find(const Registry& reg, const std::string& name) {
    for (const auto& [atlas, frames] : reg.atlases)
        for (const Picture& p : frames)
            if (p.name == name) return &p;
    for (const Picture& p : reg.bitmaps)
        if (p.name == name) return &p;
    return nullptr;
}

// Draws picture `name` with its top-left at (x, y) (or its centre when `centred`), scaled by `scale`.
void place(cairo_t* cr, const Registry& reg, const std::string& name, double x, double y,
           bool centred = false, double scale = 1.0) {
    const Picture* p = find(reg, name);
    if (!p) {
        std::fprintf(stderr, "preview: no picture %s\n", name.c_str());
        return;
    }
    // The surface belongs to this function and is released at the end, so a picture used twice is
    // rendered twice.
    cairo_surface_t* s = renderPicture(*p);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Comes after the scale, so the half-size shift is scaled too and the middle stays on (x, y).
    // At scale 1 a 200 × 80 picture centred on (240, 640) starts at (140, 600).
    if (centred) cairo_translate(cr, -(p->w / 2), -(p->h / 2));
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// Takes over the caller's reference: the surface must not be used after this call.
void save(cairo_surface_t* s, const std::string& path) {
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

using Scene = void (*)(cairo_t*, const Registry&);

void screen(const Registry& reg, const std::string& path, Scene scene) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 480, 800);
    cairo_t* cr = cairo_create(s);
    setColor(cr, 0x202020);
    cairo_paint(cr);
    scene(cr, reg);
    // The context holds its own reference to the surface, so it goes first and save drops the last
    // one.
    cairo_destroy(cr);
    save(s, path);
}

void titleScene(cairo_t* cr, const Registry& reg) {
    place(cr, reg, "intro0000", 0, 0);
    place(cr, reg, "title0001", 20, 10);
    place(cr, reg, "taptostart0000", 240, 640, true);
    place(cr, reg, "onSoundBtn0000", 480 - 92, 0);
    place(cr, reg, "moreGamesM0000", 0, 470);
    TextStyle ver{"Ver. PLINDO1.0", 16, 0xFFFFFF};
    drawText(cr, ver, 360, 690, 100, 20);
}

void titleKoScene(cairo_t* cr, const Registry& reg) {
    place(cr, reg, "intro0000", 0, 0);
    place(cr, reg, "title0000", 20, 10);
    place(cr, reg, "taptostart0000", 240, 640, true);
    place(cr, reg, "offSoundBtn0000", 480 - 92, 0);
    place(cr, reg, "moreGamesM0000", 0, 470);
}

void kitchen(cairo_t* cr, const Registry& reg) {
    place(cr, reg, "gameT0000", 0, 0);
    place(cr, reg, "gameB0000", 0, 400);
}

void choiceScene(cairo_t* cr, const Registry& reg) {
    kitchen(cr, reg);
    const double ys[3] = {123, 306, 490};
    const double tx[3] = {225, 25, 235};
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 240, ys[k]);
        cairo_scale(cr, 0.9, 0.9);
        // Puts the card's point (220, 85) on (240, ys[k]) at 0.9 size. For k = 0 the card's corner
        // lands at (42, 46.5), and its text at x = 42 + 225 × 0.9 = 244.5.
        cairo_translate(cr, -220, -85);
        place(cr, reg, "mPic" + std::to_string(k) + "0000", 0, 0);
        place(cr, reg, "mTxt" + std::to_string(k) + "0001", tx[k], 25);
        cairo_restore(cr);
    }
    place(cr, reg, "guideYoppa0000", 10, 560);
    place(cr, reg, "guideBubble0000", 190, 600);
    place(cr, reg, "guideTxt0000", 235, 625);
}

void boardScene(cairo_t* cr, const Registry& reg) {
    kitchen(cr, reg);
    place(cr, reg, "plate0000", 40, 275);
    place(cr, reg, "dish0000", 82, 185, true);
    place(cr, reg, "dishMat0000", 82, 175, true);
    place(cr, reg, "nextBtn0000", 350, 640);
    place(cr, reg, "arrow0000", 240, 360, true);
    // Tongs holding a breaded cutlet (type 1) at the tray's place.
    cairo_save(cr);
    cairo_translate(cr, 260, 330);
    // Order matters: the cutlet is painted between the two tong pictures, so one lies behind it
    // and one in front.
    place(cr, reg, "tongsB0001", -7, -170);
    place(cr, reg, "cMeat0002", -130, -30);
    place(cr, reg, "tongsT0001", -58, -160);
    cairo_restore(cr);
}

void popupScene(cairo_t* cr, const Registry& reg) {
    kitchen(cr, reg);
    // Dims only what is already painted; the icons and dialog below keep full brightness.
    cairo_rectangle(cr, 0, 0, 480, 800);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    // Five columns 96 apart and rows 88 apart: i = 23 is column 3, row 4, centred on (338, 412).
    for (int i = 0; i < 24; ++i)
        place(cr, reg, frameName("icon2", i), 50 + (i % 5) * 96, 60 + (i / 5) * 88, true);
    place(cr, reg, "backBtnS0000", 171, 620);
    place(cr, reg, "PopBg", 20, 250);
    place(cr, reg, "OkBtn0", 150, 490);
    place(cr, reg, "LoadingImg", 360, 660);
    TextStyle msg{"Network connection error.", 20, 0xFFFFFF};
    drawText(cr, msg, 40, 300, 400, 150);
}

void sheets(const Registry& reg, const std::string& dir) {
    for (const auto& [picture, frames] : reg.atlases) {
        PackedAtlas packed = packFrames(picture, frames);
        cairo_surface_t* sheet = composeAtlas(packed, frames);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packed.width, packed.height);
        cairo_t* cr = cairo_create(s);
        setColor(cr, 0x6E7B8A);
        cairo_paint(cr);
        // Painted over the flat colour, so transparent parts of the sheet show the backdrop.
        cairo_set_source_surface(cr, sheet, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(sheet);
        save(s, dir + "/sheet_" + picture + ".png");
    }
}

}  // namespace

// Nothing here creates `dir`, so it must exist beforehand.
void writePreviews(const Registry& reg, const std::string& dir) {
    screen(reg, dir + "/title_en.png", titleScene);
    screen(reg, dir + "/title_ko.png", titleKoScene);
    screen(reg, dir + "/choice.png", choiceScene);
    screen(reg, dir + "/board.png", boardScene);
    screen(reg, dir + "/popup.png", popupScene);
    sheets(reg, dir);
}

}  // namespace art
