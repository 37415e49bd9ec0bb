// The house-ad layer above the screens: one banner for another of the maker's games on the title screen.
// Until the version check delivers a house-ad list it holds nothing.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/display/Container.h"

class HouseAdMgr : public eng::Container {
public:
    HouseAdMgr();
    // From the version check: the house-ad records, the picture address prefix, how many seconds the
    // banner stays and the chance of the alert at start.
    void init(const nlohmann::json& list, const std::string& path, int seconds, double alertProb);
    void show();
    // Does nothing before a list was given.
    void hide();
};
