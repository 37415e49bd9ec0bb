// The pictures of one ingredient kind on the cutting board.
#include "game/objects/maker/CutIngredient.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/render/Texture.h"
#include "game/objects/maker/CutTemplete.h"

namespace {
// In the group's units, whose origin is the body's middle, so the crown's picture starts 280 above
// that middle.
constexpr float PINEAPPLE_CROWN_TOP = -280;

// The pivot is the picture's middle, so `at` is where the middle goes; rightEdge() counts on this
// when it adds half a width to x.
std::unique_ptr<eng::MovieClip> clip(const std::vector<const eng::Texture*>& frames, const std::string& name,
                                     eng::Point at) {
    auto c = std::make_unique<eng::MovieClip>(frames);
    c->stop();
    c->setName(name);
    c->setPivot(c->textureWidth() / 2, c->textureHeight() / 2);
    c->setPosition(at.x, at.y);
    c->setVisible(false);
    c->setTouchable(false);
    return c;
}
}  // namespace

std::unique_ptr<CutIngredient> CutIngredient::build(int kind, const CutRow& row, const CutAssetList& assets,
                                                    eng::Container& bodyLayer, eng::Container& board,
                                                    size_t cutAt) {
    auto ing = std::make_unique<CutIngredient>();
    ing->kind = kind;
    // The row is kept by address and must outlive the ingredient; rows from CutLibrary::row() sit
    // in a static table and do.
    ing->row = &row;
    const std::string name = CutLibrary::kindName(kind);
    const auto* cutFrames = CutLibrary::element(assets, 1);
    // A place of (0, 0) means a kind without pieces, so no real cut body can stand exactly there.
    const bool hasCutBody = row.cutBody.x != 0 || row.cutBody.y != 0;
    if (kind == CutTemplete::PINEAPPLE) {
        const auto* pair = CutLibrary::element(assets, 0);
        const auto* crown = CutLibrary::element(assets, 2);
        // Checked before anything is added, so a nullptr answer leaves both layers as they were.
        if (!pair || pair->size() < 2 || !crown) return nullptr;
        ing->skin = (*pair)[0];
        auto group = std::make_unique<eng::Container>();
        group->setName("body_" + name);
        group->setPosition(row.body.x, row.body.y);
        group->setVisible(false);
        group->setTouchable(false);
        auto top = std::make_unique<eng::Image>((*crown)[0]);
        top->setName("crown");
        top->setPosition(-top->textureWidth() / 2, PINEAPPLE_CROWN_TOP);
        auto body = clip({(*pair)[1]}, "body", {0, 0});
        // clip() hides what it makes; here the body stays visible and the group alone decides
        // whether it is seen.
        body->setVisible(true);
        ing->body = group->addChild(std::move(body));
        group->addChild(std::move(top));
        ing->group = bodyLayer.addChild(std::move(group));
    } else {
        const auto* frames = CutLibrary::element(assets, 0);
        if (!frames) return nullptr;
        ing->body = bodyLayer.addChild(clip(*frames, "body_" + name, row.body));
        if (row.hitMax > 0) {
            if (const auto* skin = CutLibrary::element(assets, 2)) ing->skin = (*skin)[0];
        }
    }
    // Otherwise cutBody stays null, which hide() tests for.
    if (hasCutBody && cutFrames)
        ing->cutBody = board.addChildAt(clip(*cutFrames, "cutBody_" + name, row.cutBody), cutAt);
    return ing;
}

eng::DisplayObject* CutIngredient::shown() const {
    return group ? static_cast<eng::DisplayObject*>(group) : body;
}

// Adds half the width of the turned picture's bounding box to its middle: a 200 by 100 body
// reaches 100 to the right at 0 degrees and 50 at 90. The crown and any scale are not counted.
float CutIngredient::rightEdge() const {
    const eng::DisplayObject* s = shown();
    const float rad = s->rotation() * std::numbers::pi_v<float> / 180.f;
    const float w = body->textureWidth(), h = body->textureHeight();
    return s->x() + (std::abs(std::cos(rad)) * w + std::abs(std::sin(rad)) * h) / 2;
}

void CutIngredient::hide() {
    eng::DisplayObject* s = shown();
    // Tweens go first, or one still running would write over the values set below. Position,
    // opacity and frame are not reset here.
    eng::Juggler::main().removeTweens(s);
    s->setVisible(false);
    s->setRotation(0);
    s->setScaleX(1);
    s->setScaleY(1);
    body->setTouchable(false);
    if (cutBody) {
        eng::Juggler::main().removeTweens(cutBody);
        cutBody->setVisible(false);
    }
}
