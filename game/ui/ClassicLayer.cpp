// Classic-layer pixels and stage units, through the application's view of the stage.
#include "game/ui/ClassicLayer.h"

#include "engine/app/Application.h"
#include "engine/display/DisplayObject.h"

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
    return {-view.area().x, -view.area().y, float(view.surfaceWidth()), float(view.surfaceHeight())};
}

eng::Point ClassicLayer::toStage(eng::Point classicPixel) {
    eng::Application* app = eng::Application::instance();
    return app ? app->view().classicToStage(classicPixel) : classicPixel;
}

eng::Point ClassicLayer::centreOf(const eng::DisplayObject& object) {
    return toStage(object.bounds(nullptr).centre());
}
