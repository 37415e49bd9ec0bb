// Events dispatched through the display tree; handlers live in one slot per event type per object.
#pragma once
#include <functional>
#include <string>

namespace eng {

class DisplayObject;

struct Event {
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
    static inline const std::string TRIGGERED = "triggered";  // a button was released on itself
    static inline const std::string COMPLETE = "complete";    // a frame animation showed its last frame
    static inline const std::string ENTER_FRAME = "enterFrame";

    explicit Event(std::string type_, bool bubbles_ = false) : type(std::move(type_)), bubbles(bubbles_) {}
    virtual ~Event();

    std::string type;
    bool bubbles = false;
    DisplayObject* target = nullptr;         // the object the event was dispatched on
    DisplayObject* currentTarget = nullptr;  // the object whose handler runs now

    void stopPropagation() { _stopped = true; }
    bool isPropagationStopped() const { return _stopped; }

protected:
    // Ready to be dispatched again as `type_` (an event object kept by its sender; the strings keep
    // their storage).
    void renew(const std::string& type_) {
        type.assign(type_);
        target = currentTarget = nullptr;
        _stopped = false;
    }

private:
    bool _stopped = false;
};

// Broadcast to every object with an ENTER_FRAME handler once per frame; passedTime in seconds.
struct EnterFrameEvent : Event {
    explicit EnterFrameEvent(double passed) : Event(ENTER_FRAME, false), passedTime(passed) {}
    double passedTime;
};

using EventHandler = std::function<void(Event&)>;

}  // namespace eng
