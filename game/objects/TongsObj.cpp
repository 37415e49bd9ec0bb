// The shared tongs, open or closed around one cooked piece.
#include "game/objects/TongsObj.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"

namespace {

// Shows a pair of tongs as two arm clips with one picture between them, empty or holding a piece.
// The table below ties each type to a picture, a place and a scale, and a type without a picture
// means open arms. The children are made once, either on reaching the stage or by an earlier init;
// each init then only switches frames and picture, and destroy merely hides the object.
struct Held {
    const char* picture;  // nullptr: nothing held, arms open
    float x, y, scale;
};
// Indexed by type.
constexpr Held HELD[8] = {
    {nullptr, 0, 0, 1},
    {"cMeat0002", -130, -30, 1},
    {"ccMeat0002", -160, -30, 0.8f},
    {"cfMeat0002", -130, -30, 1},
    {"fryDishMat0000", -130, -30, 1},
    {"fryDishMat0001", -130, -30, 1},
    {"fryDishMat0002", -130, -30, 1},
    {"fryDishPotato0000", -60, -20, 1},
};

std::unique_ptr<eng::MovieClip> arm(const std::string& prefix, float x, float y) {
    auto frames = Assets::getAtlas().textures(prefix);
    // init selects frame 1 for closed arms, so a single frame would not do.
    if (frames.size() < 2)
        throw std::runtime_error("TongsObj: the atlas lacks the frames \"" + prefix + "\"");
    auto clip = std::make_unique<eng::MovieClip>(std::move(frames));
    clip->setName(prefix);
    clip->stop();
    clip->setPosition(x, y);
    return clip;
}

}  // namespace

TongsObj::TongsObj() {
    setName("TongsObj");
    setVisible(false);
}

void TongsObj::onAddedToStage() {
    build();
}

void TongsObj::build() {
    if (_built) return;
    _built = true;
    // Later children are drawn over earlier ones, so this order puts the piece in front of the
    // lower arm and behind the upper one.
    _lower = addChild(arm("tongsB", -7, -170));
    auto piece = std::make_unique<eng::Image>();
    piece->setName("piece");
    piece->setVisible(false);
    _piece = addChild(std::move(piece));
    _upper = addChild(arm("tongsT", -58, -160));
}

void TongsObj::init(int type) {
    build();
    setVisible(true);
    // Keeps the table index in range: 9 or -1 becomes 0, while 2 stays and gives closed arms
    // around "ccMeat0002" at 0.8 scale.
    _type = (type >= 0 && type < 8) ? type : 0;
    const Held& held = HELD[_type];
    const int frame = held.picture ? 1 : 0;
    _lower->setCurrentFrame(frame);
    _upper->setCurrentFrame(frame);
    if (!held.picture) {
        _piece->setVisible(false);
        return;
    }
    _piece->setTexture(Assets::getAtlas().texture(held.picture));
    // The image keeps its old size when its texture changes, so it is fitted to each new picture.
    _piece->readjustSize();
    _piece->setPosition(held.x, held.y);
    _piece->setScale(held.scale);
    _piece->setVisible(true);
}

void TongsObj::destroy() {
    setVisible(false);
}
