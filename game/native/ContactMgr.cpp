// Device-services bridge: one synchronous native call per operation.
#include "game/native/ContactMgr.h"

#include <stdexcept>

#include "platform/Log.h"

namespace {
// Wraps one optional native context behind a single instance made on demand. The constructor opens
// the context from the registered services, and the public operations reach it through call(),
// directly or by way of callBool and callText, which turn an answer of the wrong type into a
// neutral value. Since only the constructor reads the services, they must be set before the first
// getInstance(); setting them later does not change an instance that already exists.
std::unique_ptr<ContactMgr> gInstance;
plat::PlatformServices* gServices = nullptr;
bool gConstructing = false;  // set only while getInstance() constructs
}  // namespace

void ContactMgr::setServices(plat::PlatformServices* services) {
    gServices = services;
}

// std::make_unique needs a public constructor, so gConstructing is what tells this path from a
// direct construction. It is lowered on the throwing path as well, or a failed attempt would let
// direct constructions through.
ContactMgr* ContactMgr::getInstance() {
    if (!gInstance) {
        gConstructing = true;
        try {
            gInstance = std::make_unique<ContactMgr>();
        } catch (...) {
            gConstructing = false;
            throw;
        }
        gConstructing = false;
    }
    return gInstance.get();
}

void ContactMgr::resetForTests() {
    gInstance.reset();
    gServices = nullptr;
}

ContactMgr::ContactMgr() {
    if (!gConstructing || gInstance)
        throw std::logic_error("This is a singleton, use getInstance, do not call the constructor directly");
    if (gServices && gServices->nativeExtensions)
        _context = gServices->nativeExtensions->openContext(EXTENSION_ID);
    if (!_context) plat::log("[ContactMgr] context is null.");
}

ContactMgr::~ContactMgr() = default;

// The one place that tests for a missing context: it gives back a default value, which the typed
// callers then reduce to 0, false or "".
plat::NativeValue ContactMgr::call(const std::string& function, std::vector<plat::NativeValue> args) {
    if (!_context) return {};
    return _context->call(function, args);
}

// An answer that is not a bool counts as false, even a text such as "true".
bool ContactMgr::callBool(const std::string& function, const std::string& arg) {
    plat::NativeValue v = call(function, {arg});
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

std::string ContactMgr::callText(const std::string& function, std::vector<plat::NativeValue> args) {
    plat::NativeValue v = call(function, std::move(args));
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

int ContactMgr::getDp() {
    plat::NativeValue v = call("GetDp", {});
    if (std::holds_alternative<int>(v)) return std::get<int>(v);
    return 0;
}

bool ContactMgr::isInstalledApp(const std::string& package) {
    return callBool("isInstalledApp", package);
}

bool ContactMgr::isRunningApp(const std::string& package) {
    return callBool("isRunningApp", package);
}

bool ContactMgr::startApp(const std::string& package) {
    return callBool("startApp", package);
}

std::string ContactMgr::toastMsg(const std::string& message) {
    return callText("ToastMsg", {message});
}

std::string ContactMgr::mediaScan(const std::string& path) {
    return callText("MediaScan", {path});
}

std::string ContactMgr::shareImage(const std::string& path, const std::string& title,
                                   const std::string& subject, const std::string& body) {
    return callText("ShareImage", {path, title, subject, body});
}
