// Shared armature clock: walks a snapshot so handlers may add, remove or destroy armatures.
#include "engine/skeleton/WorldClock.h"

#include <algorithm>

#include "engine/display/DisplayRef.h"
#include "engine/skeleton/Armature.h"

namespace eng {

WorldClock::~WorldClock() {
    clear();
}

void WorldClock::add(Armature* armature) {
    if (!armature || armature->_clock == this) return;
    if (armature->_clock) armature->_clock->remove(armature);
    armature->_clock = this;
    _armatures.push_back(armature);
}

void WorldClock::remove(Armature* armature) {
    auto it = std::find(_armatures.begin(), _armatures.end(), armature);
    if (it == _armatures.end()) return;
    (*it)->_clock = nullptr;
    _armatures.erase(it);  // safe during advanceTime: it walks its own snapshot
}

bool WorldClock::contains(const Armature* armature) const {
    return std::find(_armatures.begin(), _armatures.end(), armature) != _armatures.end();
}

void WorldClock::clear() {
    for (Armature* a : _armatures) a->_clock = nullptr;
    _armatures.clear();
}

void WorldClock::advanceTime(double seconds) {
    _time += seconds;
    // The snapshot keeps its capacity from frame to frame; an advance from inside a handler (rare) takes
    // a list of its own.
    std::vector<DisplayRef> nested;
    std::vector<DisplayRef>& snapshot = _advancing ? nested : _snapshot;
    snapshot.assign(_armatures.begin(), _armatures.end());
    const bool outer = !_advancing;
    _advancing = true;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        auto* armature = static_cast<Armature*>(snapshot[i].get());
        // Destroyed (ref lapsed) or removed by an earlier armature's handler: skip it.
        if (armature && armature->_clock == this) armature->advanceTime(seconds);
    }
    if (outer) _advancing = false;
}

void WorldClock::tick(double now) {
    if (!_lastNow) {
        _lastNow = now;
        return;
    }
    double step = now - *_lastNow;
    if (step <= 0) {
        if (step < 0) _lastNow = now;
        return;
    }
    _lastNow = now;
    advanceTime(std::min(step, MAX_TICK_STEP));
}

}  // namespace eng
