// The expect line of a stirring tool.
#include "game/objects/StirExpect.h"

#include <cmath>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "game/app/GameLog.h"

namespace {
constexpr int STEPS = 24;        // moves a turn
constexpr float FLATTEN = 0.6f;  // the circle is an ellipse, as a bowl seen from the front
}  // namespace

void StirExpect::log(const eng::DisplayObject& tool, eng::Point target, int moves, float radius) {
    const eng::Point grab = tool.bounds(nullptr).centre();
    // Where the finger circles so that the pivot circles round the target.
    const eng::Point centre = {grab.x + target.x - tool.x(), grab.y + target.y - tool.y()};
    std::vector<eng::Point> path = {grab};
    for (int i = 0; i <= STEPS; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / STEPS;
        path.push_back({centre.x + radius * static_cast<float>(std::cos(a)),
                        centre.y + radius * FLATTEN * static_cast<float>(std::sin(a))});
    }
    GameLog::expect("stir", path, 0, moves / STEPS + 1);
}
