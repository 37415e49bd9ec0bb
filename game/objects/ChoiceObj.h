// The recipe choice of scene 0: three cards that slide in; a tap on one starts that recipe.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <array>
#include <cstdint>

#include "engine/display/Container.h"

class InGame;

class ChoiceObj : public eng::Container {
public:
    explicit ChoiceObj(InGame* inGame);
    ~ChoiceObj() override;

    void init();
    void destroy();

    void onAddedToStage() override;

    // Seconds after init before the cards take touches.
    static constexpr double TOUCH_DELAY = 0.7;
    // Seconds from the tap on a card to the kitchen's select.
    static constexpr double SELECT_DELAY = 0.5;

private:
    void build();
    void setCardsTouchable(bool touchable);
    void onCardTouch(int kind, eng::Event& event);

    bool _built = false;
    InGame* _inGame;
    std::array<eng::Container*, 3> _cards{};  // menu0..menu2, owned by this container
    std::uint64_t _enableCall = 0;            // pending delayed call that lets the cards take touches
    bool _picked = false;                     // a card was tapped since init: later taps are ignored
    int _suggested = 0;                       // the card offered first: the one after the last pick
};
