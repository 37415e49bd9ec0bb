// The sauce bottle: plays its squeeze animations and calls back when one ends.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <functional>
#include <string>
#include "engine/display/Container.h"

class SourceAni : public eng::Container {
public:
    SourceAni();

    void init(std::function<void()> callback);
    void ani(const std::string& name);
    void destroy();

    void onAddedToStage() override;

private:
    bool _built = false;
};
