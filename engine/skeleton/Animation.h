// The playback state of one armature: which animation plays, where in it, how many loops are left.
// Armature::animation() gives it; the armature turns its steps into events and poses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Armature;

class Animation {
public:
    // What one advance passed over, in order; the armature dispatches these as AnimationEvents.
    struct Step {
        enum class Kind { Start, FrameEvent, LoopComplete, Complete };
        Kind kind;
        std::string label;
    };

    Animation(Armature& armature, const ArmatureData& data) : _armature(armature), _data(data) {
        _events.reserve(8);
    }

    // Plays `name` from its start: the pose jumps to its first frame at once; START is delivered at the
    // next advance. playTimes: -1 the animation's own count, 0 loop forever, n plays n times.
    // Unknown name: std::runtime_error naming the armature and the animation.
    void play(const std::string& name, int playTimes = -1);
    // Freezes where it is; no completion follows. A pending START is dropped.
    void stop();

    bool hasAnimation(const std::string& name) const { return _data.animation(name) != nullptr; }
    std::vector<std::string> animationNames() const;
    // The animation played last ("" before the first play); kept after it completes or stops.
    const std::string& lastAnimationName() const { return _name; }
    const AnimationData* current() const { return _current; }
    bool isPlaying() const { return _playing; }
    // True once the last loop ended (until the next play).
    bool isCompleted() const { return _completed; }
    // Seconds into the current loop; loops already finished.
    double currentTime() const { return _time; }
    int completedLoops() const { return _loops; }
    int playTimes() const { return _playTimes; }
    // Changes with every play() and stop(); lets the armature drop steps of a replaced animation.
    std::uint64_t generation() const { return _generation; }

    // Moves the time by `seconds` and appends what it passed over to `out`.
    void advance(double seconds, std::vector<Step>& out);

private:
    Armature& _armature;
    const ArmatureData& _data;
    const AnimationData* _current = nullptr;
    std::string _name;
    double _time = 0;
    int _loops = 0, _playTimes = 1;
    bool _playing = false, _completed = false, _startPending = false;
    bool _fromInclusive = false;  // the next window includes its start (events at 0 of a fresh loop)
    std::uint64_t _generation = 0;
    std::vector<size_t> _events;  // the frame events of one window, kept with their room
};

}  // namespace eng
