// Touch ownership and dispatch for one stage.
#include "engine/input/TouchProcessor.h"

#include <algorithm>

#include "engine/display/Stage.h"

namespace eng {

// Room from the start for the fingers a screen follows (up to 20) and the objects under them, in two
// dispatches under way at once: the first gestures of a run grow no list.
TouchProcessor::TouchProcessor(Stage& stage) : _stage(stage) {
    constexpr size_t FINGERS = 20, OBJECTS = 64;
    _touches.reserve(FINGERS);
    for (int depth = 0; depth < 2; ++depth) {
        auto work = std::make_unique<Scratch>();
        work->touches.reserve(FINGERS);
        for (auto* list : {&work->targets, &work->reached, &work->chain}) list->reserve(OBJECTS);
        _scratch.push_back(std::move(work));
    }
}

DisplayObject* TouchProcessor::hitTest(float x, float y) const {
    return _stage.hitTestStage({x, y});
}

bool TouchProcessor::isHeld(int id) const {
    return std::any_of(_touches.begin(), _touches.end(), [id](const Held& h) { return h.touch.id == id; });
}

DisplayObject* TouchProcessor::targetOf(int id) const {
    for (const Held& h : _touches)
        if (h.touch.id == id) return h.ref.get();
    return nullptr;
}

bool TouchProcessor::process(const RawTouch& raw) {
    auto it =
        std::find_if(_touches.begin(), _touches.end(), [&](const Held& h) { return h.touch.id == raw.id; });

    // Drop targets that were destroyed or left this stage since the last event.
    for (Held& h : _touches) {
        DisplayObject* t = h.ref.get();
        if (!t || t->stage() != &_stage) h.ref = DisplayRef(), h.touch.target = nullptr;
    }

    if (raw.phase == TouchPhase::Hover) {
        if (it != _touches.end()) return true;  // a held finger does not hover
        Touch t{raw.id, TouchPhase::Hover, raw.x, raw.y, raw.x, raw.y, hitTest(raw.x, raw.y)};
        if (!t.target) return false;
        dispatch(std::span<const Touch>(&t, 1));
        return true;
    }

    if (raw.phase == TouchPhase::Began) {
        if (it != _touches.end()) _touches.erase(it);  // a began without an end: start over
        DisplayObject* target = hitTest(raw.x, raw.y);
        if (!target) return false;
        Touch t{raw.id, TouchPhase::Began, raw.x, raw.y, raw.x, raw.y, target};
        _touches.push_back({t, DisplayRef(target)});
        it = _touches.end() - 1;
    } else {
        if (it == _touches.end()) return false;
        Touch& t = it->touch;
        t.previousGlobalX = t.globalX, t.previousGlobalY = t.globalY;
        t.globalX = raw.x, t.globalY = raw.y;
        t.phase = raw.phase == TouchPhase::Ended ? TouchPhase::Ended : TouchPhase::Moved;
    }

    // Taken as they are now: the held list may change while the event is dispatched.
    if (_scratch.size() <= _depth) _scratch.push_back(std::make_unique<Scratch>());
    std::vector<Touch>& touches = _scratch[_depth]->touches;
    touches.clear();
    int id = raw.id;
    for (Held& h : _touches) {
        if (h.touch.id != id) h.touch.phase = TouchPhase::Stationary;
        touches.push_back(h.touch);
    }
    if (raw.phase == TouchPhase::Ended)
        _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                      [id](const Held& h) { return h.touch.id == id; }),
                       _touches.end());
    dispatch(touches);
    return true;
}

void TouchProcessor::cancelAll() {
    std::vector<Held> held = std::move(_touches);
    _touches.clear();
    for (const Held& h : held) {
        Touch t = h.touch;
        t.target = h.ref.get();
        t.previousGlobalX = t.globalX, t.previousGlobalY = t.globalY;
        t.phase = TouchPhase::Ended;
        t.cancelled = true;
        if (t.target && t.target->stage() == &_stage) dispatch(std::span<const Touch>(&t, 1));
    }
}

void TouchProcessor::dispatch(std::span<const Touch> touches) {
    // One event per distinct target, each bubbling; an object reached through several chains hears the
    // event once.
    if (_scratch.size() <= _depth) _scratch.push_back(std::make_unique<Scratch>());
    Scratch& work = *_scratch[_depth];
    ++_depth;
    std::vector<DisplayRef>& targets = work.targets;
    std::vector<DisplayRef>& reached = work.reached;
    std::vector<DisplayRef>& chain = work.chain;
    targets.clear();
    reached.clear();
    for (const Touch& t : touches)
        if (t.target && std::find(targets.begin(), targets.end(), DisplayRef(t.target)) == targets.end())
            targets.emplace_back(t.target);
    TouchEvent event(touches);
    for (const DisplayRef& ref : targets) {
        DisplayObject* target = ref.get();
        if (!target) continue;
        chain.clear();
        for (DisplayObject* o = target; o; o = o->parent())
            if (std::find(reached.begin(), reached.end(), DisplayRef(o)) == reached.end())
                chain.emplace_back(o);
        // The event's own dispatch walks the parents; emulate it for the chain left after de-duplication.
        event.target = target;
        for (const DisplayRef& link : chain) {
            DisplayObject* o = link.get();
            if (!o) continue;
            reached.push_back(link);
            TouchEvent copy = event;  // each handler gets a fresh propagation flag
            copy.target = target;
            o->dispatchEventLocal(copy);
            if (copy.isPropagationStopped()) break;
        }
    }
    --_depth;
}

}  // namespace eng
