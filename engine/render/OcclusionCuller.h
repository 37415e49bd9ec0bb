// A look at a display tree before it is drawn: which objects lie under opaque pictures or solid
// rectangles drawn after them, so that drawing them, or the covered part of them, can be left out. An
// opaque picture drawn over a pixel with the normal blend replaces it whatever was there, so the frame is
// the same for less fill.
//
// Only what the pass knows the drawing of takes part (Drawing: containers, pictures, solid rectangles);
// an object that draws its own way (text, particles, skeletons) is drawn whole and hides nothing. What
// hides: a picture or rectangle drawn with the normal blend at full opacity whose transform keeps it
// upright, over the part of its texture known to be fully opaque (Texture::opaquePixels), each device
// pixel whose centre lies inside that part. What is left out: an object whose device pixels (every one
// its bounds overlap) are all hidden by what is drawn after it; of a solid rectangle partly hidden,
// what lies outside the bounds of the rest (it is drawn within that clip, which RenderSupport cuts on the
// CPU, as the scissor would keep it).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/display/Geometry.h"

namespace eng {

class DisplayObject;
class Texture;

class OcclusionCuller {
public:
    OcclusionCuller();  // room for a busy frame, so frames allocate nothing
    // On by default; off draws everything (for comparisons in tests and benchmarks).
    static void setEnabled(bool on) { _enabled = on; }
    static bool enabled() { return _enabled; }
    // Whether each pass also adds up the device pixels its objects cover (fillBefore / fillAfter);
    // off by default (benchmarks turn it on).
    static void setMeasureFill(bool on) { _measureFill = on; }
    static bool measuringFill() { return _measureFill; }

    // Marks what of `root`, drawn with `base` (its space -> device pixels) and within `clip` (device
    // pixels, nullptr: none) into a target of targetWidth x targetHeight pixels, the objects drawn later
    // cover, and answers the pass to give the RenderSupport that draws it (RenderSupport::setCullPass):
    // 0 when nothing is hidden.
    // `above`, when given, is a tree drawn over all of it later in the frame (with `aboveBase`): its
    // opaque parts hide too.
    std::uint32_t cull(DisplayObject& root, const Matrix& base, const Rect* clip, int targetWidth,
                       int targetHeight, DisplayObject* above = nullptr, const Matrix& aboveBase = Matrix());

    // Figures of the last pass (fill only while measuring): device pixels covered by what would be drawn
    // without the pass and by what is drawn with it, and the objects left out.
    double fillBefore() const { return _fillBefore; }
    double fillAfter() const { return _fillAfter; }
    int hiddenCount() const { return _hidden; }
    int cutCount() const { return _cutObjects; }

    // The clip of a partly hidden object's drawing (RenderSupport::cullCut).
    const std::vector<Rect>& cuts() const { return _cuts; }

private:
    struct Box {  // whole device pixels [l, r) x [t, b)
        int l = 0, t = 0, r = 0, b = 0;
        bool empty() const { return r <= l || b <= t; }
        long area() const { return empty() ? 0 : long(r - l) * long(b - t); }
    };
    struct Entry {
        DisplayObject* object;
        Box bounds;     // every pixel it may touch, within the clip and the target
        Box cover;      // every pixel it replaces with an opaque one (or empty)
        Rect fill;      // the device pixels it fills (while measuring)
        int end;        // containers: the index past their subtree; -1 for what draws
        bool hideable;  // its drawing is known (so it may be left out)
        bool hidden;
        bool solid;              // a solid rectangle (which may be drawn in part)
        int cut;                 // index into _cuts of the first clip it is drawn in (-1: none)
        int cuts;                // how many clips from there (the pieces of it that show)
        const Texture* touched;  // a picture whose texture is marked as drawn even when left out
    };
    void walk(DisplayObject& object, const Matrix& parent, float parentAlpha, int parentBlend,
              const Rect& clip, bool mayCover);
    // What of `box` the covers so far leave uncovered: pieces into _pieces; false when more pieces than
    // kept were needed (then the pieces hold more than is uncovered).
    void uncovered(const Box& box);

    static inline bool _enabled = true;
    static inline bool _measureFill = false;
    std::vector<Entry> _entries;
    std::vector<Box> _covers, _pieces, _next;
    std::vector<Rect> _cuts;
    Box _target;
    double _fillBefore = 0, _fillAfter = 0;
    int _hidden = 0, _cutObjects = 0;
};

}  // namespace eng
