// The breading station: flour and crumbs on the cutlet.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class DishObj;
class InGame;

class MenuObjBatter : public eng::Container {
public:
    explicit MenuObjBatter(InGame* inGame);

    void setDish(DishObj* dish);
    void init(int variant);
    void destroy();
    void dishHandler(int frame);

    void onAddedToStage() override;

private:
    bool _built = false;
    InGame* _inGame;
};
