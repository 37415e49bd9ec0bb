// The decoration menu of the plating scenes: one icon per decoration category on a scrolling strip; a tap
// on an icon opens the decoration popup of that category through the kitchen.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <array>

#include "engine/display/Container.h"

class InGame;
class ScrollSprite;

class MenuObjDeco : public eng::Container {
public:
    static constexpr int CATEGORIES = 5;
    // The categories in strip order: 0 dish, 1 sauce drawing, 2 sticker, 3 bottle picture, 4 sticker.
    static constexpr std::array<int, CATEGORIES> decoArr0 = {0, 1, 2, 3, 4};
    static constexpr float ICON_GAP = 125;  // stage units from one icon to the next
    static constexpr float VIEW_W = 465;    // the strip's view
    static constexpr float VIEW_H = 150;
    static constexpr float TAP_SLOP = 5;  // a touch that moved this far sideways dragged the strip
    static constexpr double SHOW_FADE = 0.3;

    explicit MenuObjDeco(InGame* inGame);
    ~MenuObjDeco() override;

    void init(int scene);
    void show();
    void hide();
    void destroy();

    ScrollSprite* strip() const { return _scroll; }

    void onAddedToStage() override;

private:
    void build();
    void onIconTouch(int category, eng::Event& event);

    bool _built = false;
    InGame* _inGame;
    ScrollSprite* _scroll = nullptr;
    std::array<eng::DisplayObject*, CATEGORIES> _icons{};  // "icon0".."icon4", in the strip's content
    float _touchX = 0;                                     // stage x where the current touch on an icon began
    int _touchCategory = -1;                               // the icon that touch began on (-1: none)
};
