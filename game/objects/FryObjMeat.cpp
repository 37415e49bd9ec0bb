// A frying cutlet: its recipe's pictures, the large bubbles, the clip raised by 20.
#include "game/objects/FryObjMeat.h"

#include <string>

namespace {

FryObj::Look lookFor(int kind) {
    FryObj::Look look;
    static const char* const FRAMES[3] = {"fryMeat", "fryCMeat", "fryFMeat"};
    look.pieceFrames = FRAMES[(kind >= 0 && kind < 3) ? kind : 0];
    look.bubbleFrames = "fryBubble";
    if (kind == 1) look.offsetX = -10, look.offsetY = -20;  // the thick cutlet sits a little up and left
    look.clipRaise = 20;
    return look;
}

const char* nameFor(int kind) {
    static const char* const NAMES[3] = {"meat", "cmeat", "fmeat"};
    return NAMES[(kind >= 0 && kind < 3) ? kind : 0];
}

}  // namespace

FryObjMeat::FryObjMeat(InGame* inGame, Place place, int kind)
    : FryObj(inGame, place, lookFor(kind), nameFor(kind)), _kind(kind) {}
