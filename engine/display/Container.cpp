// Child ownership, stage hooks, name look-ups, hit tests and drawing of a container's children.
#include "engine/display/Container.h"

#include <algorithm>

#include "engine/display/DisplayRef.h"
#include "engine/display/Stage.h"
#include "engine/render/RenderSupport.h"

namespace eng {

Container::~Container() {
    // Children go first, while this container is still whole; none of them runs a stage hook.
    std::vector<std::unique_ptr<DisplayObject>> children = std::move(_children);
    // All children are cut loose before the first one is destroyed, so a child destructor that
    // walks up through parent() ends at itself and never reaches this container, whose list is
    // already empty.
    for (auto& c : children) c->setParent(nullptr);
    children.clear();
}

void Container::insertChild(std::unique_ptr<DisplayObject> child, size_t index) {
    if (!child) return;
    DisplayObject* raw = child.get();
    if (raw->parent()) raw->parent()->removeChild(raw).release();  // cannot happen with unique ownership
    // An index past the end means append: with 3 children, index 10 becomes 3.
    index = std::min(index, _children.size());
    // The parent must be set before the hooks at the end run, because they and stage() find the
    // tree by walking up.
    raw->setParent(this);
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    ++_listenerGeneration;
    // Runs last, with the child already in the list, so a hook that looks itself up, moves or
    // removes itself meets a consistent tree. Nothing here touches raw afterwards, since a hook
    // may have destroyed it.
    if (stage()) propagateAddedToStage(*raw);
}

std::unique_ptr<DisplayObject> Container::removeChild(DisplayObject* child) {
    int i = indexOf(child);
    if (i < 0) return nullptr;
    return removeChildAt(static_cast<size_t>(i));
}

// The removal hooks run while the child is still attached, so they can still reach the stage and
// their ancestors. A hook that removes the child itself re-enters this method; the cleared
// _onStage flag then skips the hooks and the inner call hands out ownership, which leaves nullptr
// for the outer one.
std::unique_ptr<DisplayObject> Container::removeChildAt(size_t index) {
    if (index >= _children.size()) return nullptr;
    DisplayObject* raw = _children[index].get();
    if (stage()) {
        DisplayRef ref(raw);
        propagateRemovedFromStage(*raw);
        if (!ref.get()) return nullptr;
        int i = indexOf(raw);  // a hook may have moved it
        if (i < 0) return nullptr;
        index = static_cast<size_t>(i);
    }
    std::unique_ptr<DisplayObject> out = std::move(_children[index]);
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    ++_listenerGeneration;
    out->setParent(nullptr);
    return out;
}

// Goes from the back so that erasing shifts no other child. The size is read anew on each turn
// because removal hooks may add or remove children.
void Container::removeChildren() {
    while (!_children.empty()) removeChildAt(_children.size() - 1);
}

DisplayObject* Container::childAt(size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

DisplayObject* Container::childByName(const std::string& name) const {
    for (const auto& c : _children)
        if (c->name() == name) return c.get();
    return nullptr;
}

// Compares addresses without dereferencing child. Null gives -1, as insertChild refuses null
// children.
int Container::indexOf(const DisplayObject* child) const {
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Container::setChildIndex(DisplayObject* child, size_t index) {
    int i = indexOf(child);
    if (i < 0) return;
    std::unique_ptr<DisplayObject> owned = std::move(_children[static_cast<size_t>(i)]);
    _children.erase(_children.begin() + i);
    // The index counts positions after the child has been taken out. With A, B, C, moving A to 1
    // gives B, A, C, and moving it to 2 or beyond gives B, C, A. No stage hooks run, as the child
    // never leaves the tree.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    ++_listenerGeneration;
}

void Container::swapChildren(DisplayObject* a, DisplayObject* b) {
    int i = indexOf(a), j = indexOf(b);
    if (i < 0 || j < 0) return;
    std::swap(_children[static_cast<size_t>(i)], _children[static_cast<size_t>(j)]);
    ++_listenerGeneration;
}

namespace {
// A direct child wins over a deeper match in an earlier sibling. Below that, the first
// sub-container whose subtree holds the name wins, even if a later one has it nearer the top.
DisplayObject* findByName(Container& c, const std::string& name) {
    if (DisplayObject* direct = c.childByName(name)) return direct;
    for (size_t i = 0; i < c.numChildren(); ++i)
        if (auto* sub = dynamic_cast<Container*>(c.childAt(i)))
            if (DisplayObject* found = findByName(*sub, name)) return found;
    return nullptr;
}
}  // namespace

DisplayObject* Container::find(const std::string& path) {
    DisplayObject* current = this;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        // For "a/b" the first turn takes "a" and sets pos to 2; the second takes "b" and sets pos
        // to 4, past the size of 3, which ends the loop.
        pos = slash == std::string::npos ? path.size() + 1 : slash + 1;
        // Empty parts are skipped, so "/a//b/" equals "a/b" and an empty path returns this
        // container.
        if (part.empty()) continue;
        auto* c = dynamic_cast<Container*>(current);
        if (!c) return nullptr;
        // There is no backtracking: once a part has matched, later parts are sought only beneath
        // that match, even if another object shares its name.
        current = findByName(*c, part);
        if (!current) return nullptr;
    }
    return current;
}

std::string Container::dumpTree() const {
    std::string out;
    dumpInto(out, 0);
    return out;
}

void Container::dumpInto(std::string& out, int depth) const {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += describe();
    if (_clipRect) out += " clipped";
    out += '\n';
    for (const auto& c : _children) {
        // Containers recurse and write their own line; other objects have no dumpInto, so their
        // line is written here at the same indent.
        if (auto* sub = dynamic_cast<const Container*>(c.get())) {
            sub->dumpInto(out, depth + 1);
        } else {
            out.append(static_cast<size_t>(depth + 1) * 2, ' ');
            out += c->describe();
            out += '\n';
        }
    }
}

Rect Container::bounds(const DisplayObject* targetSpace) const {
    if (_children.empty()) {
        // With no children the result is a zero-size rectangle at this container's origin, mapped
        // into the target space.
        Point p = getTransformationMatrix(targetSpace).transformPoint({0, 0});
        return {p.x, p.y, 0, 0};
    }
    bool first = true;
    Rect r;
    for (const auto& c : _children) {
        Rect b = c->bounds(targetSpace);
        // The first child seeds the union. Starting from the empty rectangle would stretch every
        // result to include 0,0.
        if (first) {
            r = b;
            first = false;
        } else {
            // Joining {0,0,10,10} with {20,5,10,10} gives l=0, t=0, rr=30, bb=15, hence
            // {0,0,30,15}. Hidden children count too, and the clip rectangle is not applied.
            float l = std::min(r.x, b.x), t = std::min(r.y, b.y);
            float rr = std::max(r.right(), b.right()), bb = std::max(r.bottom(), b.bottom());
            r = {l, t, rr - l, bb - t};
        }
    }
    return r;
}

DisplayObject* Container::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (_clipRect && !_clipRect->contains(local)) return nullptr;
    // The decrement sits in the condition because size_t cannot go below zero: 3 children are
    // visited as 2, 1, 0, topmost first.
    for (size_t i = _children.size(); i-- > 0;) {
        DisplayObject* c = _children[i].get();
        if (!c->visible() || !c->touchable()) continue;
        // The inverse takes the point into the child's space: for an unscaled child at x=100, a
        // local x of 130 becomes 30.
        Point p = c->transformationMatrix().invert().transformPoint(local);
        if (DisplayObject* hit = c->hitTest(p)) return hit;
    }
    return nullptr;
}

void Container::render(RenderSupport& support, float parentAlpha) {
    // drawWithState has already pushed this container's matrix, so the clip is given in local
    // units. It must be popped after the children.
    if (_clipRect) support.pushClipLocal(*_clipRect);
    // Index walk: nothing called from here changes the list, but a re-check keeps it safe if it did.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->renderWithState(support, parentAlpha);
    if (_clipRect) support.popClip();
}

void Container::propagateAddedToStage(DisplayObject& object) {
    // _onStage keeps the hooks to one call per joining even when a hook re-adds or moves children
    // while the subtree is being walked.
    if (object._onStage) return;
    object._onStage = true;
    // Children present before the hook; those the hook adds get their own call from addChild.
    std::vector<DisplayRef> children;
    if (auto* c = dynamic_cast<Container*>(&object))
        for (const auto& ch : c->_children) children.emplace_back(ch.get());
    DisplayRef self(&object);
    object.onAddedToStage();
    // The hook may have destroyed the object, so the reference must not be used again until this
    // check has passed.
    if (!self.get()) return;
    object.dispatchEventWith(Event::ADDED_TO_STAGE);
    for (const DisplayRef& ref : children) {
        DisplayObject* ch = ref.get();
        // A child that a hook destroyed, moved to another parent or took off the stage is skipped.
        if (ch && ch->parent() == &object && ch->stage()) propagateAddedToStage(*ch);
    }
}

void Container::propagateRemovedFromStage(DisplayObject& object) {
    if (!object._onStage) return;
    // Cleared before the hook, so a removal started from inside the hook does not announce this
    // object a second time.
    object._onStage = false;
    std::vector<DisplayRef> children;
    if (auto* c = dynamic_cast<Container*>(&object))
        for (const auto& ch : c->_children) children.emplace_back(ch.get());
    DisplayRef self(&object);
    object.onRemovedFromStage();
    if (!self.get()) return;
    object.dispatchEventWith(Event::REMOVED_FROM_STAGE);
    for (const DisplayRef& ref : children)
        if (DisplayObject* ch = ref.get()) propagateRemovedFromStage(*ch);
}

}  // namespace eng
