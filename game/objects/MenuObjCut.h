// The cutting station: the scripts of every cutting scene on the board.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class InGame;

class MenuObjCut : public eng::Container {
public:
    explicit MenuObjCut(InGame* inGame);

    void init(int scene);
    void destroy();

    void onAddedToStage() override;

private:
    bool _built = false;
    InGame* _inGame;
};
