// The parsed, validated form of a skeleton description (see docs/skeleton-format.md): armatures made of
// bones, and per-armature animations of per-bone keyframes and frame events. Plain immutable data shared
// by every armature built from it. Units: stage units, degrees, seconds.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"

namespace eng {

// A bone's pose: its rest transform, or a key's change of it (x, y, rotation add; scales multiply;
// alpha replaces the rest opacity).
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into ArmatureData::bones (parents come first), -1 for the armature itself
    BonePose rest;
    // Point of the picture placed on the bone's origin, in picture units; centre when not given.
    bool hasPivot = false;
    float pivotX = 0, pivotY = 0;
    int z = 0;  // order among the bones of the same parent; below 0 draws behind the parent's picture
    // At most one of these: an atlas frame, or a child armature (with the animation it starts).
    std::string picture;
    std::string armature;
    std::string childAnimation;  // empty: the child starts still, in its rest pose
};

struct KeyFrame {
    float time = 0;            // seconds from the animation's start
    BonePose pose;             // every value filled (an omitted attribute holds the previous key's value)
    std::string picture;       // the picture shown from this key on; empty: unchanged
    Ease ease = Ease::Linear;  // easing of the values towards the next key
    bool step = false;         // hold these values until the next key (no interpolation)
};

struct BoneTrack {
    int bone = -1;
    std::vector<KeyFrame> keys;  // by time, at least one
};

struct FrameEventData {
    float time = 0;
    std::string label;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds, > 0
    int playTimes = 1;   // 0 loops forever
    std::vector<BoneTrack> tracks;
    std::vector<FrameEventData> events;  // by time
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;  // parents before their children
    std::vector<AnimationData> animations;

    int boneIndex(const std::string& bone) const;                        // -1 when missing
    const AnimationData* animation(const std::string& animation) const;  // nullptr when missing
};

// Everything read from one or more descriptions, by armature name.
struct SkeletonData {
    std::map<std::string, ArmatureData> armatures;
};

}  // namespace eng
