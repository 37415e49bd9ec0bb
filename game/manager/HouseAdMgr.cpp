// House-ad layer: empty until the maker's service gives it a banner list.
#include "game/manager/HouseAdMgr.h"

#include <nlohmann/json.hpp>

HouseAdMgr::HouseAdMgr() {
    setName("HouseAdMgr");
}

void HouseAdMgr::init(const nlohmann::json& /*list*/, const std::string& /*path*/, int /*seconds*/,
                      double /*alertProb*/) {}

void HouseAdMgr::show() {
    setVisible(true);
}

void HouseAdMgr::hide() {
    setVisible(false);
}
