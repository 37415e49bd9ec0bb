// Base of every node in the display tree: transform (stage units of its layer, rotation in degrees),
// opacity, tint, blend mode, visibility, touchability, a name for path look-ups, and event handler slots.
// Parents own their children (Container); everything else holds plain non-owning pointers.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Event.h"
#include "engine/display/Geometry.h"

namespace eng {

class Container;
class Stage;
class RenderSupport;

// Auto inherits the parent's mode; the stage draws Normal.
enum class BlendMode { Auto, Normal, Add, Erase };

// What an object's render() draws, for a look at a frame before it is drawn (OcclusionCuller): its
// children (Container), its picture (Image), its solid rectangle (Quad), or something of its own (any
// class that draws its own way: nothing of it is hidden and it hides nothing).
enum class Drawing { Own, Children, Picture, Solid };

class DisplayObject {
public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // --- transform (units of the layer: stage units on the GPU stage, device pixels on the classic one)
    float x() const { return _x; }
    float y() const { return _y; }
    void setX(float v) { _x = v; }
    void setY(float v) { _y = v; }
    void setPosition(float x, float y) { _x = x, _y = y; }
    float pivotX() const { return _pivotX; }
    float pivotY() const { return _pivotY; }
    void setPivotX(float v) { _pivotX = v; }
    void setPivotY(float v) { _pivotY = v; }
    void setPivot(float x, float y) { _pivotX = x, _pivotY = y; }
    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    void setScaleX(float v) { _scaleX = v; }
    void setScaleY(float v) { _scaleY = v; }
    void setScale(float s) { _scaleX = _scaleY = s; }
    float rotation() const { return _rotation; }  // degrees, clockwise (y points down)
    void setRotation(float degrees) { _rotation = degrees; }

    // --- look
    float alpha() const { return _alpha; }
    void setAlpha(float a);  // clamped to 0..1
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool touchable() const { return _touchable; }
    void setTouchable(bool t) { _touchable = t; }
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode m) { _blendMode = m; }
    // 0xRRGGBB multiplied into this object's own drawing and, for containers, into their children's.
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb & 0xFFFFFF; }
    // Brightness filter: 0 none, 1 full white added over the picture (drawn as a second additive pass).
    float brightness() const { return _brightness; }
    void setBrightness(float b);  // clamped to 0..1

    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }

    // --- tree
    Container* parent() const { return _parent; }
    DisplayObject* root();  // topmost ancestor (this when it has no parent)
    Stage* stage();         // the Stage this object is on, or nullptr
    const Stage* stage() const;
    bool isDescendantOf(const DisplayObject* ancestor) const;  // true for ancestor == this
    // Detaches this object; the caller receives ownership (nullptr when it had no parent).
    std::unique_ptr<DisplayObject> removeFromParent();

    // --- events: one handler per type (set replaces, clear removes)
    void setHandler(const std::string& type, EventHandler handler);
    void clearHandler(const std::string& type);
    bool hasHandler(const std::string& type) const;
    void clearHandlers();
    // Calls this object's slot, then (if the event bubbles) each ancestor's, until stopPropagation.
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false);
    // Runs this object's hook and slot only, with event.target left as the caller set it (the touch
    // processor walks chains itself).
    void dispatchEventLocal(Event& event) {
        event.currentTarget = this;
        callHandlers(event);
    }

    // --- geometry
    // Local space -> parent space.
    Matrix transformationMatrix() const;
    // Local space -> targetSpace (nullptr: the root's space, i.e. global).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // Bounds in the object's own space.
    virtual Rect localBounds() const { return {}; }
    // Axis-aligned bounds in targetSpace (nullptr: global).
    virtual Rect bounds(const DisplayObject* targetSpace) const;
    float width() const { return bounds(parentSpace()).width; }
    float height() const { return bounds(parentSpace()).height; }
    void setWidth(float w);   // through scaleX
    void setHeight(float h);  // through scaleY

    // The object hit at `local` (own space): nullptr if invisible, not touchable or missed.
    virtual DisplayObject* hitTest(Point local);

    // --- hooks
    // Called every time this object (or an ancestor) joins a stage: first this hook, then the
    // ADDED_TO_STAGE slot, then the same for the children. Game objects build their children here once.
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}
    // Draws the object's own content in its local space (the support already holds its matrix, tint and
    // blend mode). parentAlpha already includes this object's alpha.
    virtual void render(RenderSupport& support, float parentAlpha);
    // Pushes this object's transform, tint and blend, calls render (twice with a brightness pass) and pops.
    // Draws nothing when the support's pass hides this object (covered by opaque pictures drawn later), or
    // only the pieces of it the pass keeps.
    void renderWithState(RenderSupport& support, float parentAlpha);
    // What render() draws. A class that overrides render answers Own (the default) unless it only adds
    // to one of the others what changes no pixel.
    virtual Drawing drawing() const { return Drawing::Own; }
    // Marks the object hidden in the drawing pass `pass` (RenderSupport::cullPass; 0 hides nothing), or
    // with `cut` >= 0 drawn there within each of the `cuts` clips of the pass from `cut` on
    // (RenderSupport::cullCut).
    void hideInPass(std::uint32_t pass, int cut = -1, int cuts = 0) {
        _hiddenIn = pass, _cutIn = cut, _cuts = cuts;
    }

    // One line describing this object for Container::dumpTree (subclasses append state).
    virtual std::string describe() const;

    std::uint64_t serial() const { return _serial; }

protected:
    // Called by dispatchEvent before the slot, for engine classes that react to events themselves
    // (Button) without taking the user's handler slot.
    virtual void handleEvent(Event& /*event*/) {}

private:
    void drawWithState(RenderSupport& support, float alpha);
    friend class Container;
    const DisplayObject* parentSpace() const;
    void setParent(Container* p) { _parent = p; }
    // Bumped by every change of a tree's shape or of an ENTER_FRAME handler: the stage's list of frame
    // listeners is walked again only then.
    static inline std::uint64_t _listenerGeneration = 0;
    friend class Stage;
    void callHandlers(Event& event);

    float _x = 0, _y = 0, _pivotX = 0, _pivotY = 0, _scaleX = 1, _scaleY = 1, _rotation = 0;
    float _alpha = 1, _brightness = 0;
    bool _visible = true, _touchable = true;
    bool _onStage = false;        // between the added-to-stage and removed-from-stage hooks
    std::uint32_t _hiddenIn = 0;  // the drawing pass that leaves this object out, or part of it (_cutIn)
    int _cutIn = -1, _cuts = 0;
    BlendMode _blendMode = BlendMode::Auto;
    std::uint32_t _color = 0xFFFFFF;
    std::string _name;
    Container* _parent = nullptr;
    std::vector<std::pair<std::string, EventHandler>> _handlers;
    std::uint64_t _serial;
};

}  // namespace eng
