// The cook's guide bubble that slides up from the bottom with a short text picture.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

namespace eng {
class MovieClip;
}
class InGame;

class GuideObj : public eng::Container {
public:
    explicit GuideObj(InGame* inGame);

    void show(int n);
    void hide();

    // The bubble number shown last (-1 before the first show).
    int shown() const { return _n; }

    void onAddedToStage() override;

    // The slide's parked y (below the stage's bottom edge, counted from the guide's own y) and time.
    static constexpr float PARKED_Y = 300;
    static constexpr double SLIDE_TIME = 0.3;

private:
    void build();

    bool _built = false;
    InGame* _inGame;
    int _n = -1;
    eng::Container* _box = nullptr;  // "box": portrait, bubble and text; the part that slides
    eng::MovieClip* _txt = nullptr;  // "guideTxt", never played: its frame is chosen by bubble and language
};
