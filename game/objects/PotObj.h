// The pot on the gas range and the script runner of every range scene: it owns the props that come and
// go above it (bottles, butter, curry box, stirring tools, the fry dish and the frying pieces), runs the
// scene's list of named actions and clears the scene when the list is used up. The curry actions of
// scene 18 live in PotCurry. Built once when first added to the stage; starts hidden.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/InlineFunction.h"
#include "engine/audio/Mixer.h"
#include "engine/display/Container.h"

namespace eng {
class Event;
class Image;
class MovieClip;
class ParticleSystem;
}  // namespace eng
class DishObj;
class FryDishObj;
class FryObjMeat;
class FryObjPotato;
class InGame;
class MenuObjRange;
class PotCurry;
class TongsObj;

class PotObj : public eng::Container {
public:
    static constexpr float BOTTLE_ON_X = 360, BOTTLE_PARKED_X = 560;
    static constexpr double SLIDE_TIME = 0.5;
    static constexpr double FRY_CLEAR_DELAY = 4;   // seconds from the start of "fry" to the clear
    static constexpr double CUTLET_DELAY = 1;      // the cutlet starts frying this long into "fry"
    static constexpr double POTATO_DELAY_MAX = 2;  // each potato within [0, 2) s

    PotObj(InGame* inGame, MenuObjRange* range);
    ~PotObj() override;

    void setTongs(TongsObj* tongs, eng::Container* layer);
    void setDish(DishObj* dish);
    void init();
    // Chooses the scene's action list and runs the first action.
    void ready(int scene);
    void nextAct();
    void dishCallbackFunction();
    void dishHandler(int frame);
    void destroy();

    const std::string& nowType() const { return _nowType; }
    const std::deque<std::string>& actArray() const { return _actArray; }
    int spinCnt() const { return _spinCnt; }
    int spinTimer() const { return _spinTimer; }
    bool potSoundPlaying() const;
    bool mixSoundPlaying() const;

    void onAddedToStage() override;

private:
    friend class PotCurry;

    // The bottle action of "oil" and "water": they differ in the tilt, the pot sound and the bubbles.
    struct Pour {
        eng::Image* bottle;
        eng::MovieClip* stream;
        eng::DisplayObject* surface;
        float surfaceY;
        float tilt;
        bool oil;
    };

    void build();
    void buildCurryProps();
    void act(const std::string& type, int step);
    void actHandler(eng::Event& event, eng::DisplayObject* prop);
    void pour(const Pour& p, int step);
    void fry();
    // Runs `fn` after `seconds` unless the pot has been stopped or started again meanwhile.
    // (Kept in place: `fn` and this call's own captures fit the juggler's room without an allocation.)
    void after(double seconds, eng::InlineFunction<void(), 64> fn);
    void listen(eng::DisplayObject* prop, bool on);
    void expectTap(eng::DisplayObject* prop);
    // The looping pot sound: stops the one held and starts `name` (nothing when name is empty).
    void setPotSound(const char* name, int count);
    void stopMixSound();
    void startMixSound();
    Pour oilPour() const;
    Pour waterPour() const;

    InGame* _inGame;
    MenuObjRange* _range;
    DishObj* _dishTray = nullptr;
    TongsObj* _tongs = nullptr;
    eng::Container* _tongsLayer = nullptr;
    std::unique_ptr<PotCurry> _curry;
    bool _built = false;
    std::uint64_t _run = 0;  // bumped by init and destroy: steps of an earlier run do nothing

    int _nowMenu = 0;
    std::deque<std::string> _actArray;
    std::string _nowType;
    int _spinCnt = 0;
    int _spinTimer = 0;
    std::optional<eng::ChannelHandle> oilSound;
    std::string _oilSoundName;
    std::optional<eng::ChannelHandle> mixSound;

    eng::Image* body = nullptr;
    eng::MovieClip* oil = nullptr;
    eng::MovieClip* oilBubble = nullptr;
    eng::Image* oilBottle = nullptr;
    FryDishObj* dish = nullptr;
    std::array<FryObjPotato*, 8> potatoes{};
    FryObjMeat* meat = nullptr;
    FryObjMeat* cmeat = nullptr;
    FryObjMeat* fmeat = nullptr;
    eng::MovieClip* oilDrop = nullptr;
    eng::Image* potInButter = nullptr;
    eng::Container* butterBody = nullptr;
    eng::MovieClip* butterAni = nullptr;
    eng::MovieClip* butterObj = nullptr;
    eng::MovieClip* fryBe = nullptr;
    eng::Image* water = nullptr;
    eng::Image* waterBottle = nullptr;
    eng::MovieClip* waterDrop = nullptr;
    eng::MovieClip* potInCurryA = nullptr;
    eng::MovieClip* potInCurryB = nullptr;
    eng::Image* curryPowder = nullptr;
    eng::Image* curryBox = nullptr;
    eng::Image* bodyB = nullptr;
    eng::Image* handle1 = nullptr;
    eng::Image* handle2 = nullptr;
    eng::ParticleSystem* powder = nullptr;
    eng::MovieClip* spin = nullptr;
};
