// Classic-layer pixels and stage units, through the application's view of the stage.
#include "game/ui/ClassicLayer.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/display/DisplayObject.h"

// Every call reads the application's current view and nothing is cached, so answers follow a
// change of window. Without an application one classic pixel equals one stage unit. Veils build on
// window(), while centreOf() goes through toStage() to report positions in stage units.
float ClassicLayer::width() {
    eng::Application* app = eng::Application::instance();
    return app ? app->view().area().width : eng::Application::STAGE_WIDTH;
}

float ClassicLayer::height() {
    eng::Application* app = eng::Application::instance();
    return app ? app->view().area().height : eng::Application::STAGE_HEIGHT;
}

eng::Rect ClassicLayer::window() {
    eng::Application* app = eng::Application::instance();
    if (!app) return {0, 0, eng::Application::STAGE_WIDTH, eng::Application::STAGE_HEIGHT};
    const eng::StageView& view = app->view();
    // Measured from the stage's corner: a stage 480 wide, centred in a window 680 wide, gives x =
    // -100 and width 680.
    return {-view.area().x, -view.area().y, float(view.surfaceWidth()), float(view.surfaceHeight())};
}

eng::Rect ClassicLayer::veilCovering(const eng::DisplayObject& popup, eng::Rect own, float scaleX,
                                     float scaleY) {
    // The window's corners in the popup's parent (the classic layer's pixels, wherever the parent lies),
    // then in the popup's units about its origin.
    const eng::Rect w = window();
    const eng::DisplayObject* parent = popup.parent();
    const eng::Point a = parent ? parent->globalToLocal({w.x, w.y}) : eng::Point{w.x, w.y};
    const eng::Point b =
        parent ? parent->globalToLocal({w.right(), w.bottom()}) : eng::Point{w.right(), w.bottom()};
    // The floor avoids dividing by zero for a popup whose scale starts at 0.
    const float sx = std::max(scaleX, 1e-3f), sy = std::max(scaleY, 1e-3f);
    // With the window from -100 to 580 and a popup at x = 240 scaled 0.5, the veil needs x = -680
    // and width 1360.
    const eng::Rect needed{(a.x - popup.x()) / sx, (a.y - popup.y()) / sy, (b.x - a.x) / sx,
                           (b.y - a.y) / sy};
    return own.united(needed);
}

eng::Point ClassicLayer::toStage(eng::Point classicPixel) {
    eng::Application* app = eng::Application::instance();
    return app ? app->view().classicToStage(classicPixel) : classicPixel;
}

eng::Point ClassicLayer::centreOf(const eng::DisplayObject& object) {
    return toStage(object.bounds(nullptr).centre());
}
