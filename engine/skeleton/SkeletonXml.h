// Reads the skeleton description XML (docs/skeleton-format.md) into SkeletonData, checking it strictly:
// any malformed or inconsistent data throws std::runtime_error with a message naming the place.
#pragma once
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class SkeletonXml {
public:
    // Parses `xml` on its own. Child armature references may name armatures of `known` (armatures read
    // earlier) or of this text; nothing is merged here.
    static SkeletonData parse(const std::string& xml, const SkeletonData& known = {});

    // Parses an easing name ("linear", "outBack", ...); throws naming it when unknown.
    static Ease easeByName(const std::string& name);
};

}  // namespace eng
