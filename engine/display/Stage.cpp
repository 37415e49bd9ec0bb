// The root of a display tree: its size, the enter-frame broadcast and stage-level hit tests.
#include "engine/display/Stage.h"

#include "engine/display/DisplayRef.h"

namespace eng {

Stage::Stage(float width, float height) : _width(width), _height(height) {}

Stage::~Stage() = default;

namespace {
void collectEnterFrame(DisplayObject& o, std::vector<DisplayRef>& out) {
    if (o.hasHandler(Event::ENTER_FRAME)) out.emplace_back(&o);
    if (auto* c = dynamic_cast<Container*>(&o))
        for (size_t i = 0; i < c->numChildren(); ++i) collectEnterFrame(*c->childAt(i), out);
}
}  // namespace

void Stage::broadcastEnterFrame(double seconds) {
    if (_listenersOf != _listenerGeneration) {
        _frameListeners.clear();  // keeps its capacity
        collectEnterFrame(*this, _frameListeners);
        _listenersOf = _listenerGeneration;
    }
    // Indexed: a handler that changes the tree makes the next frame rebuild the list, not this walk.
    for (size_t i = 0; i < _frameListeners.size(); ++i) {
        DisplayObject* o = _frameListeners[i].get();
        if (!o || o->stage() != this) continue;
        EnterFrameEvent e(seconds);
        o->dispatchEvent(e);
    }
}

DisplayObject* Stage::hitTestStage(Point p) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = hitTest(p)) return hit;
    return _catchesEmpty ? this : nullptr;
}

}  // namespace eng
