// Draws the platform's active toasts on the classic layer (device pixels): short white texts on dark
// rounded strips near the bottom of the screen, newest lowest.
#pragma once
#include <string>
#include <vector>

#include "engine/display/Container.h"

namespace plat {
struct PlatformServices;
}

class ToastLayer : public eng::Container {
public:
    explicit ToastLayer(plat::PlatformServices& services);

private:
    void refresh();

    plat::PlatformServices& _services;
    std::vector<std::string> _shown;
};
