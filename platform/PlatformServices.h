// Every platform service the game uses, as non-owning pointers; the app's bundle (desktop or fakes) owns
// them.
#pragma once
#include "platform/AdNetwork.h"
#include "platform/AdvertisingIdentifier.h"
#include "platform/Alerts.h"
#include "platform/DeviceIdentifier.h"
#include "platform/Http.h"
#include "platform/Lifecycle.h"
#include "platform/Locale.h"
#include "platform/NativeExtensions.h"
#include "platform/PhotoLibrary.h"
#include "platform/Storage.h"
#include "platform/Toasts.h"
#include "platform/UrlOpener.h"

namespace plat {

struct PlatformServices {
    Storage* storage = nullptr;
    Locale* locale = nullptr;
    DeviceIdentifier* deviceIdentifier = nullptr;
    AdvertisingIdentifier* advertisingIdentifier = nullptr;
    Lifecycle* lifecycle = nullptr;
    Toasts* toasts = nullptr;
    UrlOpener* urlOpener = nullptr;
    Alerts* alerts = nullptr;
    NativeExtensions* nativeExtensions = nullptr;
    PhotoLibrary* photoLibrary = nullptr;  // none: the device cannot browse its pictures
    Http* http = nullptr;                  // none: the device is offline
    AdNetwork* ads = nullptr;              // the AdMob SDK; none: the build carries no ads
};

}  // namespace plat
