// The one clock that advances armatures by real elapsed time. Several owners may tick it in one frame
// (each skeleton wrapper ticks it from its own frame handler); it moves only by the time that passed
// since the last tick, so it never runs faster for having more owners. Armatures are not owned.
#pragma once
#include <optional>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/display/DisplayRef.h"

namespace eng {

class Armature;

class WorldClock : public Animatable {
public:
    // A gap between ticks longer than this (nobody ticked for a while: every owner was stopped, or the
    // game stalled) advances by this much only, so an animation started meanwhile is not skipped through.
    static constexpr double MAX_TICK_STEP = 0.25;

    WorldClock() = default;
    ~WorldClock() override;
    WorldClock(const WorldClock&) = delete;
    WorldClock& operator=(const WorldClock&) = delete;

    // Registers an armature (adding twice has no effect; one on another clock moves here). An armature
    // leaves its clock by itself when destroyed.
    void add(Armature* armature);
    void remove(Armature* armature);  // at once, also during an advance (it is then not advanced)
    bool contains(const Armature* armature) const;
    size_t size() const { return _armatures.size(); }
    void clear();

    // Advances every registered armature once by `seconds`. Armatures added during the walk start with
    // the next advance.
    void advanceTime(double seconds) override;
    // `now`: the frame clock's current time in seconds. Advances by now − the last tick's now (capped at
    // MAX_TICK_STEP); the first tick, and a tick at the same or an earlier time, only records `now`.
    void tick(double now);
    // Seconds advanced in total.
    double time() const { return _time; }

private:
    std::vector<Armature*> _armatures;
    std::vector<DisplayRef> _snapshot;  // reused by advanceTime
    bool _advancing = false;
    std::optional<double> _lastNow;
    double _time = 0;
};

}  // namespace eng
