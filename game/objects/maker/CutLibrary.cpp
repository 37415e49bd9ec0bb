// The ingredient library of the cutting board, one row per kind.
#include "game/objects/maker/CutLibrary.h"

#include <array>
#include <optional>

#include "game/objects/maker/CutTemplete.h"

namespace {

using T = CutTemplete;

// Sets `present`, which a default CutLine leaves false; that is how a row says that a stage has no
// guide line.
CutLine ln(int kind, float x, float y, float stepX, float angle = 0, float alpha = 1) {
    return CutLine{true, kind, x, y, stepX, angle, alpha};
}
CutArrow ar(float x, float y, float angle = 0) {
    return CutArrow{true, x, y, angle, false};
}
// Same as ar() but with `touch` set, for a stage that is tapped instead of cut along a line.
CutArrow touchAt(float x, float y) {
    return CutArrow{true, x, y, 0, true};
}

// A kind with a single cutting stage leaves out line2 and arrow2, which then stay not present.
// skin and hitMax keep their zeros unless peeled() wraps the row.
CutRow row(int cutType, int cutSound, eng::Point body, eng::Point cutBody, CutLine line, CutArrow arrow,
           CutLine line2 = {}, CutArrow arrow2 = {}) {
    CutRow r;
    r.cutType = cutType;
    r.cutSound = cutSound;
    r.body = body;
    r.cutBody = cutBody;
    r.line = line;
    r.arrow = arrow;
    r.line2 = line2;
    r.arrow2 = arrow2;
    return r;
}

// Turns a finished row into a peel row. A hitMax above 0 is also what makes CutIngredient::build()
// look for a skin texture, so it must not be set on other kinds.
CutRow peeled(CutRow r, eng::Point skin) {
    r.skin = skin;
    r.hitMax = 54;
    return r;
}

// A kind that gets no row here stays an empty optional, for which row() answers nullptr.
std::array<std::optional<CutRow>, T::KIND_COUNT> buildTable() {
    std::array<std::optional<CutRow>, T::KIND_COUNT> t;
    // CutIngredient::build() reads this (0, 0) as no cut body.
    const eng::Point none{};
    // The fourth number of a line is its step per cut, negative for leftward: this one stands at x
    // 230, then 205, then 180.
    t[T::STRAWBERRY] =
        row(T::CUT_ONCE, T::CUT_SOUND_SMALL, {240, 440}, none, ln(T::LINE_S, 230, 440, -25), ar(230, 440));
    t[T::MEAT] = row(T::CUT_ROLL_CUT, T::CUT_SOUND_NORMAL, {210, 440}, {230, 440},
                     ln(T::LINE_B, 260, 440, -26), ar(260, 440), ln(T::LINE_B, 260, 440, -26), ar(260, 440));
    t[T::GONION] =
        row(T::CUT_ONCE, T::CUT_SOUND_NORMAL, {240, 440}, none, ln(T::LINE_S, 355, 440, -27), ar(355, 440));
    t[T::MUSHROOM] =
        row(T::CUT_ONCE, T::CUT_SOUND_SMALL, {240, 440}, none, ln(T::LINE_S, 230, 440, -18), ar(230, 440));
    t[T::ONION] = row(T::CUT_ROLL_CUT, T::CUT_SOUND_NORMAL, {210, 440}, {260, 440},
                      ln(T::LINE_B, 260, 460, -26), ar(260, 460), ln(T::LINE_B, 280, 440, -26), ar(280, 440));
    t[T::CABBAGE] =
        row(T::CUT_ONCE, T::CUT_SOUND_NORMAL, {240, 440}, none, ln(T::LINE_B, 310, 440, -35), ar(310, 440));
    // The first line has step 0 and stays at x 210 however often it is advanced; the second starts
    // at 320 and goes to 285, then 250.
    t[T::PUMPKIN] =
        row(T::CUT_ROLL_CUT, T::CUT_SOUND_NORMAL, {210, 440}, {260, 440}, ln(T::LINE_BB, 210, 440, 0),
            ar(210, 440), ln(T::LINE_M, 320, 440, -35), ar(320, 440));
    t[T::CARROT] = row(T::CUT_ROLL_CUT, T::CUT_SOUND_NORMAL, {200, 440}, {260, 440},
                       ln(T::LINE_BB, 200, 440, 0), ar(200, 440), ln(T::LINE_M, 310, 440, -36), ar(310, 440));
    // The skin is placed by its top-left corner but the body by its middle: (135, 370) lies 75
    // left of and 70 above (210, 440), which centres a skin of 150 by 140 on the body.
    t[T::POTATO] =
        peeled(row(T::PEEL_CUT_TWICE, T::CUT_SOUND_NORMAL, {210, 440}, {250, 440},
                   ln(T::LINE_M, 260, 440, -26), ar(260, 460), ln(T::LINE_M, 250, 440, -26), ar(250, 440)),
               {135, 370});
    // No guide line at all, only the touch arrow, 30 above the body's middle.
    t[T::GARLIC] = row(T::CUT_PUSH, T::CUT_SOUND_SMALL, {240, 440}, none, {}, touchAt(240, 410));
    t[T::CUCUMBER] = row(T::CUT_CUT, T::CUT_SOUND_NORMAL, {230, 440}, {240, 450}, ln(T::LINE_S, 220, 440, 0),
                         ar(220, 440), ln(T::LINE_B, 270, 450, -24), ar(270, 450));
    // Line and arrow share the angle of 55 degrees, yet the step still moves the line along x
    // only: 340, 301, 262.
    t[T::JULIENNE_CUCUMBER] =
        row(T::CUT_CUT, T::CUT_SOUND_NORMAL, {240, 440}, {240, 444}, ln(T::LINE_B, 340, 440, -39, 55),
            ar(340, 440, 55), ln(T::LINE_B, 380, 440, -46, 55), ar(380, 440, 55));
    // The tap comes first: the first stage has a touch arrow and no line, the second a line that
    // stays in place. PEA has the two the other way round.
    t[T::EGG] = row(T::CUT_PUSH_ONCE, T::CUT_SOUND_NORMAL, {240, 440}, {240, 444}, {}, touchAt(242, 410),
                    ln(T::LINE_M, 240, 440, 0), ar(240, 440));
    t[T::PEA] = row(T::CUT_ONCE_PUSH, T::CUT_SOUND_NORMAL, {200, 440}, {280, 500}, ln(T::LINE_B, 210, 440, 0),
                    ar(210, 440), {}, touchAt(210, 440));
    t[T::PINEAPPLE] = peeled(row(T::PEEL_CUT_ONCE, T::CUT_SOUND_NORMAL, {210, 440}, {260, 440},
                                 ln(T::LINE_B, 270, 440, -40), ar(270, 460)),
                             {108, 324});
    // The second line lies at -90 degrees, the angle at which CutKnife takes leftward and
    // rightward moves for its strokes instead of up and down.
    t[T::CUT_PINEAPPLE] =
        row(T::CUT_CUT, T::CUT_SOUND_NORMAL, {230, 444}, {230, 440}, ln(T::LINE_B, 233, 440, 0), ar(233, 440),
            ln(T::LINE_B, 230, 440, 0, -90), ar(230, 440, -90));
    t[T::SLICE_MEAT] =
        row(T::CUT_ONCE, T::CUT_SOUND_NORMAL, {240, 440}, none, ln(T::LINE_B, 230, 440, -45), ar(230, 440));
    t[T::MINI_TOMATO] = row(T::CUT_PUSH_ONCE, T::CUT_SOUND_SMALL, {240, 440}, {239, 450}, {},
                            touchAt(242, 410), ln(T::LINE_S, 240, 440, 0), ar(240, 440));
    t[T::HERB] =
        row(T::CUT_ONCE, T::CUT_SOUND_SMALL, {240, 440}, none, ln(T::LINE_B, 270, 440, -30), ar(270, 440));
    t[T::POTATO_FRY] = peeled(row(T::PEEL_CUT_ONCE, T::CUT_SOUND_NORMAL, {210, 440}, {230, 440},
                                  ln(T::LINE_M, 260, 440, -22), ar(260, 460)),
                              {135, 370});
    // Opacity 0 keeps the line unseen while it still serves as the hit zone of the row cut. The
    // arrow has its own place and angle, away from the line.
    t[T::SLICE_CMEAT] = row(T::CUT_ROW_ONCE, T::CUT_SOUND_ROW, {210, 460}, {210, 440},
                            ln(T::LINE_B, 170, 430, 0, 0, 0), ar(300, 540, 90));
    t[T::SLICE_FMEAT] = row(T::CUT_ROW_ONCE, T::CUT_SOUND_ROW, {210, 460}, {210, 430},
                            ln(T::LINE_B, 170, 430, 0, 0, 0), ar(300, 540, 90));
    // The two lines lie on either side of the body's middle at y 440, the first 40 below it and
    // the second 30 above.
    t[T::CRUSH_EGG] =
        row(T::CUT_CUT, T::CUT_SOUND_NORMAL, {230, 440}, {230, 444}, ln(T::LINE_M, 230, 480, -27),
            ar(230, 480), ln(T::LINE_M, 260, 410, -27), ar(260, 410));
    t[T::CRUSH_CUCUMBER] =
        row(T::CUT_ONCE, T::CUT_SOUND_SMALL, {240, 440}, none, ln(T::LINE_B, 260, 440, -22), ar(260, 440));
    return t;
}

}  // namespace

