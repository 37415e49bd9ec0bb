// The desktop's platform services, owned together; services() is the view the game is given.
#pragma once
#include <memory>

#include "platform/PlatformServices.h"
#include "platform/desktop/DesktopOptions.h"

namespace plat {

class DesktopStorage;
class DesktopLocale;
class DesktopDeviceIdentifier;
class DesktopAdvertisingIdentifier;
class DesktopLifecycle;
class DesktopToasts;
class DesktopUrlOpener;
class DesktopAlerts;
class DesktopNativeExtensions;
class DeviceServicesExtension;
class DesktopPhotoLibrary;
class DesktopHttp;

class DesktopServices {
public:
    // Throws std::invalid_argument for a bad option (no post function, unknown --lang) and
    // std::runtime_error when the storage folders cannot be made; the message says why.
    explicit DesktopServices(const DesktopOptions& options);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    PlatformServices* services() { return &_view; }

    DesktopStorage& storage() { return *_storage; }
    DesktopToasts& toasts() { return *_toasts; }
    DesktopUrlOpener& urlOpener() { return *_urlOpener; }
    DesktopAlerts& alerts() { return *_alerts; }
    // Other extensions (the ad network's) register here.
    DesktopNativeExtensions& nativeExtensions() { return *_nativeExtensions; }
    // The device-services extension, opened on first use.
    DeviceServicesExtension& deviceServices();

private:
    std::unique_ptr<DesktopStorage> _storage;
    std::unique_ptr<DesktopLocale> _locale;
    std::unique_ptr<DesktopDeviceIdentifier> _deviceIdentifier;
    std::unique_ptr<DesktopAdvertisingIdentifier> _advertisingIdentifier;
    std::unique_ptr<DesktopLifecycle> _lifecycle;
    std::unique_ptr<DesktopToasts> _toasts;
    std::unique_ptr<DesktopUrlOpener> _urlOpener;
    std::unique_ptr<DesktopAlerts> _alerts;
    std::unique_ptr<DesktopNativeExtensions> _nativeExtensions;
    std::unique_ptr<DesktopPhotoLibrary> _photoLibrary;
    std::unique_ptr<DesktopHttp> _http;
    PlatformServices _view;
};

std::unique_ptr<DesktopServices> makeDesktopServices(const DesktopOptions& options);

}  // namespace plat
