// Every platform service as a recording fake, owned together; tests reach the fakes directly.
#pragma once
#include "platform/PlatformServices.h"
#include "platform/desktop/SimulatedAds.h"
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

class FakeServices {
public:
    FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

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
    // The simulated ad networks are real parts: the same as the desktop's, on the test's 480 x 800 window,
    // their TNK status events delivered at once (the harness's frames run them on the game's thread).
    SimulatedAds ads{nullptr, 480, 800};
    FakeHttp http;
    // Which of the above the game is given: without these the device has no ad SDK and is offline, as the
    // game's tests of everything else expect.
    void enableAds(bool on = true) { _view.ads = on ? &ads : nullptr; }
    void enableHttp(bool on = true) { _view.http = on ? &http : nullptr; }

private:
    PlatformServices _view;
};

}  // namespace plat
