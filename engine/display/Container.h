// A display object that owns an ordered list of children (drawn first to last, hit last to first),
// with optional clipping and name-path look-ups for tests.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace eng {

class Container : public DisplayObject {
public:
    Container() = default;
    ~Container() override;

    // Takes ownership; returns the raw pointer for the caller to keep. If the container is on a stage,
    // the child (and its subtree) gets onAddedToStage before this returns.
    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        insertChild(std::unique_ptr<DisplayObject>(std::move(child)), _children.size());
        return raw;
    }
    template <class T>
    T* addChildAt(std::unique_ptr<T> child, size_t index) {
        T* raw = child.get();
        insertChild(std::unique_ptr<DisplayObject>(std::move(child)), index);
        return raw;
    }
    // Gives the child back to the caller (nullptr if it is not a child). Dropping the result destroys it.
    std::unique_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::unique_ptr<DisplayObject> removeChildAt(size_t index);
    void removeChildren();  // destroys them all

    size_t numChildren() const { return _children.size(); }
    DisplayObject* childAt(size_t index) const;  // nullptr when out of range
    DisplayObject* childByName(const std::string& name) const;
    int indexOf(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(DisplayObject* child, size_t index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    bool contains(const DisplayObject* object) const { return object && object->isDescendantOf(this); }

    // "InGame/MenuObjCut/knife": for each name in turn, a direct child of that name or else the first
    // such descendant in depth-first order. nullptr when a step finds nothing.
    DisplayObject* find(const std::string& path);
    template <class T>
    T* findAs(const std::string& path) {
        return dynamic_cast<T*>(find(path));
    }
    // Indented text of the subtree: names, positions, visibility, alpha, frames.
    std::string dumpTree() const;

    // Clip rectangle in this container's own space (nullopt: no clipping).
    void setClipRect(std::optional<Rect> r) { _clipRect = r; }
    const std::optional<Rect>& clipRect() const { return _clipRect; }

    Rect localBounds() const override { return bounds(this); }
    Rect bounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, float parentAlpha) override;
    Drawing drawing() const override { return Drawing::Children; }

    // Walks the subtree (this first, depth-first) on a snapshot: callbacks may change the tree.
    static void propagateAddedToStage(DisplayObject& object);
    static void propagateRemovedFromStage(DisplayObject& object);

private:
    void insertChild(std::unique_ptr<DisplayObject> child, size_t index);
    void dumpInto(std::string& out, int depth) const;

    std::vector<std::unique_ptr<DisplayObject>> _children;
    std::optional<Rect> _clipRect;
};

}  // namespace eng
