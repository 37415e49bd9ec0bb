// The guide lines, hint arrow and cut flash of the cutting board.
#include "game/objects/maker/CutGuide.h"

#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "game/objects/ArrowObj.h"
#include "game/objects/maker/CutLibrary.h"

namespace {
constexpr float FLASH_FPS = 30;
constexpr int FLASH_REST = 4;  // the frame the flash rests on (blank)
const char* const LINE_NAMES[4] = {"lineS", "lineM", "lineB", "lineBB"};
}  // namespace

CutGuide::CutGuide(eng::Container& board, const std::array<const eng::Texture*, 4>& lines,
                   std::vector<const eng::Texture*> flashFrames)
    : _board(board) {
    for (size_t i = 0; i < 4; ++i) {
        auto img = std::make_unique<eng::Image>(lines[i]);
        img->setName(LINE_NAMES[i]);
        // The pivot sits 5 units in from the right edge at half height, so positions and rotations
        // given later act on that point, not on the image's corner.
        img->setPivot(img->textureWidth() - 5, img->textureHeight() / 2);
        img->setTouchable(false);
        img->setVisible(false);
        img->setPosition(PARK_X, 0);
        _lines[i] = board.addChild(std::move(img));
    }
    // A line is selected from the start, so the methods that use _line without a check have one
    // even before select is called.
    _line = _lines[0];
    _arrow = board.addChild(std::make_unique<ArrowObj>());
    auto flash = std::make_unique<eng::MovieClip>(std::move(flashFrames), FLASH_FPS);
    flash->setName("cutAni");
    flash->setPivot(flash->textureWidth() / 2, flash->textureHeight() / 2);
    flash->setLoop(false);
    flash->setTouchable(false);
    flash->stop();
    flash->setCurrentFrame(FLASH_REST);
    _flash = board.addChild(std::move(flash));
    eng::Juggler::main().add(_flash);
}

void CutGuide::reset() {
    hideLines();
    hideArrow();
    _line = _lines[0];
}

// An index outside 0 to 3 keeps the current selection. The line selected before is not hidden
// here; hideLines does that.
void CutGuide::select(int lineKind) {
    if (lineKind >= 0 && lineKind < 4) _line = _lines[static_cast<size_t>(lineKind)];
}

void CutGuide::place(const CutLine& row) {
    _line->setPosition(row.x, row.y);
    _line->setRotation(row.angle);
    _line->setAlpha(row.alpha);
    _line->setVisible(true);
    // The flash takes the line's angle now, because flash() sets only its position.
    _flash->setRotation(row.angle);
}

void CutGuide::hideLines() {
    for (eng::Image* l : _lines) {
        l->setVisible(false);
        l->setPosition(PARK_X, l->y());
        l->setRotation(0);
    }
}

// The step adds to the current x, so steps accumulate until place sets the position again: from
// 300, two steps of -20 give 260.
void CutGuide::advance(const CutLine& row) {
    _line->setX(_line->x() + row.stepX);
}

// The flash appears where the line stands at the call, so calling advance first would move it to
// the next cut.
void CutGuide::flash() {
    _flash->setPosition(_line->x(), _line->y());
    _flash->setCurrentFrame(0);
    _flash->play();
}

void CutGuide::showArrow(const CutArrow& row) {
    _arrow->setPosition(row.x, row.y);
    _arrow->setRotation(row.angle);
    _arrow->play();
}

void CutGuide::hideArrow() {
    _arrow->stop();
    _arrow->setVisible(false);
    _arrow->setRotation(0);
}

// The point goes from board to global to the line's own space, so a rotated line is tested against
// its unrotated bounds.
bool CutGuide::hits(eng::Point boardPoint) const {
    if (!_line->visible()) return false;
    return _line->localBounds().contains(_line->globalToLocal(_board.localToGlobal(boardPoint)));
}

eng::Point CutGuide::along(float t) const {
    // A point of the drawn stroke, just inside the anchor, `t` of the way along the line.
    return _line->localToGlobal({_line->textureWidth() - 12, _line->textureHeight() * t});
}

// The points are global, as along returns them, so the knife must be too. With top at (200, 150),
// arm is (188, 150) sideways, otherwise (200, 138).
std::array<eng::Point, 5> CutGuide::chopPath(eng::Point knife, bool sideways) const {
    // Onto the line's upper end, a little back to arm the knife, then through the line; the knife stays
    // over the food where the stroke ends.
    const eng::Point top = along(0.1f);
    const eng::Point arm = sideways ? eng::Point{top.x - 12, top.y} : eng::Point{top.x, top.y - 12};
    return {{knife, top, arm, along(0.3f), along(0.45f)}};
}

// The knife moves vertically to the line's middle height, then leftwards across it. From (300,
// 100) with mid (200, 240): (300, 240), (240, 240), (200, 240), (140, 240).
std::array<eng::Point, 5> CutGuide::rowPath(eng::Point knife) const {
    const eng::Point mid = along(0.5f);
    return {{knife, {knife.x, mid.y}, {mid.x + 40, mid.y}, mid, {mid.x - 60, mid.y}}};
}
