// The plated cutlet of recipe 1 (curry): sauced, decorated and eaten bite by bite.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <string>
#include "engine/display/Container.h"

class InGame;
class LadleAni;
class SourceAni;

class CMeatObj : public eng::Container {
public:
    explicit CMeatObj(InGame* inGame);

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
