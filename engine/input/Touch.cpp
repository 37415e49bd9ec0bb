// Touch positions in any object's space and look-ups of the touches that concern an object.
#include "engine/input/Touch.h"

#include "engine/display/DisplayObject.h"

namespace eng {

// Names touch phases, converts touch positions into an object's space and finds the touches that
// concern an object. getTouch, getTouches and interactsWith share one filter, matches, so they
// agree on which touches belong to a target.
const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Hover:
            return "hover";
    }
    return "?";
}

Point Touch::location(const DisplayObject* space) const {
    Point g{globalX, globalY};
    return space ? space->globalToLocal(g) : g;
}

Point Touch::previousLocation(const DisplayObject* space) const {
    Point g{previousGlobalX, previousGlobalY};
    return space ? space->globalToLocal(g) : g;
}

// Both points are converted before subtracting, so the result is in the units of the space and its
// offset cancels out. Both use the transform as it is now, not as it was at the previous event.
Point Touch::movement(const DisplayObject* space) const {
    Point a = location(space), b = previousLocation(space);
    return {a.x - b.x, a.y - b.y};
}

namespace {
bool matches(const Touch& t, const DisplayObject* target, std::optional<TouchPhase> phase) {
    if (!t.target || !t.target->isDescendantOf(target)) return false;
    // A cancelled touch is hidden only from a search for Ended; without a phase it still matches.
    return !phase || (t.phase == *phase && !(t.cancelled && *phase == TouchPhase::Ended));
}
}  // namespace

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    // The first match in event order wins, and the pointer refers to the dispatcher's own touches,
    // so it must not be kept after the dispatch.
    for (const Touch& t : _touches)
        if (matches(t, target, phase)) return &t;
    return nullptr;
}

TouchList TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    TouchList out;
    // push drops matches beyond TouchList::MAX.
    for (const Touch& t : _touches)
        if (matches(t, target, phase)) out.push(&t);
    return out;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    return getTouch(target) != nullptr;
}

}  // namespace eng
