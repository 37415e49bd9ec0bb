// Where the stage sits in a window or on a page, and how sharp its pictures are drawn there. Pure
// arithmetic (no SDL), shared by every front end: the desktop window, the phone and a web page, which
// feeds it the page's size in device pixels (CSS size times devicePixelRatio).
//
// Stretched (the phone's way), the stage covers the whole surface and each axis scales on its own.
// Letterboxed, it keeps its shape: the largest stage-shaped rectangle that fits, centred, whole pixels,
// with bars above and below (or left and right) that take no touches.
#pragma once
#include "engine/display/Geometry.h"

namespace eng {

struct PixelSize {
    int width = 0, height = 0;
};

class StageView {
public:
    StageView() = default;
    // The view of a stage of stageW x stageH units on a surfaceW x surfaceH device-pixel surface.
    static StageView fit(int surfaceW, int surfaceH, float stageW, float stageH, bool keepAspect);

    // The rectangle of device pixels the stage covers (the whole surface when stretched).
    const Rect& area() const { return _area; }
    int surfaceWidth() const { return _surfaceW; }
    int surfaceHeight() const { return _surfaceH; }
    bool letterboxed() const { return _area.x > 0 || _area.y > 0; }
    // Device pixels per stage unit, per axis (equal when letterboxed, up to a pixel of rounding).
    float scaleX() const { return _stageW > 0 ? _area.width / _stageW : 1; }
    float scaleY() const { return _stageH > 0 ? _area.height / _stageH : 1; }
    // Stage units of a device pixel of the surface; the point may lie outside the stage.
    Point toStage(Point devicePixel) const;
    // A point of the classic layer (device pixels from the stage's top left corner: the layer lies over
    // the stage's rectangle, not the whole surface) in stage units.
    Point classicToStage(Point classicPixel) const {
        return {classicPixel.x / scaleX(), classicPixel.y / scaleY()};
    }
    // Whether a device pixel of the surface lies on the stage (a bar's pixel does not).
    bool onStage(Point devicePixel) const { return _area.contains(devicePixel); }
    // The stage's units -> device pixels of the surface.
    Matrix stageMatrix() const { return Matrix(scaleX(), 0, 0, scaleY(), _area.x, _area.y); }

    // The pictures' scale for this many device pixels per stage unit: 2 from 1.5 on, else 1. A
    // stretched view takes its larger axis (the one that would show the softness first).
    static int contentScaleFor(float devicePixelsPerUnit);
    int contentScale() const { return contentScaleFor(scaleX() > scaleY() ? scaleX() : scaleY()); }

    // The largest window of the stage's shape that fits a usable area of usableW x usableH pixels once
    // frame borders of borderW x borderH are added around it (at least 1 x 1).
    static PixelSize largestWindow(int usableW, int usableH, int borderW, int borderH, float stageW,
                                   float stageH);

private:
    Rect _area;
    int _surfaceW = 0, _surfaceH = 0;
    float _stageW = 0, _stageH = 0;
};

}  // namespace eng
