// The ladle that pours sauce over the plated cutlet; reports the name of every animation that ends.
#include "game/objects/ani/LadleAni.h"

LadleAni::LadleAni() : PourAni("LadleAni", "ladleAni") {}

void LadleAni::init(std::function<void(const std::string&)> callback) {
    build();
    _callback = std::move(callback);
    start();
}

void LadleAni::onComplete() {
    // A copy: the user may init the ladle again from inside its callback.
    auto callback = _callback;
    const std::string name = act();
    if (callback) callback(name);
}
