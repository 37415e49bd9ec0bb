// Look-ups over parsed skeleton data.
#include "engine/skeleton/SkeletonData.h"

namespace eng {

// A linear search in which the first match wins; readBone relies on the -1 both to spot duplicates
// and to find unknown parents.
int ArmatureData::boneIndex(const std::string& bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

const AnimationData* ArmatureData::animation(const std::string& name) const {
    for (const AnimationData& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace eng