// The table is built on the first call and never changes, so the pointers handed out stay good for
// the rest of the run. The range test must come before the indexing.
const CutRow* CutLibrary::row(int kind) {
    static const auto table = buildTable();
    if (kind < 0 || kind >= T::KIND_COUNT || !table[kind]) return nullptr;
    return &*table[kind];
}

// Indexed by kind, so the order must follow the kind numbers. If KIND_COUNT grows without a name
// added here, the last entries are null pointers, and CutIngredient::build() makes a std::string
// of the answer.
const char* CutLibrary::kindName(int kind) {
    static const char* const names[T::KIND_COUNT] = {"STRAWBERRY",  "LEMON",
                                                     "MEAT",        "GONION",
                                                     "MUSHROOM",    "ONION",
                                                     "CABBAGE",     "PUMPKIN",
                                                     "CARROT",      "",
                                                     "POTATO",      "GARLIC",
                                                     "CUCUMBER",    "JULIENNE_CUCUMBER",
                                                     "EGG",         "PEA",
                                                     "PINEAPPLE",   "CUT_PINEAPPLE",
                                                     "SLICE_MEAT",  "MINI_TOMATO",
                                                     "HERB",        "POTATO_FRY",
                                                     "SLICE_CMEAT", "SLICE_FMEAT",
                                                     "CRUSH_EGG",   "CRUSH_CUCUMBER"};
    return kind >= 0 && kind < T::KIND_COUNT ? names[kind] : "";
}

// Indexed by cut type. The bound of 10 below is written by hand and has to change together with
// this list.
const char* CutLibrary::cutName(int cutType) {
    static const char* const names[] = {"CUT_ONCE",      "CUT_ROLL_CUT", "PEEL_CUT_ONCE", "PEEL_CUT_TWICE",
                                        "CUT_PUSH",      "CUT_MOVE",     "CUT_CUT",       "CUT_PUSH_ONCE",
                                        "CUT_ONCE_PUSH", "CUT_ROW_ONCE"};
    return cutType >= 0 && cutType < 10 ? names[cutType] : "";
}

// One null texture rejects the whole element, so a caller may use the first entry of a non-null
// answer unchecked. The answer points into `assets` and lasts only as long as that array is left
// alone.
const std::vector<const eng::Texture*>* CutLibrary::element(const CutAssetList& assets, size_t i) {
    if (i >= assets.size() || assets[i].empty()) return nullptr;
    for (const eng::Texture* t : assets[i])
        if (!t) return nullptr;
    return &assets[i];
}
