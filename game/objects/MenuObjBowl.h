// The sauce bowl station: the salad dressing and the onion-egg-cucumber sauce.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class DishObj;
class InGame;
class SourceAni;

class MenuObjBowl : public eng::Container {
public:
    explicit MenuObjBowl(InGame* inGame);

    void setDish(DishObj* dish);
    void setSource(SourceAni* source);
    void init(int scene);
    void destroy();
    void dishHandler(int frame);

    void onAddedToStage() override;

private:
    bool _built = false;
    InGame* _inGame;
};
