// The decoration popup: a dimmed kitchen with one group of decoration icons and a back button.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <array>
#include <cstdint>

#include "engine/display/Container.h"

namespace eng {
class Button;
class Quad;
}  // namespace eng
class InGame;

class DisplayObj : public eng::Container {
public:
    explicit DisplayObj(InGame* inGame);
    ~DisplayObj() override;

    void init(int group);
    void destroy();

    // The group shown last (-1 before the first init).
    int group() const { return _group; }

    void onAddedToStage() override;

    static constexpr int GROUPS = 5;
    static constexpr double OPEN_TIME = 0.15;
    static constexpr double CLOSE_TIME = 0.15;
    static constexpr double CLOSE_HIDE_DELAY = 0.2;

    // Where icon `index` of a group of `count` icons sits (stage units in the popup) and its pivot:
    // up to 20 icons in four roomy columns, more in five tighter ones.
    struct IconPlace {
        float pivotX, pivotY, x, y;
    };
    static IconPlace iconPlace(int count, int index);

private:
    void build();
    void close();
    // Back button or a touch beside the icons: closes, and the plate offers its choices again.
    void closeWithoutPick();
    void setInteractive(bool on);
    void onIconTouch(int index, eng::Event& event);

    bool _built = false;
    InGame* _inGame;
    int _group = -1;
    int _opened = 0;            // times the popup opened: the icon offered first turns with it
    eng::Quad* _dim = nullptr;  // "dim": 480 x 800 black at 0.5, closes on touch
    std::array<eng::Container*, GROUPS> _groups{};  // "group0".."group4", icons named by index
    eng::Button* _backBtn = nullptr;                // "backBtn"
    std::uint64_t _hideCall = 0;                    // pending destroy at the end of a close
};
