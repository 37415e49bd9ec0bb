// Holds the parsed skeleton descriptions and the atlases their pictures come from, and builds armatures
// by name. The factory and its atlases must outlive every armature built from them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Texture;
class TextureAtlas;

class SkeletonFactory {
public:
    // Adds the armatures of one description (XML text, docs/skeleton-format.md). Malformed or inconsistent
    // data throws std::runtime_error naming the place; the factory then keeps what it had. Picture names
    // are checked against the atlases added so far (with none added yet, buildArmature checks them).
    void parse(const std::string& xml);
    // Non-owning. Pictures are looked up in the atlases in the order they were added.
    void addAtlas(const TextureAtlas* atlas);

    // A new armature (with its child armatures) in its rest pose, nothing playing.
    // Unknown name: std::runtime_error naming it.
    std::unique_ptr<Armature> buildArmature(const std::string& name) const;

    bool hasArmature(const std::string& name) const { return _data.armatures.count(name) > 0; }
    std::vector<std::string> armatureNames() const;
    const ArmatureData* armatureData(const std::string& name) const;
    // The picture of that frame name in the first atlas holding it, or nullptr.
    const Texture* findPicture(const std::string& name) const;
    // Throws std::runtime_error naming the first picture of any armature that no atlas holds.
    void checkPictures() const;

private:
    static void checkPictures(const SkeletonData& data, const SkeletonFactory& atlases);

    SkeletonData _data;
    std::vector<const TextureAtlas*> _atlases;
};

}  // namespace eng
