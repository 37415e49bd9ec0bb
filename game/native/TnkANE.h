// The bridge to the maker's TNK ad extension ("com.plindo.TnkANE"): one synchronous call for its
// interstitials, and its status reports raised as TNKANEEvent. Created on the first getInstance(); without
// the extension every call answers as if there were no ad.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/native/TNKANEEvent.h"
#include "platform/NativeContext.h"
#include "platform/PlatformServices.h"

class TnkANE {
public:
    static constexpr const char* EXTENSION_ID = "com.plindo.TnkANE";
    using Listener = std::function<void(TNKANEEvent&)>;

    static void setServices(plat::PlatformServices* services);
    static TnkANE* getInstance();
    static void resetForTests();

    // Only getInstance() may construct: any direct construction throws std::logic_error.
    TnkANE();
    ~TnkANE();
    TnkANE(const TnkANE&) = delete;
    TnkANE& operator=(const TnkANE&) = delete;

    // kind: "PREPARE", "HAS_AD" or "SHOW". "HAS_AD" answers "true" when an interstitial is ready; without
    // the extension (or with a non-text answer) every kind answers "false".
    std::string TnkIncentiveAd(const std::string& kind);

    // One listener per status code (set replaces); only the known codes are ever raised.
    void addEventListener(const std::string& type, Listener listener);
    void removeEventListener(const std::string& type);
    bool hasContext() const { return _context != nullptr; }

private:
    void onStatus(const std::string& code, const std::string& level);

    plat::NativeContext* _context = nullptr;  // owned by the services' NativeExtensions
    std::map<std::string, Listener> _listeners;
};
