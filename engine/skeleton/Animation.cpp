// Playback stepping: loops, completion and the frame events each stretch of time passes over.
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Timeline.h"

namespace eng {

namespace {
// After a long stall (a debugger, a phone in the background) an advance replays at most this many
// loops; the ones before are skipped without their events.
constexpr double MAX_LOOPS_PER_ADVANCE = 8;
// Frame steps such as 1/60 s do not sum exactly: a loop ends when the time is this close to its end.
constexpr double END_TOLERANCE = 1e-6;
}  // namespace

void Animation::play(const std::string& name, int playTimes) {
    const AnimationData* anim = _data.animation(name);
    if (!anim) throw std::runtime_error("armature \"" + _data.name + "\" has no animation \"" + name + "\"");
    _current = anim;
    _name = name;
    _playTimes = playTimes < 0 ? anim->playTimes : playTimes;
    _time = 0;
    _loops = 0;
    _playing = true;
    _completed = false;
    _startPending = true;
    _fromInclusive = true;
    ++_generation;
    _armature.updatePose();
}

void Animation::stop() {
    _playing = false;
    _startPending = false;
    ++_generation;
}

std::vector<std::string> Animation::animationNames() const {
    std::vector<std::string> names;
    for (const AnimationData& a : _data.animations) names.push_back(a.name);
    return names;
}

void Animation::advance(double seconds, std::vector<Step>& out) {
    if (_startPending) {
        _startPending = false;
        out.push_back({Step::Kind::Start, {}});
    }
    if (!_playing || !_current) return;
    const double duration = _current->duration;
    double remaining = std::max(0.0, seconds);

    double whole = std::floor((_time + remaining) / duration);
    if (whole > MAX_LOOPS_PER_ADVANCE) {
        double skip = whole - MAX_LOOPS_PER_ADVANCE;
        // A counted animation keeps its last loop, so it still ends with its events and COMPLETE.
        if (_playTimes > 0) skip = std::min(skip, static_cast<double>(_playTimes - 1 - _loops));
        if (skip > 0) {
            _loops += static_cast<int>(skip);
            remaining -= skip * duration;
        }
    }

    std::vector<size_t>& events = _events;
    auto emitEvents = [&](double from, double to) {
        events.clear();
        Timeline::eventsBetween(*_current, static_cast<float>(from), static_cast<float>(to), _fromInclusive,
                                events);
        for (size_t i : events) out.push_back({Step::Kind::FrameEvent, _current->events[i].label});
        _fromInclusive = false;
    };
    for (;;) {
        double end = _time + remaining;
        if (end < duration - END_TOLERANCE) {
            emitEvents(_time, end);
            _time = end;
            return;
        }
        emitEvents(_time, duration);
        remaining = std::max(0.0, end - duration);
        ++_loops;
        if (_playTimes > 0 && _loops >= _playTimes) {
            _time = duration;
            _playing = false;
            _completed = true;
            out.push_back({Step::Kind::Complete, {}});
            return;
        }
        out.push_back({Step::Kind::LoopComplete, {}});
        _time = 0;
        _fromInclusive = true;
    }
}

}  // namespace eng
