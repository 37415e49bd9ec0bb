// Shared by the ending tests: a harness started at recipe 0's ending, the paths of its objects, and
// reading the drawing canvas back.
#pragma once
#include <string>

#include "engine/render/Bitmap.h"
#include "game/objects/common/DrawTest.h"
#include "game/objects/common/EndingScreen.h"
#include "tests/harness/GameHarness.h"

namespace ending_test {

inline const std::string ENDING = "Game/InGame/EndingScreen";

inline std::string at(const std::string& child) {
    return ENDING + "/" + child;
}

// A harness whose kitchen starts at the ending of recipe 0, past the entrance flash.
inline GameHarness::Options endingOptions(int width = 480, int height = 800, const std::string& lang = "en") {
    GameHarness::Options o;
    o.scene = 11;
    o.width = width;
    o.height = height;
    o.lang = lang;
    return o;
}

// Pixels of the bitmap with any alpha, inside (x0, y0) - (x1, y1) exclusive; the whole bitmap by default.
inline int paintedPixels(const eng::Bitmap& b, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = b.width();
    if (y1 < 0) y1 = b.height();
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (b.pixel(x, y) & 0xFF) ++n;
    return n;
}

// The smallest rectangle holding every painted pixel: {x, y, w, h}; w = 0 when nothing is painted.
inline eng::PixelRect paintedBounds(const eng::Bitmap& b) {
    int x0 = b.width(), y0 = b.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) & 0xFF)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Enters decorating mode: the live canvas with the pen.
inline DrawTest& startDecorating(GameHarness& h) {
    h.advance(0.6);
    h.tapOn(at("decoBtn"));
    h.advance(0.2);
    return h.get<DrawTest>(at("DrawTest"));
}

// Runs frames until every picture being saved is written and reported (its "save" line and toast);
// false when one is still under way after `limit` seconds of game time.
inline bool waitForSaves(GameHarness& h, double limit = 2) {
    return h.advanceUntil([&] { return h.get<EndingScreen>(ENDING).savesUnderWay() == 0; }, limit);
}

// Opens the palette with a tool button and picks item `index`; waits for the palette to close.
inline void pick(GameHarness& h, const std::string& toolButton, int index) {
    h.tapOn(at(toolButton));
    h.advance(0.1);
    h.tapOn(at("ColorObj/" + std::to_string(index)));
    h.advance(0.2);
}

}  // namespace ending_test
