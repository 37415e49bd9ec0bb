// Draws the platform's waiting alert as the game's own dialog on the classic layer, where the device has
// no non-blocking dialog of its own (a browser): a veil over the game, the title, the message and one
// button per answer. Tapping a button answers the alert; each button is an `expect` tap while it shows.
#pragma once
#include <optional>

#include "engine/display/Container.h"
#include "platform/Alerts.h"

namespace plat {
struct PlatformServices;
}

class AlertLayer : public eng::Container {
public:
    explicit AlertLayer(plat::PlatformServices& services);

private:
    void refresh();
    void build(const plat::AlertRequest& request);

    plat::PlatformServices& _services;
    std::optional<plat::AlertRequest> _shown;
};
