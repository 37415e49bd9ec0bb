// Name paths of the display tree as tests write them ("Game/InGame/MenuObjCut/knife"), resolved to exactly
// one object, and the tree as a failing test prints it: visible objects first, hidden subtrees folded.
#pragma once
#include <string>
#include <vector>

namespace eng {
class DisplayObject;
}

class DisplayPath {
public:
    struct Resolved {
        eng::DisplayObject* object = nullptr;      // nullptr: not found, or not one object
        std::vector<eng::DisplayObject*> matches;  // every object the failing segment matched (ambiguous)
        std::string why;                           // empty when found
    };

    // Each segment names a direct child of the object reached so far or, when no child has that name, one
    // object anywhere below it. A segment that matches several objects fails and lists them.
    static Resolved resolve(eng::DisplayObject& root, const std::string& path);
    // The names from the layer's root down to `object`, joined by '/'.
    static std::string pathOf(const eng::DisplayObject* object);
    // One line per object, indented by depth; the visible children of an object come before its hidden
    // ones, and a hidden object's subtree is folded into a count.
    static std::string dump(const eng::DisplayObject& root);
};
