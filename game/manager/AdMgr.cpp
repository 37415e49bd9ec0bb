// The ad manager before the ad networks: it logs what the game asks of it and answers "nothing cached".
#include "game/manager/AdMgr.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "game/app/GameLog.h"
#include "game/ui/PopExit.h"

namespace {
AdMgr* g_instance = nullptr;
}  // namespace

AdMgr::AdMgr() {
    if (g_instance) throw std::logic_error("인스턴스 생성 오류");
    g_instance = this;
}

AdMgr& AdMgr::getInstance() {
    static AdMgr* instance = g_instance ? g_instance : new AdMgr();
    return *instance;
}

void AdMgr::preLoad() {}

void AdMgr::init(const nlohmann::json& /*result*/, Main* /*main*/) {}

void AdMgr::visibleAd(bool show) {
    _bannerVisible = show;
}

bool AdMgr::showFullBanner(int chance, bool /*flag*/) {
    GameLog::log("interstitial_request", {{"chance", chance}});
    return false;
}

void AdMgr::isLoadedVideo() {}

void AdMgr::activeAdPlindo() {}

void AdMgr::showExit() {
    PopExit::getInstance().init();
}

void AdMgr::resetForTests() {
    _preloaded = false;
    _bannerVisible = false;
    _adfreeHolder = nullptr;
}
