// The house-ad layer above the screens: one banner for another of the maker's games on the title screen.
// Until the version check delivers a house-ad list it holds nothing.
#pragma once
#include "engine/display/Container.h"

class HouseAdMgr : public eng::Container {
public:
    HouseAdMgr();
    void show();
    // Does nothing before a list was given.
    void hide();
};
