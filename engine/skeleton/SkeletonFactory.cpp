// Skeleton factory: merges parsed descriptions, resolves pictures through the atlases, builds armatures.
#include "engine/skeleton/SkeletonFactory.h"

#include <stdexcept>

#include "engine/render/TextureAtlas.h"
#include "engine/skeleton/SkeletonXml.h"

namespace eng {

// The description is read into a separate object and merged only after all checks pass, so a throw
// leaves `_data` as it was. The parser has already refused names present in `_data`, so emplace
// adds each one. Map elements keep their address, so armatures built earlier keep valid
// references.
void SkeletonFactory::parse(const std::string& xml) {
    SkeletonData parsed = SkeletonXml::parse(xml, _data);
    if (!_atlases.empty()) checkPictures(parsed, *this);
    for (auto& [name, arm] : parsed.armatures) _data.armatures.emplace(name, std::move(arm));
}

void SkeletonFactory::addAtlas(const TextureAtlas* atlas) {
    if (atlas) _atlases.push_back(atlas);
}

// The constructor gets this factory to find pictures and calls back here for each child armature.
std::unique_ptr<Armature> SkeletonFactory::buildArmature(const std::string& name) const {
    const ArmatureData* data = armatureData(name);
    if (!data) throw std::runtime_error("skeleton factory: no armature named \"" + name + "\"");
    return std::make_unique<Armature>(*data, *this);
}

std::vector<std::string> SkeletonFactory::armatureNames() const {
    std::vector<std::string> names;
    // The map gives the names in sorted order, not in the order they were parsed.
    for (const auto& [name, arm] : _data.armatures) names.push_back(name);
    return names;
}

const ArmatureData* SkeletonFactory::armatureData(const std::string& name) const {
    auto it = _data.armatures.find(name);
    return it == _data.armatures.end() ? nullptr : &it->second;
}

const Texture* SkeletonFactory::findPicture(const std::string& name) const {
    for (const TextureAtlas* atlas : _atlases)
        if (const Texture* t = atlas->findTexture(name)) return t;
    return nullptr;
}

void SkeletonFactory::checkPictures() const {
    checkPictures(_data, *this);
}

// `data` may be a batch not merged yet, as in parse. Both the bones' own pictures and those of the
// keys are checked; empty names are skipped. `track.bone` is used as an index directly because
// readTrack refuses unknown bones.
void SkeletonFactory::checkPictures(const SkeletonData& data, const SkeletonFactory& atlases) {
    auto check = [&](const ArmatureData& arm, const BoneData& bone, const std::string& picture) {
        if (!picture.empty() && !atlases.findPicture(picture))
            throw std::runtime_error("skeleton description: armature \"" + arm.name + "\", bone \"" +
                                     bone.name + "\": unknown picture \"" + picture +
                                     "\" (no atlas holds it)");
    };
    for (const auto& [name, arm] : data.armatures) {
        for (const BoneData& bone : arm.bones) check(arm, bone, bone.picture);
        for (const AnimationData& anim : arm.animations)
            for (const BoneTrack& track : anim.tracks)
                for (const KeyFrame& key : track.keys)
                    check(arm, arm.bones[static_cast<size_t>(track.bone)], key.picture);
    }
}

}  // namespace eng
