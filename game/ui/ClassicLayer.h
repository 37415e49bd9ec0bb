// The classic layer as its objects see it: device pixels of the stage's rectangle (in a letterboxed
// window that is not the whole window), and where a point or an object of it lies in stage units, the
// units of every touch script and expect line. Without an application: the stage's own 480 x 800.
#pragma once
#include "engine/display/Geometry.h"

namespace eng {
class DisplayObject;
}

class ClassicLayer {
public:
    static float width();
    static float height();
    // The whole window in the classic layer's pixels: the stage's rectangle and the letterbox bars around
    // it (what a veil over everything covers).
    static eng::Rect window();
    // A popup's veil rectangle in the popup's own units: `own`, grown where needed to cover the whole
    // window for the popup at its place with the given scales (the smallest it takes while it shows).
    static eng::Rect veilCovering(const eng::DisplayObject& popup, eng::Rect own, float scaleX, float scaleY);
    // A point of the classic layer in stage units.
    static eng::Point toStage(eng::Point classicPixel);
    // The middle of an object of the classic layer, in stage units.
    static eng::Point centreOf(const eng::DisplayObject& object);
};
