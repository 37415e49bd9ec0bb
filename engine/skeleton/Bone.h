// One bone of a built armature: its node in the armature's display tree (positioned by the bone's pose)
// and what it shows there, an atlas picture or a child armature. Owned by its Armature.
#pragma once
#include <map>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Armature;
class Container;
class Image;
class Texture;

class Bone {
public:
    Bone(const BoneData& data, Bone* parent, Container* node) : _data(data), _parent(parent), _node(node) {}

    const std::string& name() const { return _data.name; }
    const BoneData& data() const { return _data; }
    Bone* parent() const { return _parent; }
    // The bone's node (a Container named after the bone); child bones' nodes sit inside it.
    Container* display() const { return _node; }
    Image* image() const { return _image; }                     // nullptr on an armature bone
    Armature* childArmature() const { return _childArmature; }  // nullptr on a picture bone
    // The local pose (rest combined with the playing animation) and the picture shown ("" if none).
    const BonePose& pose() const { return _pose; }
    const std::string& picture() const { return _picture; }

private:
    friend class Armature;
    void apply(const BonePose& pose, const std::string& picture);

    const BoneData& _data;
    Bone* _parent;
    Container* _node;
    Image* _image = nullptr;
    Armature* _childArmature = nullptr;
    BonePose _pose;
    std::string _picture;
    std::map<std::string, const Texture*> _textures;  // every picture this bone can show, resolved at build
};

}  // namespace eng
