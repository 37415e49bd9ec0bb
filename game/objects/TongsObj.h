// The shared tongs, open or closed around one cooked piece.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

namespace eng {
class Image;
class MovieClip;
}  // namespace eng

class TongsObj : public eng::Container {
public:
    TongsObj();

    // type 0: open and empty; 1-3 the egg-dipped cutlets of recipes 0-2; 4-6 their fried cutlets;
    // 7 a fried potato piece. Other values show the open, empty tongs.
    void init(int type);
    void destroy();

    int type() const { return _type; }

    void onAddedToStage() override;

private:
    void build();

    bool _built = false;
    int _type = 0;
    eng::MovieClip* _lower = nullptr;  // "tongsB": frame 0 open, 1 closed
    eng::Image* _piece = nullptr;      // "piece": between the two arms
    eng::MovieClip* _upper = nullptr;  // "tongsT"
};
