// The big bowl of the sauce bowl station: the salad of scene 7 in four stages with two sauces, and the
// onion-egg-cucumber sauce of scene 27 in three stages with one sauce, stirred and flashed when done.
// Built once when first added to the stage; starts hidden. All its pictures are untouchable.
#pragma once
#include <array>

#include "engine/display/Container.h"

namespace eng {
class Image;
class MovieClip;
}  // namespace eng

class BowlObj : public eng::Container {
public:
    BowlObj();

    // Shows the bowl with both contents and the three sauces hidden, unturned.
    void init();
    void destroy();
    // 0-3: the salad's stages; 4, 5: its sauces; 6-8: the sauce mix's stages; 9: its sauce; 10: stirred.
    void fill(int stage);
    // Turns the sauce mix by 0.04 radians and takes 0.02 of opacity off its sauce layer.
    void roll();

    // The union of the bounding rectangles of every picture, shown or hidden, in the bowl's coordinates.
    eng::Rect hitArea() const;

    void onAddedToStage() override;

    static constexpr double ROLL_RADIANS = 0.04;
    static constexpr float ROLL_FADE = 0.02f;

private:
    void build();
    void squash(eng::MovieClip* clip, int frame, float scaleX, bool appear);
    void fadeIn(eng::Image* sauce);

    bool _built = false;
    eng::Image* bowlB = nullptr;
    eng::MovieClip* mixture = nullptr;      // "bowlBe": the salad, anchored at its bottom-left corner
    std::array<eng::Image*, 3> _sources{};  // source1, source2 (scene 7), source3 (scene 27)
    eng::MovieClip* mixture2 = nullptr;     // "saladBe": the sauce mix, anchored at its centre
    eng::Image* bowlF = nullptr;
};
