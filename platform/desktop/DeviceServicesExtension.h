// The maker's device-services extension ("com.plindo.ContactMgr") on the desktop, built over the other
// desktop services: toasts, an app registry file, and a share that shows the saved picture.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/NativeContext.h"
#include "platform/Storage.h"
#include "platform/Toasts.h"
#include "platform/UrlOpener.h"
#include "platform/desktop/AppRegistry.h"

namespace plat {

class DeviceServicesExtension : public NativeContext {
public:
    static constexpr const char* EXTENSION_ID = "com.plindo.ContactMgr";

    struct Share {
        std::string path;
        std::string title;
        bool opened = false;  // handed to the system viewer
    };

    // The services must outlive this object. `screenHeightPx` is the window height in device pixels.
    DeviceServicesExtension(Storage& storage, Toasts& toasts, UrlOpener& urlOpener, int screenHeightPx);

    // Functions: "GetDp" -> int; "isInstalledApp", "isRunningApp", "startApp" (package) -> bool;
    // "ToastMsg" (message), "MediaScan" (path), "ShareImage" (path, title, subject, body) -> "".
    NativeValue call(const std::string& function, const std::vector<NativeValue>& args) override;
    // This extension raises no status events.
    void setStatusHandler(std::function<void(const std::string&, const std::string&)>) override {}

    // Fixes the "GetDp" answer (tests, or the app once it knows its window); nullopt measures again.
    void setDp(std::optional<int> dp) { _dp = dp; }
    void setScreenHeightPx(int px) { _screenHeightPx = px; }
    // Height in dp of `px` device pixels at `dpi` (160 dpi is one device pixel per dp).
    static int dpFromPixels(int px, float dpi);

    const std::vector<std::string>& mediaScans() const { return _mediaScans; }
    const std::vector<Share>& shares() const { return _shares; }

private:
    int dp() const;
    std::string share(const std::string& path, const std::string& title);

    Storage& _storage;
    Toasts& _toasts;
    UrlOpener& _urlOpener;
    AppRegistry _apps;
    int _screenHeightPx;
    std::optional<int> _dp;
    std::vector<std::string> _mediaScans;
    std::vector<Share> _shares;
};

}  // namespace plat
