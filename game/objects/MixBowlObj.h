// The egg bowl of the mixing station: three cracked eggs, then the beaten mixture in three stages.
// Built once when first added to the stage; starts hidden. All its pictures are untouchable.
#pragma once
#include <array>

#include "engine/display/Container.h"

namespace eng {
class Image;
class MovieClip;
}  // namespace eng

class MixBowlObj : public eng::Container {
public:
    MixBowlObj();

    // Shows the bowl with the three eggs and the mixture hidden.
    void init();
    void destroy();
    // 0-2: egg 1-3 fades in; 5: the mixture appears (frame 0); 6: eggs gone, frame 1; 7: frame 2.
    void fill(int stage);
    // Turns the mixture by 0.07 radians, shown or not.
    void roll();

    // The union of the bounding rectangles of every picture, shown or hidden, in the bowl's coordinates.
    eng::Rect hitArea() const;

    void onAddedToStage() override;

    static constexpr double ROLL_RADIANS = 0.07;

private:
    void build();

    bool _built = false;
    eng::Image* bowlB = nullptr;
    std::array<eng::Image*, 3> _eggs{};  // egg1, egg2, egg3
    eng::MovieClip* mixture = nullptr;
    eng::Image* bowlF = nullptr;
};
