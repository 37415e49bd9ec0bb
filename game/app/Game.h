// The root of the GPU picture: builds the kitchen and title screens, puts the house-ad layer and the ad
// mask above them, switches screens on navigation events and passes pause and resume to the screen shown.
#pragma once
#include "engine/display/Container.h"

namespace eng {
class Image;
}
class Main;
class Intro;
class InGame;
class HouseAdMgr;

class Game : public eng::Container {
public:
    // Asks the device-services bridge for "GetDp" (Android with advertising on) to size the ad mask.
    Game();

    void setMain(Main* main);
    void init();
    void pauseGame();
    void continueGame();

    // 44 for a device of 1..400 dp, 64 for any other answer; 0 without the Android ad mask.
    static int maskHeightFor(int dp);
    int maskHeight() const { return _maskHeight; }

    Intro* intro() const { return _intro; }
    InGame* inGame() const { return _inGame; }
    Main* main() const { return _main; }
    HouseAdMgr* houseAd() const { return _houseAd; }

    void onAddedToStage() override;

private:
    void onChangeScreen(eng::Event& event);

    Main* _main = nullptr;
    Intro* _intro = nullptr;
    InGame* _inGame = nullptr;
    HouseAdMgr* _houseAd = nullptr;
    eng::Image* _mask = nullptr;
    int _maskHeight = 0;
    bool _built = false;
};
