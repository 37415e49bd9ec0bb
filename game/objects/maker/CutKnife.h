// The knife of the cutting board: a frame animation (frame 0 the row-cut look, frame 1 ordinary) whose
// anchor, at (30, 80) of its picture, is what every hit test of a stroke uses, and the rules by which a
// finger's strokes arm it and cut with it. A child of the board, which owns it. Stage units, degrees.
#pragma once
#include <functional>
#include <vector>

#include "engine/display/Geometry.h"

namespace eng {
class Container;
class Event;
class MovieClip;
class Texture;
}  // namespace eng

class CutKnife {
public:
    // What the knife asks of the board while a finger moves it.
    struct Board {
        std::function<bool(eng::Point)> onLine;  // the anchor (board units) lies on the shown guide line
        std::function<bool()> rowCut;            // the current ingredient is cut by one leftward stroke
        std::function<void()> cut;               // one cut; it does nothing unless the knife is armed
        // The finger left the knife (or was taken off it when the app went away).
        std::function<void()> lifted;
    };

    // Adds the knife to the board at home, ordinary look. `armed` is the board's armed flag, which taps
    // on a body and the peeler share.
    CutKnife(eng::Container& parent, std::vector<const eng::Texture*> frames, bool& armed, Board board);

    eng::MovieClip* clip() const { return _clip; }
    // The knife responds to touches from the first knife stage until the end of the scene.
    void listen();
    void deafen();

    // Start of a scene: ordinary look, shown, parked beyond the right edge so the first stage slides it in.
    void park();
    // Knife in: slides to x 415 or fades back in if it is off the board or not fully there.
    void comeIn();
    // Knife out: fades away when it is at all visible (answers whether it does); the board calls home
    // when the fade is over.
    bool goOut();
    // Home at (415, 385) with angle 0; hidden too if it has faded away.
    void home();
    // Turns to `degrees` in 0.2 s (back to 0 when the guide goes).
    void turnTo(float degrees);
    // The row-cut look, until the next touch-down.
    void showRowLook();
    // Where a finger should press it: where it will rest once a slide-in ends.
    eng::Point grabPoint() const;

private:
    void onTouch(eng::Event& event);

    eng::MovieClip* _clip = nullptr;
    bool& _armed;
    Board _board;
    bool _listening = false;
};
