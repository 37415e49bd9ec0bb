// Display object basics: transform, geometry, handler slots, dispatch, and the liveness registry behind
// DisplayRef.
#include "engine/display/DisplayObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <unordered_map>

#include "engine/anim/Juggler.h"
#include "engine/display/Container.h"
#include "engine/display/DisplayRef.h"
#include "engine/display/Stage.h"
#include "engine/render/RenderSupport.h"

namespace eng {

namespace {
// Live objects and their serial numbers; a serial is never reused, so a new object at a freed address
// is not mistaken for the old one.
std::unordered_map<const DisplayObject*, std::uint64_t>& liveObjects() {
    // Being local to the function, the map is built on first use, so it also exists for display
    // objects constructed during static initialisation.
    static std::unordered_map<const DisplayObject*, std::uint64_t> live;
    return live;
}
// Starts at 1, which leaves 0 for references to null. Neither the counter nor the map is locked,
// so display objects must be created and destroyed on one thread.
std::uint64_t nextSerial = 1;
constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.f;
}  // namespace

// Reads the serial from the object, so the object must be alive at this moment; only later may it
// go away.
DisplayRef::DisplayRef(const DisplayObject* object)
    : _object(object), _serial(object ? object->serial() : 0) {}

DisplayObject* DisplayRef::get() const {
    if (!_object) return nullptr;
    auto& live = liveObjects();
    auto it = live.find(_object);
    // The stored pointer serves only as a key until this check has passed. If serial 7 died and
    // serial 12 now lives at its address, a reference holding 7 yields nullptr.
    if (it == live.end() || it->second != _serial) return nullptr;
    return const_cast<DisplayObject*>(_object);
}

DisplayObject::DisplayObject() : _serial(nextSerial++) {
    liveObjects()[this] = _serial;
}

DisplayObject::~DisplayObject() {
    // This runs after the derived destructors, so a DisplayRef still resolves while those are
    // running. The parent's list is not touched here: the owner must already have let go.
    liveObjects().erase(this);
    Juggler::targetDestroyed(this);
}

void DisplayObject::setAlpha(float a) {
    // NaN is replaced first because std::clamp would pass it through, its comparisons all being
    // false.
    _alpha = std::clamp(std::isnan(a) ? 0.f : a, 0.f, 1.f);
}

void DisplayObject::setBrightness(float b) {
    _brightness = std::clamp(std::isnan(b) ? 0.f : b, 0.f, 1.f);
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

Stage* DisplayObject::stage() {
    // Only the topmost ancestor is tested, so the result is nullptr for a subtree that is not
    // attached to a stage. Every call walks the whole parent chain.
    return dynamic_cast<Stage*>(root());
}

const Stage* DisplayObject::stage() const {
    return const_cast<DisplayObject*>(this)->stage();
}

bool DisplayObject::isDescendantOf(const DisplayObject* ancestor) const {
    for (const DisplayObject* o = this; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

std::unique_ptr<DisplayObject> DisplayObject::removeFromParent() {
    if (!_parent) return nullptr;
    return _parent->removeChild(this);
}

void DisplayObject::setHandler(const std::string& type, EventHandler handler) {
    // Only ENTER_FRAME handlers matter to the stage's listener list, so other types leave the
    // generation alone.
    if (type == Event::ENTER_FRAME) ++_listenerGeneration;
    for (auto& [t, h] : _handlers)
        if (t == type) {
            h = std::move(handler);
            return;
        }
    _handlers.emplace_back(type, std::move(handler));
}

void DisplayObject::clearHandler(const std::string& type) {
    if (type == Event::ENTER_FRAME) ++_listenerGeneration;
    // The slot is emptied rather than erased: a dispatch may be walking the list.
    for (auto& [t, h] : _handlers)
        if (t == type) h = nullptr;
}

bool DisplayObject::hasHandler(const std::string& type) const {
    // A cleared slot stays in the list as an empty function, so the type alone does not prove
    // there is a handler.
    for (const auto& [t, h] : _handlers)
        if (t == type && h) return true;
    return false;
}

void DisplayObject::clearHandlers() {
    // Bumped without looking, as an ENTER_FRAME slot may be among those emptied.
    ++_listenerGeneration;
    for (auto& entry : _handlers) entry.second = nullptr;
}

void DisplayObject::callHandlers(Event& event) {
    DisplayRef self(this);
    handleEvent(event);
    // handleEvent may destroy this object, as a Button's TRIGGERED handler can, and _handlers
    // would be gone with it.
    if (!self.get()) return;
    for (const auto& [t, h] : _handlers)
        if (t == event.type && h) {
            EventHandler copy = h;  // the handler may replace or clear its own slot
            // The method returns right after this call: the handler may have destroyed this object
            // or added a slot, and either would invalidate the loop's iterators.
            copy(event);
            return;
        }
}

void DisplayObject::dispatchEvent(Event& event) {
    event.target = this;
    // The chain is fixed before any handler runs; objects destroyed meanwhile are skipped. Trees are
    // shallow: the chain lives on the stack unless it is very deep.
    constexpr size_t INLINE = 32;
    DisplayRef inlineChain[INLINE];
    std::vector<DisplayRef> deepChain;
    size_t n = 0;
    // Without bubbling the chain holds just this object.
    for (DisplayObject* o = this; o; o = event.bubbles ? o->_parent : nullptr) {
        if (n < INLINE)
            inlineChain[n] = DisplayRef(o);
        else
            deepChain.emplace_back(o);
        ++n;
    }
    for (size_t i = 0; i < n; ++i) {
        // Entries from 32 on come from the overflow vector: i=35 reads deepChain[3].
        DisplayObject* o = (i < INLINE ? inlineChain[i] : deepChain[i - INLINE]).get();
        if (!o) continue;
        event.currentTarget = o;
        o->callHandlers(event);
        // Checked after both the hook and the slot of the current object, so stopping spares the
        // ancestors but not the slot beside the hook.
        if (event.isPropagationStopped()) break;
    }
}

void DisplayObject::dispatchEventWith(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

Matrix DisplayObject::transformationMatrix() const {
    Matrix m;
    if (_rotation == 0) {
        // The offset places the pivot at _x, _y. With x=100, pivot 10 and scale 2, tx is 80, and
        // local 10 maps to 10*2+80=100.
        m = Matrix(_scaleX, 0, 0, _scaleY, _x - _pivotX * _scaleX, _y - _pivotY * _scaleY);
    } else {
        float r = _rotation * DEG_TO_RAD;
        float cs = std::cos(r), sn = std::sin(r);
        m.a = _scaleX * cs;
        m.b = _scaleX * sn;
        m.c = -_scaleY * sn;
        m.d = _scaleY * cs;
        // The same pivot rule, with the pivot sent through the rotated axes. At 90 degrees and
        // scale 1, local (1,0) turns to (0,1), which is clockwise as y points down.
        m.tx = _x - _pivotX * m.a - _pivotY * m.c;
        m.ty = _y - _pivotX * m.b - _pivotY * m.d;
    }
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return Matrix();
    if (targetSpace == _parent || (!targetSpace && !_parent)) return transformationMatrix();
    Matrix toRoot;
    // Matrices are appended from this object outwards, so its own transform applies first and the
    // root's last.
    for (const DisplayObject* o = this; o; o = o->_parent) toRoot.concat(o->transformationMatrix());
    if (!targetSpace) return toRoot;
    Matrix targetToRoot;
    for (const DisplayObject* o = targetSpace; o; o = o->_parent)
        targetToRoot.concat(o->transformationMatrix());
    // Goes up to the root and back down through the target's inverse. This needs both objects
    // under the same root.
    return toRoot.concat(targetToRoot.invert());
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).transformPoint(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).invert().transformPoint(global);
}

Rect DisplayObject::bounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(localBounds());
}

const DisplayObject* DisplayObject::parentSpace() const {
    return _parent;
}

void DisplayObject::setWidth(float w) {
    // The width is measured at scale 1 so that the old scale does not enter the quotient: a 50
    // wide picture set to 100 gets scale 2. A width of zero leaves the scale at 1 instead of
    // dividing by it.
    _scaleX = 1;
    float actual = width();
    _scaleX = actual != 0 ? w / actual : 1;
}

void DisplayObject::setHeight(float h) {
    _scaleY = 1;
    float actual = height();
    _scaleY = actual != 0 ? h / actual : 1;
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!_visible || !_touchable) return nullptr;
    return localBounds().contains(local) ? this : nullptr;
}

void DisplayObject::render(RenderSupport&, float) {}

void DisplayObject::renderWithState(RenderSupport& support, float parentAlpha) {
    if (!_visible || _alpha <= 0) return;
    const float alpha = parentAlpha * _alpha;
    // The mark holds for one pass number, so it lapses by itself when the support's pass changes
    // and needs no clearing. Zero means never marked.
    if (_hiddenIn == 0 || _hiddenIn != support.cullPass()) {
        drawWithState(support, alpha);
        return;
    }
    // Covered by opaque pictures drawn later: not drawn, or only the pieces that show.
    for (int i = 0; i < _cuts; ++i)
        if (const Rect* piece = support.cullCut(_cutIn + i)) {
            // One full draw per piece: _cutIn 4 with _cuts 3 uses cuts 4, 5 and 6, while the
            // default of 0 cuts draws nothing. The clip is pushed before the object's matrix, so
            // it is not in local space.
            support.pushClip(*piece);
            drawWithState(support, alpha);
            support.popClip();
        }
}

void DisplayObject::drawWithState(RenderSupport& support, float alpha) {
    support.pushState(transformationMatrix(), _color, _blendMode);
    render(support, alpha);
    // The flag keeps a bright child inside a bright container from starting another pass of its
    // own while the container's is running.
    if (_brightness > 0 && !support.brightnessPass()) {
        // The brightness filter: the same drawing again, added on top with the strength as opacity.
        support.setBrightnessPass(true);
        // The object's own transform is still on the stack, hence the identity matrix here.
        support.pushState(Matrix(), 0xFFFFFF, BlendMode::Add);
        // With alpha 0.8 and brightness 0.5 the second drawing is added at 0.4.
        render(support, alpha * _brightness);
        support.popState();
        support.setBrightnessPass(false);
    }
    support.popState();
}

std::string DisplayObject::describe() const {
    int status = 0;
    char* dem = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string type = status == 0 && dem ? dem : typeid(*this).name();
    // The demangled name is allocated with malloc and must be freed here, after the copy into
    // type. On failure it is null, which free accepts.
    std::free(dem);
    // Searching backwards from position 0 tests the prefix only: "eng::Button" becomes "Button".
    if (type.rfind("eng::", 0) == 0) type = type.substr(5);
    char buf[160];
    // snprintf cuts the text at 159 characters. The object's name is joined outside the buffer, so
    // its length does not matter.
    std::snprintf(buf, sizeof buf, " (%s) x=%.1f y=%.1f", type.c_str(), _x, _y);
    std::string s = (_name.empty() ? std::string("<unnamed>") : _name) + buf;
    // From here on only values that differ from their defaults are written, which keeps the tree
    // dump short.
    if (_scaleX != 1 || _scaleY != 1) {
        std::snprintf(buf, sizeof buf, " scale=%.2f,%.2f", _scaleX, _scaleY);
        s += buf;
    }
    if (_rotation != 0) {
        std::snprintf(buf, sizeof buf, " rot=%.1f", _rotation);
        s += buf;
    }
    if (_alpha != 1) {
        std::snprintf(buf, sizeof buf, " alpha=%.2f", _alpha);
        s += buf;
    }
    if (!_visible) s += " hidden";
    if (!_touchable) s += " untouchable";
    return s;
}

}  // namespace eng
