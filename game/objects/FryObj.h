// A piece frying in the pot's oil: it rises through the oil line, bobs, bubbles, and shows its fried
// frame 100 displayed frames after it starts bobbing. FryObjMeat and FryObjPotato give the pictures and
// the two constants in which they differ. Built once when first added to the stage; starts hidden.
#pragma once
#include <cstdint>
#include <string>

#include "engine/display/Container.h"

namespace eng {
class MovieClip;
}  // namespace eng
class InGame;

class FryObj : public eng::Container {
public:
    // Where the piece lies in the pot (stage units) and how it is turned (radians).
    struct Place {
        float x = 0, y = 0, rotation = 0;
    };

    static constexpr double RISE_TIME = 0.5;  // seconds of the rise from 100 units below
    static constexpr float RISE_DEPTH = 100;  // units below its place where the rise starts
    static constexpr double BOB_DELAY = 0.5;  // seconds after init before the bobbing starts
    static constexpr float BOB_STEP = 0.1f;   // radians of the bob per displayed frame
    static constexpr float BOB_HEIGHT = 5;    // units up and down
    static constexpr int FRIED_AFTER = 100;   // displayed frames of bobbing before the fried look
    static constexpr float BUBBLE_FPS = 30;

    // What tells the kinds of piece apart.
    struct Look {
        std::string pieceFrames;         // frame 0 raw, frame 1 fried
        std::string bubbleFrames;        // played at 30 per second while it fries
        float offsetX = 0, offsetY = 0;  // the piece's shift from centred
        float clipRaise = 0;             // units the clip's top lies above the bounds' top
    };

    ~FryObj() override;

    // Starts frying from the raw look; a second init starts again from the beginning.
    void init();
    // Hides the piece and stops its bubbles and its bobbing.
    void destroy();

    // The frying counter: displayed frames since the bobbing started.
    int fryFrames() const { return _idx; }
    bool frying() const;

    void onAddedToStage() override;

protected:
    FryObj(InGame* inGame, Place place, Look look, std::string name);

private:
    void build();
    void enterHandler();
    void cancelStart();

    InGame* _inGame;
    Place _tarr;
    Look _look;
    bool _built = false;
    int _idx = 0;                  // frying counter
    float _ang = 0;                // bobbing angle, radians
    std::uint64_t _startCall = 0;  // pending: the bobbing starts
    eng::Container* obj = nullptr;
    eng::MovieClip* piece = nullptr;
    eng::MovieClip* bubble = nullptr;
};
