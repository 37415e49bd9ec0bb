// The title screen: the title in the player's language, a pulsing tap hint, the version label, the sound
// switch and the more-games button. A tap waits (at most 4 s) for an interstitial, then starts the kitchen.
#pragma once
#include "engine/display/Container.h"

namespace eng {
class Button;
class Image;
class Juggler;
class MovieClip;
class TextField;
}  // namespace eng
class Game;
class Main;

class Intro : public eng::Container {
public:
    explicit Intro(Game* game);
    ~Intro() override;

    void initialize();
    // Decodes ahead, on worker threads, the atlas sheets the title shows (start-up calls it first thing).
    static void preparePictures();
    // Those sheets decoded from the first moment of start-up, before the window and renderer exist, at the
    // scale the window is expected to take.
    static void decodeAhead(int scale);
    void disposeTemporarily();
    void setMain(Main* main) { _main = main; }
    void chkAndGoIngame();

    void onAddedToStage() override;

private:
    void drawScreen();
    void onBgTouch(eng::Event& event);
    void setSoundOn(bool on);
    void pulse();
    // The GPU stage's juggler: the screen's tweens and waits stop with the stage in the background.
    static eng::Juggler& juggler();

    Game* _game;
    Main* _main = nullptr;
    bool _built = false;

    // Children, owned through the display tree.
    eng::Image* _bg = nullptr;
    eng::TextField* _verTxt = nullptr;
    eng::MovieClip* _title = nullptr;
    eng::Image* _tabStart = nullptr;
    eng::Button* _onSoundBtn = nullptr;
    eng::Button* _offSoundBtn = nullptr;
    eng::Button* _moreGamesBtn = nullptr;

    double _pulseAngle = 0;  // radians; grows 0.1 per displayed frame and is never reset
    int _waitCount = 0;      // checks made since the start tap
};
