// The mixing station: eggs cracked and beaten, the cutlet dipped with the tongs.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class DishObj;
class InGame;
class TongsObj;

class MenuObjMixMeat : public eng::Container {
public:
    explicit MenuObjMixMeat(InGame* inGame);

    void setDish(DishObj* dish);
    void setTongs(TongsObj* tongs, eng::Container* layer);
    void init(int variant);
    void destroy();
    void dishHandler(int frame);

    void onAddedToStage() override;

private:
    bool _built = false;
    InGame* _inGame;
};
