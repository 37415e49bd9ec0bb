// Keyframe interpolation with eng::Ease, picture switches and event windows.
#include "engine/skeleton/Timeline.h"

#include <algorithm>

namespace eng {

namespace {

// Index of the last key at or before `time` (0 when time lies before the first key).
size_t keyAt(const std::vector<KeyFrame>& keys, float time) {
    // Finds the first key later than the time and steps back one, so the keys must be sorted by
    // time; of several keys sharing a time, the last wins. With keys at 0, 0.5 and 1, time 0.5
    // gives index 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const KeyFrame& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

float lerp(float a, float b, float p) {
    return a + (b - a) * p;
}

}  // namespace

BonePose Timeline::sample(const BoneTrack& track, float time) {
    const std::vector<KeyFrame>& keys = track.keys;
    if (keys.empty()) return {};
    size_t i = keyAt(keys, time);
    const KeyFrame& a = keys[i];
    // Also catches a time before the first key, for which keyAt answers 0. Past this line a.time <
    // time < b.time holds, so the division below cannot be by zero.
    if (i + 1 >= keys.size() || time <= a.time || a.step) return a.pose;
    const KeyFrame& b = keys[i + 1];
    float p = ease(a.ease, std::clamp((time - a.time) / (b.time - a.time), 0.f, 1.f));
    BonePose out;
    out.x = lerp(a.pose.x, b.pose.x, p);
    out.y = lerp(a.pose.y, b.pose.y, p);
    out.rotation = lerp(a.pose.rotation, b.pose.rotation, p);
    out.scaleX = lerp(a.pose.scaleX, b.pose.scaleX, p);
    out.scaleY = lerp(a.pose.scaleY, b.pose.scaleY, p);
    // Overshooting easings (back, elastic) may leave 0..1; opacity cannot.
    out.alpha = std::clamp(lerp(a.pose.alpha, b.pose.alpha, p), 0.f, 1.f);
    return out;
}

const std::string& Timeline::pictureAt(const BoneTrack& track, float time) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string NONE;
    const std::vector<KeyFrame>& keys = track.keys;
    if (keys.empty() || time < keys.front().time) return NONE;
    // Testing before decrementing visits keyAt's index down to 0 without wrapping the unsigned
    // counter.
    for (size_t i = keyAt(keys, time) + 1; i-- > 0;)
        if (!keys[i].picture.empty()) return keys[i].picture;
    return NONE;
}

BonePose Timeline::combine(const BonePose& rest, const BonePose& offset) {
    return {rest.x + offset.x,           rest.y + offset.y,           rest.rotation + offset.rotation,
            rest.scaleX * offset.scaleX, rest.scaleY * offset.scaleY, offset.alpha};
}

void Timeline::eventsBetween(const AnimationData& animation, float from, float to, bool includeFrom,
                             std::vector<size_t>& out) {
    for (size_t i = 0; i < animation.events.size(); ++i) {
        float t = animation.events[i].time;
        // Open at the start and closed at the end, so back-to-back windows 0 to 0.5 and 0.5 to 1
        // report an event at 0.5 once. Indices are appended; earlier contents of the list stay.
        if ((t > from || (includeFrom && t == from)) && t <= to) out.push_back(i);
    }
}

}  // namespace eng
