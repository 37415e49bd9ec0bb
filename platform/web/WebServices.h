// The browser's platform services, owned together; services() is the view the game is given.
#pragma once
#include <memory>

#include "platform/PlatformServices.h"
#include "platform/desktop/DesktopOptions.h"

namespace plat {

class WebServices {
public:
    // The same options as the desktop's (storage folder, machine identity and --photo do not apply).
    explicit WebServices(const DesktopOptions& options);
    ~WebServices();
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;
    PlatformServices* services() { return &_view; }

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
    PlatformServices _view;
};

}  // namespace plat
