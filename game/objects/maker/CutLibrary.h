// The set-up rows of the cutting board's ingredient library: for each ingredient kind its cut kind, cut
// sound, where its pictures stand and the guide line and hint arrow of each stage. Stage units, degrees.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/display/Geometry.h"

namespace eng {
class Texture;
}

// An asset array: each element a list of textures (a frame list, or one texture in a list of one).
using CutAssetList = std::vector<std::vector<const eng::Texture*>>;

// A guide line of a stage: which of the four line images, its anchor, how far it moves per cut (x only),
// its angle and how opaque it is shown (a row cut's line is an unseen hit zone).
struct CutLine {
    bool present = false;
    int kind = 0;
    float x = 0, y = 0, stepX = 0, angle = 0, alpha = 1;
};

// A hint of a stage: the engine's bobbing arrow, or for a tap stage the kitchen's touch arrow.
struct CutArrow {
    bool present = false;
    float x = 0, y = 0, angle = 0;
    bool touch = false;
};

struct CutRow {
    int cutType = 0;
    int cutSound = 0;
    eng::Point body;
    eng::Point cutBody;
    eng::Point skin;  // top-left corner of the skin picture (peel kinds)
    int hitMax = 0;   // lattice points to clear (peel kinds)
    CutLine line, line2;
    CutArrow arrow, arrow2;
};

class CutLibrary {
public:
    // The row of an ingredient kind, or nullptr for a kind without one (LEMON, 9, out of range).
    static const CutRow* row(int kind);
    // Names for the event log and object names: "SLICE_MEAT", "CUT_ONCE"; "" for a value without one.
    static const char* kindName(int kind);
    static const char* cutName(int cutType);
    // Element i of an asset array when it holds at least one texture and none missing; else nullptr.
    static const std::vector<const eng::Texture*>* element(const CutAssetList& assets, size_t i);
};
