// The decoration menu of the plating scenes: a scrolling strip of decoration groups.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class InGame;

class MenuObjDeco : public eng::Container {
public:
    explicit MenuObjDeco(InGame* inGame);

    void init(int scene);
    void show();
    void hide();
    void destroy();

    void onAddedToStage() override;

private:
    bool _built = false;
    InGame* _inGame;
};
