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

eng::Point ClassicLayer::toStage(eng::Point classicPixel) {
    eng::Application* app = eng::Application::instance();
    return app ? app->view().classicToStage(classicPixel) : classicPixel;
}

eng::Point ClassicLayer::centreOf(const eng::DisplayObject& object) {
    return toStage(object.bounds(nullptr).centre());
}
