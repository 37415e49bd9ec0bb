// Event log entries with the application's clock.
#include "game/app/GameLog.h"

#include "engine/app/Application.h"
#include "engine/app/EventLog.h"

double GameLog::now() {
    eng::Application* app = eng::Application::instance();
    return app ? app->time() : 0.0;
}

void GameLog::log(const std::string& ev, nlohmann::json fields) {
    eng::EventLog::shared().log(now(), ev, std::move(fields));
}
