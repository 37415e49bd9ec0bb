// Advances time for tweens, delayed calls, animatables and per-frame handlers. Safe against callbacks
// that change any of these during advance(): additions take effect from the next advance, removals at
// once (a removed entry is never called). Display objects remove their tweens from every juggler when
// they are destroyed.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/Ease.h"
#include "engine/anim/InlineFunction.h"
#include "engine/anim/Tween.h"

namespace eng {

class DisplayObject;

class Juggler {
public:
    Juggler();
    ~Juggler();
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // The application's shared juggler (exists without an Application too, for tests).
    static Juggler& main();

    // Order inside one advance: tweens, animatables, delayed calls due, then frame handlers.
    void advance(double seconds);
    double elapsedTime() const { return _time; }

    // A frame of `seconds` has begun on the clock and not yet reached the jugglers (input and queued
    // work run first): delays started before a juggler's next advance count from the frame's time, so
    // they are not aged by that frame at once. Every live juggler hears it; its advance() or
    // frameEnded() (for a juggler not advanced in that frame) ends it.
    static void frameStarted(double seconds);
    static void frameEnded();

    // --- tweens (finished ones are kept to start the next in, so starting one allocates nothing once a
    // few have run)
    Tween& tween(DisplayObject* target, double seconds, Ease ease = Ease::Linear);
    void removeTweens(const DisplayObject* target);
    bool hasTweens(const DisplayObject* target) const;

    // --- delayed calls: due at elapsedTime() + seconds. Calls due in the same advance run by due time,
    // then in the order they were scheduled. A callable whose captures fit InlineFunction's room is kept
    // without an allocation, and so is the tag: tags are kept once each, in slots reused when no call
    // has them any more.
    std::uint64_t delayedCall(double seconds, InlineFunction<void()> fn, std::string_view tag = {});
    void removeDelayedCalls(std::string_view tag);
    void cancel(std::uint64_t id);
    bool hasDelayedCalls(std::string_view tag) const;
    size_t pendingDelayedCalls() const;

    // --- animatables (not owned; an Animatable must be removed before it is destroyed: MovieClip does
    // this itself through removeEverywhere)
    void add(Animatable* object);  // adding twice has no effect
    void remove(Animatable* object);
    bool contains(const Animatable* object) const;

    // --- per-frame handlers, one slot per owner
    void setFrameHandler(const void* owner, std::function<void(double)> fn);
    void clearFrameHandler(const void* owner);
    bool hasFrameHandler(const void* owner) const;

    // Drops everything.
    void clear();

    // Called by DisplayObject's destructor / Animatable users: forget the object in every live juggler.
    static void targetDestroyed(const DisplayObject* target);
    static void removeEverywhere(const Animatable* object);

private:
    struct TweenEntry {
        std::unique_ptr<Tween> tween;
        bool removed = false;
    };
    struct Call {
        std::uint64_t id, seq;
        double due;
        InlineFunction<void()> fn;
        std::uint32_t tag = 0;  // its slot in _tags (0: none)
        bool removed = false;
    };
    struct AnimEntry {
        Animatable* object;
        bool removed = false;
    };
    struct FrameEntry {
        const void* owner;
        std::function<void(double)> fn;
        bool removed = false;
    };
    void commitPending();
    void sweepTweens();
    void sweepCalls();
    struct TagSlot {
        std::string name;
        int calls = 0;  // calls (pending or not yet swept) that have it; 0: the slot is free
    };
    std::uint32_t takeTag(std::string_view tag);
    // The slot of a tag some call has, or 0.
    std::uint32_t findTag(std::string_view tag) const;
    std::vector<TagSlot> _tags;

    double _time = 0;
    double _ahead = 0;  // clock time of the frame that began, not yet advanced
    bool _advancing = false;
    std::uint64_t _nextId = 1;
    std::vector<TweenEntry> _tweens, _newTweens;
    std::vector<std::unique_ptr<Tween>> _spareTweens;  // finished, to start the next ones in
    std::vector<size_t> _due;                          // positions of the calls due, in advance()
    std::vector<Call> _calls, _newCalls;
    std::vector<AnimEntry> _anims, _newAnims;
    std::vector<FrameEntry> _frames, _newFrames;
};

}  // namespace eng
