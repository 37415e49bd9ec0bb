// Turns raw finger input of one Stage into TouchEvents: at Began the topmost visible, touchable object
// under the finger becomes the touch's target and keeps it until the touch ends; other held fingers are
// reported Stationary. A target destroyed or taken off the stage is dropped from its touch.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/display/DisplayRef.h"
#include "engine/input/Touch.h"

namespace eng {

class Stage;

// In the layer's units (stage units for the GPU stage, device pixels for the classic layer).
struct RawTouch {
    int id;
    TouchPhase phase;
    float x, y;
};

class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage);

    // The object a touch at this point would begin on (nullptr: none, the touch passes through).
    DisplayObject* hitTest(float x, float y) const;
    // Dispatches one raw touch at once. Answers whether the touch belongs to this stage (a began that hit
    // something, or a later phase of a touch this stage owns).
    bool process(const RawTouch& raw);
    // Ends every held touch as cancelled (app to background, stage paused): Touch::cancelled is set.
    void cancelAll();

    bool isHeld(int id) const;
    size_t heldCount() const { return _touches.size(); }
    DisplayObject* targetOf(int id) const;
    Stage& stage() const { return _stage; }

private:
    struct Held {
        Touch touch;
        DisplayRef ref;
    };
    // Work lists of one dispatch, kept with their capacity; one set per dispatch under way (a handler may
    // end touches, which dispatches again).
    struct Scratch {
        std::vector<Touch> touches;
        std::vector<DisplayRef> targets, reached, chain;
    };
    void dispatch(std::span<const Touch> touches);

    Stage& _stage;
    std::vector<Held> _touches;
    std::vector<std::unique_ptr<Scratch>> _scratch;
    size_t _depth = 0;
};

}  // namespace eng
