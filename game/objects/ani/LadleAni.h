// The ladle that pours sauce over the plated cutlet.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <functional>
#include <string>
#include "engine/display/Container.h"

class LadleAni : public eng::Container {
public:
    LadleAni();

    void init(std::function<void(const std::string&)> callback);
    void ani(const std::string& name);
    void destroy();

    void onAddedToStage() override;

private:
    bool _built = false;
};
