// The gas range on which every frying and cooking scene plays: the range, its burner and power knob,
// and the pot that plays the rest of the scene. The player lights the burner by holding the knob.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <optional>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/display/Container.h"

namespace eng {
class Event;
class Image;
class MovieClip;
}  // namespace eng
class DishObj;
class InGame;
class PotObj;
class TongsObj;

class MenuObjRange : public eng::Container {
public:
    static constexpr int POWER = 0;        // the one readiness the range offers: the burner
    static constexpr int LIGHT_AT = 30;    // hold counter value on the handler call that lights it
    static constexpr int KNOB_TURNED = 3;  // the knob's last frame
    static constexpr float FINGER_FPS = 30;
    static constexpr int FINGER_PRESS_FRAME = 3;
    static constexpr double FINGER_PRESS_TIME = 0.4;

    explicit MenuObjRange(InGame* inGame);
    ~MenuObjRange() override;

    void setDish(DishObj* dish);
    void setTongs(TongsObj* tongs, eng::Container* layer);
    // Starts the range for scene 5, 9, 16, 18 or 25.
    void init(int scene);
    void destroy();
    // Called by the pot: with POWER it arms the knob.
    void ready(int action);

    int powerCnt() const { return _powerCnt; }
    bool lit() const { return _lit; }
    bool burnerSoundPlaying() const;

    void onAddedToStage() override;

private:
    void build();
    void powerHandler(eng::Event& event);
    void powerEnterHandler();
    void stopHolding();
    void expectHold();

    InGame* _inGame;
    bool _built = false;
    int _nowMenu = 0;
    int _powerCnt = 0;
    bool _lit = false;
    std::optional<eng::ChannelHandle> _powerSound;
    std::vector<int> _holding;  // fingers on the knob: the burner lights while any of them stays

    eng::Image* gasRange = nullptr;
    eng::MovieClip* burner = nullptr;
    eng::MovieClip* power = nullptr;
    PotObj* potObj = nullptr;
    eng::MovieClip* finger = nullptr;
};
