// The timeline maths of skeleton animations: a bone's pose and picture at a time of an animation, and the
// frame events a stretch of playback passes over. Pure functions over SkeletonData.
#pragma once
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Timeline {
public:
    // The animation's offset from the rest pose at `time` (seconds, clamped into the keys' range):
    // between two keys the values move by the first key's easing (or hold for a step key).
    static BonePose sample(const BoneTrack& track, float time);
    // The picture shown at `time`: that of the last key at or before it that names one; empty when none
    // does (the bone shows its rest picture).
    static const std::string& pictureAt(const BoneTrack& track, float time);
    // The rest pose combined with an offset: positions and rotation add, scales
    // multiply, the key's alpha replaces the rest opacity.
    static BonePose combine(const BonePose& rest, const BonePose& offset);
    // Indices of the events with from < time <= to (from <= time when includeFrom), in time order.
    static void eventsBetween(const AnimationData& animation, float from, float to, bool includeFrom,
                              std::vector<size_t>& out);
};

}  // namespace eng
