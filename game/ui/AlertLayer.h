// Draws the platform's waiting alert as the game's own dialog on the classic layer, where the device has
// no non-blocking dialog of its own (a browser): a veil over the whole window, a rounded panel with the
// title and the message, and one rounded button per answer. Tapping a button answers the alert; each button
// is an `expect` tap while it shows.
#pragma once
#include <memory>
#include <optional>

#include "engine/display/Container.h"
#include "platform/Alerts.h"

namespace eng {
class TextureSource;
}
namespace plat {
struct PlatformServices;
}

class AlertLayer : public eng::Container {
public:
    explicit AlertLayer(plat::PlatformServices& services);
    ~AlertLayer() override;

    // The rounded pictures' corners (their units): the panel's and the buttons' (half a button's height).
    static constexpr float PANEL_INSET = 40, BUTTON_INSET = 28, BUTTON_H = 56;

private:
    void refresh();
    void build(const plat::AlertRequest& request);

    plat::PlatformServices& _services;
    std::optional<plat::AlertRequest> _shown;
    // Read the first time the game draws an alert (most runs never do).
    std::unique_ptr<eng::TextureSource> _panelPicture, _buttonPicture;
};
