// Exit popup: the open/close toggle and quitting.
#include "game/ui/PopExit.h"

#include <stdexcept>

#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "platform/PlatformServices.h"

namespace {
PopExit* g_instance = nullptr;
}

PopExit::PopExit() {
    if (g_instance) throw std::logic_error("인스턴스 생성 오류");
    g_instance = this;
}

PopExit& PopExit::getInstance() {
    static PopExit* instance = g_instance ? g_instance : new PopExit();  // lives for the run
    return *instance;
}

void PopExit::init() {
    _open = !_open;
    GameLog::log("popup", {{"type", "exit"}, {"open", _open}});
}

void PopExit::exitFunc() {
    if (_main && _main->services().lifecycle) _main->services().lifecycle->quit();
}
