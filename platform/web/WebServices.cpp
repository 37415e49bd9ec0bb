// Builds the browser's services in dependency order and wires the device-services extension.
#include "platform/web/WebServices.h"

#include <stdexcept>

#include "platform/desktop/DesktopAdvertisingIdentifier.h"
#include "platform/desktop/DesktopNativeExtensions.h"
#include "platform/desktop/DesktopToasts.h"
#include "platform/desktop/DeviceServicesExtension.h"
#include "platform/web/WebBrowser.h"
#include "platform/web/WebHttp.h"
#include "platform/web/WebStorage.h"

namespace plat {

namespace {
// A browser offers no device identity: the game makes one and keeps it in its identity file.
class NoDeviceIdentifier : public DeviceIdentifier {
public:
    std::optional<std::string> deviceId() override { return std::nullopt; }
};
}  // namespace

// Owns the service objects that _view points to. Members are destroyed in reverse order, so
// storage, declared first, outlives advertisingIdentifier, which is built with a reference to it;
// keep that order when adding parts.
struct WebServices::Parts {
    std::unique_ptr<WebStorage> storage;
    std::unique_ptr<WebLocale> locale;
    NoDeviceIdentifier deviceIdentifier;
    std::unique_ptr<DesktopAdvertisingIdentifier> advertisingIdentifier;
    WebLifecycle lifecycle;
    DesktopToasts toasts;
    WebUrlOpener urlOpener;
    WebAlerts alerts;
    DesktopNativeExtensions nativeExtensions;
    std::unique_ptr<WebPhotoLibrary> photoLibrary;
    WebHttp http;
};

WebServices::WebServices(const DesktopOptions& options) : _parts(std::make_unique<Parts>()) {
    // An empty post function is refused before advertisingIdentifier and photoLibrary are built
    // with it.
    if (!options.post) throw std::invalid_argument("the web services need a main-thread post function");
    Parts& p = *_parts;
    p.storage = std::make_unique<WebStorage>();
    p.locale = std::make_unique<WebLocale>(options.lang);
    p.advertisingIdentifier = std::make_unique<DesktopAdvertisingIdentifier>(*p.storage, options.post);
    p.photoLibrary = std::make_unique<WebPhotoLibrary>(options.post);
    int height = options.screenHeightPx;
    // The lambda reads _parts when it is called, not now, and captures this, so it may run only
    // while this object lives. height is copied because options is just a reference to the
    // caller's object.
    p.nativeExtensions.registerExtension(DeviceServicesExtension::EXTENSION_ID, [this, height] {
        return std::make_unique<DeviceServicesExtension>(*_parts->storage, _parts->toasts, _parts->urlOpener,
                                                         height);
    });
    // The view holds plain pointers into _parts and owns nothing, so what services() returns is
    // good only as long as this object.
    _view.storage = p.storage.get();
    _view.locale = p.locale.get();
    _view.deviceIdentifier = &p.deviceIdentifier;
    _view.advertisingIdentifier = p.advertisingIdentifier.get();
    _view.lifecycle = &p.lifecycle;
    _view.toasts = &p.toasts;
    _view.urlOpener = &p.urlOpener;
    _view.alerts = &p.alerts;
    _view.nativeExtensions = &p.nativeExtensions;
    _view.photoLibrary = p.photoLibrary.get();
    _view.http = &p.http;
}

// Defined here because the unique_ptr needs the complete Parts to delete it, and the header only
// declares it.
WebServices::~WebServices() = default;

}  // namespace plat
