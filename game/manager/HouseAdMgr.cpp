// House-ad layer: empty until the maker's service gives it a banner list.
#include "game/manager/HouseAdMgr.h"

HouseAdMgr::HouseAdMgr() {
    setName("HouseAdMgr");
}

void HouseAdMgr::show() {
    setVisible(true);
}

void HouseAdMgr::hide() {
    setVisible(false);
}
