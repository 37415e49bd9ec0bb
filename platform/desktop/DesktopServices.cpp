// Builds the desktop services in dependency order and wires the device-services extension.
#include "platform/desktop/DesktopServices.h"

#include <stdexcept>

#include "platform/desktop/DesktopAdvertisingIdentifier.h"
#include "platform/desktop/DesktopAlerts.h"
#include "platform/desktop/DesktopDeviceIdentifier.h"
#include "platform/desktop/DesktopHttp.h"
#include "platform/desktop/DesktopLifecycle.h"
#include "platform/desktop/DesktopLocale.h"
#include "platform/desktop/DesktopNativeExtensions.h"
#include "platform/desktop/DesktopPhotoLibrary.h"
#include "platform/desktop/DesktopStorage.h"
#include "platform/desktop/DesktopToasts.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/DeviceServicesExtension.h"

namespace plat {

// Builds the services from one set of options; the members own them and _view collects plain
// pointers to them. The device-services extension is different: only its factory is registered
// here, and the first openContext() with its id makes it from the storage, toasts and link opener.
// Headless mode is passed on to the links, alerts, photo library and web client.
DesktopServices::DesktopServices(const DesktopOptions& options) {
    if (!options.post) throw std::invalid_argument("the desktop services need a main-thread post function");
    // Comes before the storage, so an unknown language throws before any folders are worked out.
    _locale = std::make_unique<DesktopLocale>(options.lang);
    _storage = std::make_unique<DesktopStorage>(
        DesktopStorage::defaultFolders(options.storageDir, options.organisation, options.application));
    _deviceIdentifier = std::make_unique<DesktopDeviceIdentifier>(options.machineIdPath);
    _advertisingIdentifier = std::make_unique<DesktopAdvertisingIdentifier>(*_storage, options.post);
    _lifecycle = std::make_unique<DesktopLifecycle>();
    _toasts = std::make_unique<DesktopToasts>();
    _urlOpener = std::make_unique<DesktopUrlOpener>(options.headless);
    _alerts = std::make_unique<DesktopAlerts>(options.headless, options.post);
    _nativeExtensions = std::make_unique<DesktopNativeExtensions>();
    _photoLibrary =
        std::make_unique<DesktopPhotoLibrary>(options.photoPicture, !options.headless, options.post);

    DesktopHttpOptions http;
    http.settleEachPoll = options.headless;
    _http = std::make_unique<DesktopHttp>(http);

    int height = options.screenHeightPx;
    // The factory runs after this constructor: height is copied because options may be gone by
    // then, and this object must still exist.
    _nativeExtensions->registerExtension(DeviceServicesExtension::EXTENSION_ID, [this, height] {
        return std::make_unique<DeviceServicesExtension>(*_storage, *_toasts, *_urlOpener, height);
    });

    _view.storage = _storage.get();
    _view.locale = _locale.get();
    _view.deviceIdentifier = _deviceIdentifier.get();
    _view.advertisingIdentifier = _advertisingIdentifier.get();
    _view.lifecycle = _lifecycle.get();
    _view.toasts = _toasts.get();
    _view.urlOpener = _urlOpener.get();
    _view.alerts = _alerts.get();
    _view.nativeExtensions = _nativeExtensions.get();
    _view.http = _http.get();
    // In a headless run without photoPicture the library has no source, so _view does not get it.
    if (_photoLibrary->available()) _view.photoLibrary = _photoLibrary.get();
}

DesktopServices::~DesktopServices() = default;

// Makes the extension on the first call and returns the same one afterwards. The cast relies on
// the factory registered in the constructor: a context of another type registered under this id
// would break it.
DeviceServicesExtension& DesktopServices::deviceServices() {
    return static_cast<DeviceServicesExtension&>(
        *_nativeExtensions->openContext(DeviceServicesExtension::EXTENSION_ID));
}

std::unique_ptr<DesktopServices> makeDesktopServices(const DesktopOptions& options) {
    return std::make_unique<DesktopServices>(options);
}

}  // namespace plat
