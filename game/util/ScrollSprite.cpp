// A strip of items dragged along one axis, with inertia after release and a spring back at its ends.
#include "game/util/ScrollSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/input/Touch.h"

namespace {
constexpr float SPRING = 0.2f;     // share of the distance to the limit closed per frame
constexpr float SNAP = 1.f;        // within this many units of a limit the content snaps onto it
constexpr float REBOUND = -0.2f;   // speed factor when a row hits a limit while coasting
constexpr float FRICTION = 0.95f;  // per frame
constexpr float STOP_SPEED = 1.f;  // below this many units per frame the strip stops
}  // namespace

ScrollSprite::ScrollSprite() {
    setName("ScrollSprite");
    auto content = std::make_unique<eng::Container>();
    content->setName("content");
    _content = addChild(std::move(content));
}

ScrollSprite::~ScrollSprite() {
    eng::Juggler::main().clearFrameHandler(this);
}

float ScrollSprite::position() const {
    return _direction == ROW ? _content->x() : _content->y();
}

void ScrollSprite::setScroll(float v) {
    if (_direction == ROW)
        _content->setX(v);
    else
        _content->setY(v);
}

std::vector<std::unique_ptr<eng::DisplayObject>> ScrollSprite::initData(
    const std::vector<eng::DisplayObject*>& items, eng::Rect rect, int direction, float gap, bool clip) {
    std::vector<std::unique_ptr<eng::DisplayObject>> handedBack;
    for (eng::DisplayObject* old : _items)
        if (std::find(items.begin(), items.end(), old) == items.end() && old->parent() == _content)
            handedBack.push_back(_content->removeChild(old));
    _items.clear();
    setClipRect(clip && !rect.isEmpty() ? std::optional<eng::Rect>(rect) : std::nullopt);
    _rect = rect;
    _direction = direction == COL ? COL : ROW;

    eng::DisplayObject* prev = nullptr;
    for (eng::DisplayObject* item : items) {
        if (!item) continue;
        if (item->parent() == _content) {
            _content->setChildIndex(item, _content->numChildren() - 1);
        } else if (item->parent()) {
            _content->addChild(item->removeFromParent());
        } else {
            continue;  // nobody holds it: there is nothing to take it from
        }
        if (prev) {
            if (_direction == ROW)
                item->setX(prev->x() + (gap > -1 ? gap : prev->width()));
            else
                item->setY(prev->y() + (gap > -1 ? gap : prev->height()));
        }
        _items.push_back(item);
        prev = item;
    }
    update();
    return handedBack;
}

void ScrollSprite::update() {
    const eng::Rect b = _content->bounds(this);
    const float contentSize = _direction == ROW ? b.width : b.height;
    const float viewSize = _direction == ROW ? _rect.width : _rect.height;
    _max = 0;
    _min = std::min(0.f, -(contentSize - viewSize));
}

void ScrollSprite::init() {
    _content->setPosition(0, 0);
    _speed = 0;
    _prevPos = 0;
    _restPos = 0;
    _drag = false;
    _running = true;
    setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { onTouch(e); });
    eng::Juggler::main().setFrameHandler(this, [this](double) { onFrame(); });
}

void ScrollSprite::destroy() {
    _running = false;
    _drag = false;
    _speed = 0;
    clearHandler(eng::TouchEvent::TOUCH);
    eng::Juggler::main().clearFrameHandler(this);
}

void ScrollSprite::onTouch(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    if (!_running) return;
    if (te.getTouch(_content, eng::TouchPhase::Began)) {
        _speed = 0;
        _drag = true;
        // The coasting speed is measured from here, not from where an earlier drag left off.
        _prevPos = position();
    }
    if (!_drag) return;
    if (const eng::Touch* t = te.getTouch(_content, eng::TouchPhase::Moved)) {
        const eng::Point m = t->movement(this);
        setScroll(position() + (_direction == ROW ? m.x : m.y));
    }
    // A touch cancelled by the app leaving the foreground ends the drag like a lift, so the strip springs
    // back into range instead of staying where the finger left it.
    for (const eng::Touch* t : te.getTouches(_content))
        if (t->phase == eng::TouchPhase::Ended) _drag = false;
}

void ScrollSprite::onFrame() {
    float pos = position();
    if (_drag) {
        _speed = pos - _prevPos;
        _prevPos = pos;
    } else if (pos < _min || pos > _max) {
        // Pulled past an end: spring back, closing a share of the distance each frame.
        const float limit = pos < _min ? _min : _max;
        pos += (limit - pos) * SPRING;
        if (std::fabs(limit - pos) < SNAP) pos = limit;
        if (_direction == ROW) _speed = 0;
        setScroll(pos);
    } else {
        pos += _speed;
        if (pos > _max || pos < _min) {
            pos = pos > _max ? _max : _min;
            // A row bounces back a little off its end; a column just stops there.
            _speed = _direction == ROW ? _speed * REBOUND : 0;
        }
        setScroll(pos);
    }
    if (_speed != 0) {
        _speed *= FRICTION;
        if (std::fabs(_speed) < STOP_SPEED) _speed = 0;
    }
    const float now = position();
    if (!_drag && _speed == 0 && now >= _min && now <= _max && now != _restPos) {
        _restPos = now;
        if (_onSettle) _onSettle();
    }
}
