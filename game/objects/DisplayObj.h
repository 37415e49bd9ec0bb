// The decoration popup: a dimmed kitchen with one group of decoration icons and a back button.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class InGame;

class DisplayObj : public eng::Container {
public:
    explicit DisplayObj(InGame* inGame);

    void init(int group);
    void destroy();

    void onAddedToStage() override;

private:
    bool _built = false;
    InGame* _inGame;
};
