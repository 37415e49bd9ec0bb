// A frying potato piece: "fryPotato" with the small bubbles, the clip raised by 30.
#include "game/objects/FryObjPotato.h"

#include <string>

namespace {

FryObj::Look potatoLook() {
    FryObj::Look look;
    look.pieceFrames = "fryPotato";
    look.bubbleFrames = "fryBubbleS";
    look.clipRaise = 30;
    return look;
}

}  // namespace

FryObjPotato::FryObjPotato(InGame* inGame, Place place, int index)
    : FryObj(inGame, place, potatoLook(), "potato" + std::to_string(index)) {}
