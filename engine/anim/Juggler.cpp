// The juggler: entries are flagged removed and swept after a walk, entries added during a walk wait in
// a pending list until the walk is over; so callbacks can change anything while advance() runs.
#include "engine/anim/Juggler.h"

#include <algorithm>
#include <unordered_set>

namespace eng {

namespace {
std::unordered_set<Juggler*>& liveJugglers() {
    static std::unordered_set<Juggler*> live;
    return live;
}

// Frame times are sums of 1/60 s: without a tolerance a call due at 0.5 s would slip one frame late.
constexpr double TIME_EPSILON = 1e-9;

template <class T>
void sweep(std::vector<T>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const T& e) { return e.removed; }), v.end());
}
}  // namespace

// Tweens and calls a juggler has room for from the start: a scene's first gestures start theirs without
// growing a list.
constexpr size_t ROOM = 32;

Juggler::Juggler() {
    liveJugglers().insert(this);
    for (auto* list : {&_tweens, &_newTweens}) list->reserve(ROOM);
    for (auto* list : {&_calls, &_newCalls}) list->reserve(ROOM);
    _due.reserve(ROOM);
    _tags.resize(ROOM);  // slot 0 stands for no tag
    for (TagSlot& t : _tags) t.name.reserve(31);
    _spareTweens.reserve(ROOM);
    for (size_t i = 0; i < ROOM; ++i)
        _spareTweens.push_back(std::make_unique<Tween>(nullptr, 0, Ease::Linear));
}

Juggler::~Juggler() {
    liveJugglers().erase(this);
}

Juggler& Juggler::main() {
    static Juggler juggler;
    return juggler;
}

void Juggler::targetDestroyed(const DisplayObject* target) {
    for (Juggler* j : liveJugglers()) j->removeTweens(target);
}

void Juggler::removeEverywhere(const Animatable* object) {
    for (Juggler* j : liveJugglers()) j->remove(const_cast<Animatable*>(object));
}

void Juggler::frameStarted(double seconds) {
    for (Juggler* j : liveJugglers()) j->_ahead = seconds > 0 ? seconds : 0;
}

void Juggler::frameEnded() {
    for (Juggler* j : liveJugglers()) j->_ahead = 0;
}

void Juggler::commitPending() {
    for (auto& t : _newTweens)
        if (!t.removed) _tweens.push_back(std::move(t));
    _newTweens.clear();
    for (auto& c : _newCalls)
        if (!c.removed)
            _calls.push_back(std::move(c));
        else if (c.tag)
            --_tags[c.tag].calls;
    _newCalls.clear();
    for (auto& a : _newAnims) {
        bool present = std::any_of(_anims.begin(), _anims.end(),
                                   [&](const AnimEntry& e) { return !e.removed && e.object == a.object; });
        if (!a.removed && !present) _anims.push_back(a);
    }
    _newAnims.clear();
    for (auto& f : _newFrames) {
        if (f.removed) continue;
        for (auto& old : _frames)
            if (old.owner == f.owner) old.removed = true;
        _frames.push_back(std::move(f));
    }
    _newFrames.clear();
    sweep(_frames);
}

void Juggler::advance(double seconds) {
    if (_advancing) return;  // re-entry from a callback would walk the lists twice
    if (seconds < 0) seconds = 0;
    commitPending();
    sweepTweens();
    _advancing = true;
    _ahead = 0;
    _time += seconds;

    for (size_t i = 0, n = _tweens.size(); i < n; ++i) {
        TweenEntry& e = _tweens[i];
        if (e.removed) continue;
        if (e.tween->advance(seconds)) e.removed = true;
    }
    for (size_t i = 0, n = _anims.size(); i < n; ++i) {
        if (_anims[i].removed) continue;
        _anims[i].object->advanceTime(seconds);
    }

    // Due calls: by due time, then scheduling order. Collected first as positions; each is re-checked
    // just before it runs because an earlier call may cancel it.
    // (Sequence numbers are unique, so a plain sort keeps that order without a stable sort's buffer.)
    std::vector<size_t>& due = _due;
    due.clear();
    for (size_t i = 0; i < _calls.size(); ++i)
        if (!_calls[i].removed && _calls[i].due <= _time + TIME_EPSILON) due.push_back(i);
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        if (_calls[a].due != _calls[b].due) return _calls[a].due < _calls[b].due;
        return _calls[a].seq < _calls[b].seq;
    });
    for (size_t i : due) {
        Call& c = _calls[i];
        if (c.removed) continue;
        c.removed = true;
        auto fn = std::move(c.fn);
        if (fn) fn();
    }

    for (size_t i = 0, n = _frames.size(); i < n; ++i) {
        if (_frames[i].removed) continue;
        auto fn = _frames[i].fn;  // the handler may replace its own slot
        fn(seconds);
    }

    _advancing = false;
    sweepTweens();
    sweepCalls();
    sweep(_anims);
    sweep(_frames);
}

void Juggler::sweepTweens() {
    // Finished and removed tweens go back to the spares (their callbacks let go of what they hold now).
    auto keep = _tweens.begin();
    for (auto& e : _tweens) {
        if (e.removed) {
            e.tween->reset(nullptr, 0, Ease::Linear);
            _spareTweens.push_back(std::move(e.tween));
        } else {
            *keep++ = std::move(e);
        }
    }
    _tweens.erase(keep, _tweens.end());
}

Tween& Juggler::tween(DisplayObject* target, double seconds, Ease ease) {
    auto& list = _advancing ? _newTweens : _tweens;
    std::unique_ptr<Tween> t;
    if (_spareTweens.empty()) {
        t = std::make_unique<Tween>(target, seconds, ease);
    } else {
        t = std::move(_spareTweens.back());
        _spareTweens.pop_back();
        t->reset(target, seconds, ease);
    }
    list.push_back({std::move(t)});
    return *list.back().tween;
}

