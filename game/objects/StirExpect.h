// The expect line of a stirring tool (whisk, stirring spoon): the child takes the tool where it is drawn,
// carries its working end (the tool's pivot, which the station tests) to the middle of the bowl and
// circles there until the station has counted enough moves.
#pragma once
#include "engine/display/Geometry.h"

namespace eng {
class DisplayObject;
}

class StirExpect {
public:
    // tool: a child of the station (its position is its pivot in station units, the station lying at the
    // stage's origin); target: the stage point the pivot should circle; moves: the counted moves needed.
    static void log(const eng::DisplayObject& tool, eng::Point target, int moves, float radius);
};
