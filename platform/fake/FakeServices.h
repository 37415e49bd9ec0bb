// Every platform service as a recording fake, owned together; tests reach the fakes directly.
#pragma once
#include "platform/PlatformServices.h"
#include "platform/fake/FakeAdvertisingIdentifier.h"
#include "platform/fake/FakeAlerts.h"
#include "platform/fake/FakeDeviceIdentifier.h"
#include "platform/fake/FakeHttp.h"
#include "platform/fake/FakeLifecycle.h"
#include "platform/fake/FakeLocale.h"
#include "platform/fake/FakeNativeExtensions.h"
#include "platform/fake/FakePhotoLibrary.h"
#include "platform/fake/FakeStorage.h"
#include "platform/fake/FakeToasts.h"
#include "platform/fake/FakeUrlOpener.h"

namespace plat {

// Owns the fakes by value and hands code under test a PlatformServices that points at them. A test
// sets answers and reads records on the same objects that code calls.
class FakeServices {
public:
    FakeServices();
    // A copied _view would still point at the fakes of the source object. Deleting the copies also
    // leaves the class without implicit moves.
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    // Borrowed: the caller must not keep it past this object's life.
    PlatformServices* services() { return &_view; }

    FakeStorage storage;
    FakeLocale locale;
    FakeDeviceIdentifier deviceIdentifier;
    FakeAdvertisingIdentifier advertisingIdentifier;
    FakeLifecycle lifecycle;
    FakeToasts toasts;
    FakeUrlOpener urlOpener;
    FakeAlerts alerts;
    FakeNativeExtensions nativeExtensions;
    FakePhotoLibrary photoLibrary;
    FakeHttp http;

private:
    PlatformServices _view;
};

}  // namespace plat
