// Letterbox bars drawn from the kitchen's wall and table pictures.
#include "game/ui/StageBars.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/render/TextureSource.h"
#include "game/app/Assets.h"

namespace {
// Where the kitchen's table begins on the stage (the table picture covers the lower half).
constexpr float TABLE_TOP = 400;
}  // namespace

StageBars* StageBars::attach(eng::Application& app) {
    StageBars* bars = app.backdrop().addChild(std::make_unique<StageBars>(app));
    app.setViewChangedHandler([bars] { bars->layout(); });
    bars->layout();
    return bars;
}

StageBars::StageBars(eng::Application& app) : _app(app) {
    setName("StageBars");
    setTouchable(false);
}

StageBars::~StageBars() {
    removeChildren();  // before the pictures they show
}

void StageBars::build() {
    if (_wall) return;
    _wall = Assets::makeTexture("LetterboxWall");
    _table = Assets::makeTexture("LetterboxTable");
    auto add = [this](const eng::TextureSource& source, const char* name) {
        auto* image = addChild(std::make_unique<eng::Image>(source.fullTexture()));
        image->setName(name);
        image->setSmoothing(true);
        return image;
    };
    _wallA = add(*_wall, "wallA");
    _wallB = add(*_wall, "wallB");
    _tableA = add(*_table, "tableA");
    _tableB = add(*_table, "tableB");
}

void StageBars::layout() {
    const eng::StageView& view = _app.view();
    setVisible(view.letterboxed());
    if (!view.letterboxed()) return;
    build();
    const eng::Rect& a = view.area();
    const float W = float(view.surfaceWidth()), H = float(view.surfaceHeight());
    auto place = [](eng::Image* image, float x, float y, float w, float h) {
        image->setVisible(w > 0 && h > 0);
        image->setPosition(x, y);
        image->setSize(std::max(w, 0.f), std::max(h, 0.f));
    };
    if (a.y > 0) {  // taller than the stage: wall above, table below
        place(_wallA, 0, 0, W, a.y);
        place(_tableA, 0, a.bottom(), W, H - a.bottom());
        _wallB->setVisible(false);
        _tableB->setVisible(false);
    } else {  // wider: each side bar shows the wall down to the table's edge, the table below it
        const float split = a.y + TABLE_TOP * view.scaleY();
        place(_wallA, 0, 0, a.x, split);
        place(_tableA, 0, split, a.x, H - split);
        place(_wallB, a.right(), 0, W - a.right(), split);
        place(_tableB, a.right(), split, W - a.right(), H - split);
    }
}
