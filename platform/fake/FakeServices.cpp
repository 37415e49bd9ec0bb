// Fake services bundle.
#include "platform/fake/FakeServices.h"

namespace plat {

// The view holds plain pointers to this object's own members, so it is usable exactly as long as
// this FakeServices lives and needs no cleanup.
FakeServices::FakeServices() {
    _view.storage = &storage;
    _view.locale = &locale;
    _view.deviceIdentifier = &deviceIdentifier;
    _view.advertisingIdentifier = &advertisingIdentifier;
    _view.lifecycle = &lifecycle;
    _view.toasts = &toasts;
    _view.urlOpener = &urlOpener;
    _view.alerts = &alerts;
    _view.nativeExtensions = &nativeExtensions;
    _view.photoLibrary = &photoLibrary;
    _view.http = &http;
}

}  // namespace plat
