// The gas range with its burner; it owns the pot where things fry.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class DishObj;
class InGame;
class TongsObj;

class MenuObjRange : public eng::Container {
public:
    explicit MenuObjRange(InGame* inGame);

    void setDish(DishObj* dish);
    void setTongs(TongsObj* tongs, eng::Container* layer);
    void init(int scene);
    void destroy();
    void ready(int action);

    void onAddedToStage() override;

private:
    bool _built = false;
    InGame* _inGame;
};
