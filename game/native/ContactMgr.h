// The bridge to the maker's device-services extension: toasts, installed and running apps, launching an app,
// the media scan and the share sheet. Created on the first getInstance(); without the extension every
// operation gives a neutral answer (0, false, "").
#pragma once
#include <memory>
#include <string>

#include "platform/NativeContext.h"
#include "platform/PlatformServices.h"

class ContactMgr {
public:
    static constexpr const char* EXTENSION_ID = "com.plindo.ContactMgr";

    // The services the instance opens its context on; set once by the app before the first getInstance().
    static void setServices(plat::PlatformServices* services);
    static ContactMgr* getInstance();
    // Drops the instance and the services, so the next getInstance() starts afresh.
    static void resetForTests();

    // Only getInstance() may construct: any direct construction throws std::logic_error.
    ContactMgr();
    ~ContactMgr();
    ContactMgr(const ContactMgr&) = delete;
    ContactMgr& operator=(const ContactMgr&) = delete;

    // Screen size in density-independent pixels (0 without the extension).
    int getDp();
    bool isInstalledApp(const std::string& package);
    bool isRunningApp(const std::string& package);
    // True only when the app was launched.
    bool startApp(const std::string& package);
    std::string toastMsg(const std::string& message);
    std::string mediaScan(const std::string& path);
    std::string shareImage(const std::string& path, const std::string& title, const std::string& subject = "",
                           const std::string& body = "");

    bool hasContext() const { return _context != nullptr; }

private:
    plat::NativeValue call(const std::string& function, std::vector<plat::NativeValue> args);
    bool callBool(const std::string& function, const std::string& arg);
    std::string callText(const std::string& function, std::vector<plat::NativeValue> args);

    plat::NativeContext* _context = nullptr;  // owned by the services' NativeExtensions
};
