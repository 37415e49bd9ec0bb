// One ingredient kind on the cutting board: its set-up row and its pictures, built once and kept for the
// run: the body (the whole ingredient, frame by frame as it is cut) in the body layer, the cut body (the
// pieces) on the board above it, and the skin texture that peeling draws. Stage units.
#pragma once
#include <memory>

#include "game/objects/maker/CutLibrary.h"

namespace eng {
class Container;
class DisplayObject;
class MovieClip;
class Texture;
}  // namespace eng

class CutIngredient {
public:
    // Builds the pictures of `kind` (body into `bodyLayer`, cut body into `board` at index `cutAt`), all
    // hidden and deaf; nullptr when the asset array lacks what the kind needs. Element 0 the body's frames
    // (PINEAPPLE: skin and body), element 1 the cut body's frames, element 2 the skin or the crown.
    static std::unique_ptr<CutIngredient> build(int kind, const CutRow& row, const CutAssetList& assets,
                                                eng::Container& bodyLayer, eng::Container& board,
                                                size_t cutAt);

    // What stands for the body on screen: the PINEAPPLE's group, else the body itself.
    eng::DisplayObject* shown() const;
    // The x of the body's right edge as it stands (its width as turned), for the clip of the body layer.
    float rightEdge() const;
    // Hidden, upright, at rest, deaf; the cut body hidden.
    void hide();

    int kind = -1;
    const CutRow* row = nullptr;
    eng::MovieClip* body = nullptr;      // for PINEAPPLE a still picture inside `group`
    eng::Container* group = nullptr;     // the PINEAPPLE's body and crown, else null
    eng::MovieClip* cutBody = nullptr;   // kinds with pieces
    const eng::Texture* skin = nullptr;  // peel kinds
};
