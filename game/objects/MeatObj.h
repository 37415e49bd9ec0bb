// The plated cutlet of recipe 0 (salad and fried potatoes): sauced, decorated and eaten bite by bite.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <string>
#include "engine/display/Container.h"

class InGame;
class LadleAni;
class SourceAni;

class MeatObj : public eng::Container {
public:
    explicit MeatObj(InGame* inGame);

    void setSource(SourceAni* source, LadleAni* ladle);
    void init();
    void setDeco(const std::string& name, int index);
    void destroy();
    void setMoveEvent();
    void rendering();
    void removeMoveEvent();

    void onAddedToStage() override;

private:
    bool _built = false;
    InGame* _inGame;
};
