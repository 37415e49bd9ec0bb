// Events an armature dispatches through its handler slots (DisplayObject::setHandler with these types;
// one slot per kind, set replaces). The handler's Event& is an AnimationEvent: AnimationEvent::of(e).
#pragma once
#include <string>

#include "engine/display/Event.h"

namespace eng {

struct AnimationEvent : Event {
    // Delivered at the first advance after play(), before that advance moves the time.
    static inline const std::string START = "animationStart";
    // The end of every loop that is followed by another one.
    static inline const std::string LOOP_COMPLETE = "animationLoopComplete";
    // The end of the last loop (never for an animation that loops forever). Same type as a frame
    // animation's completion.
    static inline const std::string COMPLETE = Event::COMPLETE;
    // Playback passed a labelled frame event.
    static inline const std::string FRAME_EVENT = "animationFrameEvent";

    AnimationEvent(const std::string& type_, std::string animation_, std::string label_ = "")
        : Event(type_, false), animation(std::move(animation_)), label(std::move(label_)) {
        // Room for every type's name and the usual animation names and labels, for renew().
        type.reserve(31), animation.reserve(31), label.reserve(31);
    }

    // The same event object sent again (an armature keeps one, so its events allocate nothing).
    AnimationEvent& renew(const std::string& type_, const std::string& animation_,
                          const std::string& label_) {
        Event::renew(type_);
        animation.assign(animation_);
        label.assign(label_);
        return *this;
    }

    std::string animation;  // the animation's name
    std::string label;      // the frame event's label (FRAME_EVENT only)

    // The AnimationEvent behind a handler's Event& (only call it in the handlers of the types above).
    static AnimationEvent& of(Event& e) { return static_cast<AnimationEvent&>(e); }
};

}  // namespace eng
