// Animatables leave every juggler when they are destroyed, so no juggler ever calls a dead one.
#include "engine/anim/Animatable.h"

#include "engine/anim/Juggler.h"

namespace eng {

Animatable::~Animatable() {
    Juggler::removeEverywhere(this);
}

}  // namespace eng
