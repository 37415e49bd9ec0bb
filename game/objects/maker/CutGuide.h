// The guide of the cutting board's knife stages: the four guide-line images (S, M, B, BB), the bobbing
// hint arrow and the cut flash, all children of the board, which owns them. The current line's hit area
// is its picture turned about its anchor; a line that shows no guide waits hidden at x -100, where no
// stroke reaches it. Stage units, degrees.
#pragma once
#include <array>
#include <vector>

#include "engine/display/Geometry.h"

namespace eng {
class Container;
class Image;
class MovieClip;
class Texture;
}  // namespace eng
class ArrowObj;
struct CutArrow;
struct CutLine;

class CutGuide {
public:
    static constexpr float PARK_X = -100;

    // Adds the lines, the arrow and the flash (in that order) to the board.
    CutGuide(eng::Container& board, const std::array<const eng::Texture*, 4>& lines,
             std::vector<const eng::Texture*> flashFrames);

    // Every line hidden and parked, the arrow hidden, S the current line (start of a scene).
    void reset();
    // Makes the line of that kind current (it stays where it is until placed).
    void select(int lineKind);
    // The current line shown at its anchor, angle and opacity; the flash takes its angle.
    void place(const CutLine& row);
    // Every line hidden and parked with angle 0.
    void hideLines();
    // The current line moves by the row's step.
    void advance(const CutLine& row);
    // The flash at the current line's place, from its first frame.
    void flash();
    // The hint arrow at the row's place and angle, bobbing; hidden again with angle 0.
    void showArrow(const CutArrow& row);
    void hideArrow();

    // Whether a point of the board lies in the shown current line's hit area.
    bool hits(eng::Point boardPoint) const;
    // A finger's path for a knife grabbed at `knife` (stage units): a chop (or sideways stroke) through
    // the current line, or a leftward row cut across it.
    std::array<eng::Point, 5> chopPath(eng::Point knife, bool sideways) const;
    std::array<eng::Point, 5> rowPath(eng::Point knife) const;

    eng::Image* line() const { return _line; }
    ArrowObj* arrow() const { return _arrow; }

private:
    eng::Point along(float t) const;

    eng::Container& _board;
    std::array<eng::Image*, 4> _lines{};
    eng::Image* _line = nullptr;
    ArrowObj* _arrow = nullptr;
    eng::MovieClip* _flash = nullptr;
};
