// TNK bridge: the one native function and the filter of its status codes.
#include "game/native/TnkANE.h"

#include <array>
#include <stdexcept>

#include "platform/Log.h"

namespace {
// Holds the single bridge instance and routes the extension's status reports to listeners. The
// constructor opens the context and installs a handler that feeds onStatus, which drops unlisted
// codes, looks up the one listener for the code and hands it an event. Requests go the other way,
// as synchronous calls that answer with text. The services must be set before the first
// getInstance(), because only the constructor reads them.
std::unique_ptr<TnkANE> gInstance;
plat::PlatformServices* gServices = nullptr;
bool gConstructing = false;

// Holds pointers to the event's own constants, so the texts are not repeated here. The array size
// must grow with the list.
const std::array<const std::string*, 10>& knownCodes() {
    static const std::array<const std::string*, 10> codes = {
        &TNKANEEvent::TNK_FAIL_NO_AD,     &TNKANEEvent::TNK_FAIL_NO_IMAGE, &TNKANEEvent::TNK_FAIL_TIMEOUT,
        &TNKANEEvent::TNK_FAIL_CANCELED,  &TNKANEEvent::TNK_FAIL_SYSTEM,   &TNKANEEvent::TNK_ON_CLOSE,
        &TNKANEEvent::TNK_FULL_ON_LOAD,   &TNKANEEvent::TNK_VIDEO_ON_LOAD, &TNKANEEvent::TNK_VIDEO_COMPLETED,
        &TNKANEEvent::TNK_VIDEO_ON_CLOSE,
    };
    return codes;
}
}  // namespace

void TnkANE::setServices(plat::PlatformServices* services) {
    gServices = services;
}

TnkANE* TnkANE::getInstance() {
    if (!gInstance) {
        gConstructing = true;
        try {
            gInstance = std::make_unique<TnkANE>();
        } catch (...) {
            gConstructing = false;
            throw;
        }
        gConstructing = false;
    }
    return gInstance.get();
}

void TnkANE::resetForTests() {
    gInstance.reset();
    gServices = nullptr;
}

TnkANE::TnkANE() {
    if (!gConstructing || gInstance)
        throw std::logic_error("This is a singleton, use getInstance, do not call the constructor directly");
    if (gServices && gServices->nativeExtensions)
        _context = gServices->nativeExtensions->openContext(EXTENSION_ID);
    if (!_context) {
        plat::log("[TnkANE] context is null.");
        return;
    }
    _context->setStatusHandler(
        [this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

// The handler captured `this` while the context belongs to the services and can outlive the
// bridge, so it must be detached before the object goes.
TnkANE::~TnkANE() {
    if (_context) _context->setStatusHandler(nullptr);
}

std::string TnkANE::TnkIncentiveAd(const std::string& kind) {
    if (!_context) return "false";
    plat::NativeValue v = _context->call("tnk_incentiveAd", {kind});
    if (const auto* text = std::get_if<std::string>(&v)) return *text;
    return "false";
}

void TnkANE::addEventListener(const std::string& type, Listener listener) {
    _listeners[type] = std::move(listener);
}

void TnkANE::removeEventListener(const std::string& type) {
    _listeners.erase(type);
}

// A known code with no listener, or with an empty one, is ignored; calling an empty std::function
// would throw.
void TnkANE::onStatus(const std::string& code, const std::string& level) {
    bool known = false;
    for (const std::string* c : knownCodes()) known = known || *c == code;
    if (!known) return;  // codes this game does not know are dropped
    auto it = _listeners.find(code);
    if (it == _listeners.end() || !it->second) return;
    TNKANEEvent event(code, level);
    // Replacing or removing the map entry during the call would destroy the function being run, so
    // a copy is called instead.
    Listener copy = it->second;  // the listener may replace itself
    copy(event);
}
