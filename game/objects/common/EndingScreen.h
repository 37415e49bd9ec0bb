// The ending: the cook eats the dish, the child draws on the picture, saves it and plays again.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class CMeatObj;
class FMeatObj;
class InGame;
class MeatObj;
class YoppaObj;

class EndingScreen : public eng::Container {
public:
    EndingScreen(InGame* inGame, YoppaObj* yoppa, MeatObj* meat, CMeatObj* cMeat, FMeatObj* fMeat);

    void init(int kind);

    void onAddedToStage() override;

private:
    bool _built = false;
    InGame* _inGame;
    YoppaObj* _yoppa;
    MeatObj* _meat;
    CMeatObj* _cMeat;
    FMeatObj* _fMeat;
};