void Juggler::removeTweens(const DisplayObject* target) {
    if (!target) return;
    for (auto* list : {&_tweens, &_newTweens})
        for (auto& e : *list)
            if (!e.removed && e.tween->_target == target) {
                e.removed = true;
                e.tween->_target = nullptr;
            }
    if (!_advancing) sweepTweens();
}

bool Juggler::hasTweens(const DisplayObject* target) const {
    for (const auto* list : {&_tweens, &_newTweens})
        for (const auto& e : *list)
            if (!e.removed && e.tween->_target == target) return true;
    return false;
}

void Juggler::sweepCalls() {
    for (const Call& c : _calls)
        if (c.removed && c.tag) --_tags[c.tag].calls;
    sweep(_calls);
}

std::uint32_t Juggler::findTag(std::string_view tag) const {
    if (tag.empty()) return 0;
    for (std::uint32_t i = 1; i < _tags.size(); ++i)
        if (_tags[i].calls > 0 && _tags[i].name == tag) return i;
    return 0;
}

std::uint32_t Juggler::takeTag(std::string_view tag) {
    if (tag.empty()) return 0;
    std::uint32_t slot = findTag(tag);
    if (!slot) {
        for (std::uint32_t i = 1; i < _tags.size() && !slot; ++i)
            if (_tags[i].calls == 0) slot = i;
        if (!slot) {
            slot = static_cast<std::uint32_t>(_tags.size());
            _tags.emplace_back();
        }
        _tags[slot].name.assign(tag);  // a free slot's storage is reused
    }
    ++_tags[slot].calls;
    return slot;
}

std::uint64_t Juggler::delayedCall(double seconds, InlineFunction<void()> fn, std::string_view tag) {
    std::uint64_t id = _nextId++;
    Call c{id, id, _time + _ahead + (seconds > 0 ? seconds : 0), std::move(fn), takeTag(tag)};
    (_advancing ? _newCalls : _calls).push_back(std::move(c));
    return id;
}

void Juggler::removeDelayedCalls(std::string_view tag) {
    const std::uint32_t slot = findTag(tag);
    if (!slot) return;
    for (auto* list : {&_calls, &_newCalls})
        for (auto& c : *list)
            if (c.tag == slot) c.removed = true;
    if (!_advancing) sweepCalls();
}

void Juggler::cancel(std::uint64_t id) {
    for (auto* list : {&_calls, &_newCalls})
        for (auto& c : *list)
            if (c.id == id) c.removed = true;
    if (!_advancing) sweepCalls();
}

bool Juggler::hasDelayedCalls(std::string_view tag) const {
    const std::uint32_t slot = findTag(tag);
    if (!slot) return false;
    for (const auto* list : {&_calls, &_newCalls})
        for (const auto& c : *list)
            if (!c.removed && c.tag == slot) return true;
    return false;
}

size_t Juggler::pendingDelayedCalls() const {
    size_t n = 0;
    for (const auto* list : {&_calls, &_newCalls})
        for (const auto& c : *list) n += c.removed ? 0 : 1;
    return n;
}

void Juggler::add(Animatable* object) {
    if (!object || contains(object)) return;
    if (_advancing)
        _newAnims.push_back({object});
    else
        _anims.push_back({object});
}

void Juggler::remove(Animatable* object) {
    for (auto* list : {&_anims, &_newAnims})
        for (auto& a : *list)
            if (a.object == object) a.removed = true;
    if (!_advancing) sweep(_anims);
}

bool Juggler::contains(const Animatable* object) const {
    for (const auto* list : {&_anims, &_newAnims})
        for (const auto& a : *list)
            if (!a.removed && a.object == object) return true;
    return false;
}

void Juggler::setFrameHandler(const void* owner, std::function<void(double)> fn) {
    if (!fn) {
        clearFrameHandler(owner);
        return;
    }
    if (_advancing) {
        // Replaces the running handler for the next advance; this advance keeps calling the old one.
        for (auto& f : _newFrames)
            if (f.owner == owner) f.removed = true;
        _newFrames.push_back({owner, std::move(fn)});
        return;
    }
    for (auto& f : _frames)
        if (f.owner == owner) {
            f.fn = std::move(fn);
            return;
        }
    _frames.push_back({owner, std::move(fn)});
}

void Juggler::clearFrameHandler(const void* owner) {
    for (auto* list : {&_frames, &_newFrames})
        for (auto& f : *list)
            if (f.owner == owner) f.removed = true;
    if (!_advancing) sweep(_frames);
}

bool Juggler::hasFrameHandler(const void* owner) const {
    for (const auto* list : {&_frames, &_newFrames})
        for (const auto& f : *list)
            if (!f.removed && f.owner == owner) return true;
    return false;
}

void Juggler::clear() {
    _ahead = 0;
    for (auto* list : {&_tweens, &_newTweens})
        for (auto& e : *list) e.removed = true;
    for (auto* list : {&_calls, &_newCalls})
        for (auto& c : *list) c.removed = true;
    for (auto* list : {&_anims, &_newAnims})
        for (auto& a : *list) a.removed = true;
    for (auto* list : {&_frames, &_newFrames})
        for (auto& f : *list) f.removed = true;
    if (!_advancing) {
        for (TagSlot& t : _tags) t.calls = 0;
        _tweens.clear(), _newTweens.clear(), _calls.clear(), _newCalls.clear();
        _anims.clear(), _newAnims.clear(), _frames.clear(), _newFrames.clear();
    }
}

}  // namespace eng
