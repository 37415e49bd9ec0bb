// The bobbing hint arrow of the cutting board: its picture drops along the arrow's own downward axis
// and jumps back once a second, so turning the arrow turns the bob. Starts hidden; play shows it.
#pragma once
#include <cstdint>

#include "engine/display/Container.h"

namespace eng {
class Image;
}

class ArrowObj : public eng::Container {
public:
    ArrowObj();
    ~ArrowObj() override;

    // Shows the arrow and starts the bobbing (again from the top if it was bobbing).
    void play();
    // Cancels the next bob; a drop under way finishes. The arrow stays as it is (its owner hides it).
    void stop();

    bool isPlaying() const { return _repeatCall != 0; }

    void onAddedToStage() override;

    static constexpr float TOP_Y = -20, BOTTOM_Y = 30;  // the picture's y in the arrow's own frame
    static constexpr double DROP_TIME = 0.5, PERIOD = 1.0;

private:
    void build();

    bool _built = false;
    eng::Image* _picture = nullptr;  // "arrow"
    std::uint64_t _repeatCall = 0;   // the scheduled next bob (0: stopped)
};
