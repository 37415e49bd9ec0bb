// The small browser services.
#include "platform/web/WebBrowser.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/UrlPolicy.h"

// clang-format off
EM_JS(char*, crumbelo_browser_language, (), {
    var tag = navigator.language || "";
    return stringToNewUTF8(tag);
});
EM_JS(void, crumbelo_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// slice() copies the bytes out of the program's memory, so the page may keep them after the
// caller's buffer is freed.
EM_JS(void, crumbelo_share, (const char* name, const unsigned char* data, int size), {
    var bytes = HEAPU8.slice(data, data + size);
    if (Module.share) Module.share(UTF8ToString(name), bytes);
});
EM_JS(void, crumbelo_history_back, (), {
    if (Module.leave) Module.leave(); else history.back();
});
EM_JS(void, crumbelo_keep_awake, (int awake), {
    if (Module.setKeepAwake) Module.setKeepAwake(!!awake);
});
// A page without a picker reports a cancelled pick at once, from inside browse().
EM_JS(void, crumbelo_pick_photo, (), {
    if (Module.pickPhoto) Module.pickPhoto(); else _crumbelo_photo_picked(0, 0);
});
// clang-format on

namespace plat {

// An override must be exactly "ko" or "en"; anything else throws instead of falling back to the
// browser's language.
WebLocale::WebLocale(const std::optional<std::string>& langOverride) {
    if (langOverride) {
        if (*langOverride == "ko")
            _name = "ko_KR";
        else if (*langOverride == "en")
            _name = "en_US";
        else
            throw std::invalid_argument("unknown language \"" + *langOverride + "\" (use ko or en)");
        return;
    }
    // stringToNewUTF8 allocates the text on the C heap, so it is released with free() once the
    // name has been copied.
    char* tag = crumbelo_browser_language();
    _name = fromBrowser(tag ? tag : "");
    std::free(tag);
}

// Turns each '-' into '_' and stops at the first character that is not a letter, a digit or '_'.
// So "zh-Hant-TW" gives "zh_Hant_TW", "en-US.x" gives "en_US", and a tag starting with such a
// character gives "en_US".
std::string WebLocale::fromBrowser(const std::string& tag) {
    std::string name;
    for (char c : tag) {
        if (c == '-') c = '_';
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) break;
        name += c;
    }
    return name.empty() ? "en_US" : name;
}

bool WebUrlOpener::open(const std::string& url) {
    // The tab gets the address the policy returned, not the text as given; a refused link opens
    // nothing.
    auto address = UrlPolicy::resolve(url);
    if (!address) return false;
    crumbelo_open_tab(address->c_str());
    return true;
}

bool WebUrlOpener::openFile(const std::filesystem::path& file) {
    // With the error code, a missing or unreadable path answers false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that could not be opened: its stream has failed without reaching the end.
    if (!in.good() && !in.eof()) return false;
    crumbelo_share(file.filename().c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

void WebLifecycle::setKeepAwake(bool awake) {
    _keepAwake = awake;
    crumbelo_keep_awake(awake ? 1 : 0);
}

void WebLifecycle::quit() {
    crumbelo_history_back();
}

// An alert without buttons gets "OK", so it can be answered with index 0. The onShow hook runs
// before the alert is queued, so waiting() does not return it yet from there.
void WebAlerts::show(const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
    AlertRequest request{title, message, buttons.empty() ? std::vector<std::string>{"OK"} : buttons};
    if (_onShow) _onShow(request);
    _open.push_back({std::move(request), std::move(onButton)});
}

bool WebAlerts::answer(int index) {
    if (_open.empty()) return false;
    if (index < 0 || index >= static_cast<int>(_open.front().request.buttons.size())) return false;
    // Off the queue before the callback runs, so a callback that shows a new alert or answers the
    // next one works on the remaining alerts.
    Open alert = std::move(_open.front());
    _open.pop_front();
    if (alert.onButton) alert.onButton(index);
    return true;
}

std::optional<AlertRequest> WebAlerts::waiting() const {
    if (_open.empty()) return std::nullopt;
    return _open.front().request;
}

// The page's callback carries no object, so the library that browses is remembered here. It also
// limits the whole page to one pick at a time.
WebPhotoLibrary* WebPhotoLibrary::_browsing = nullptr;

bool WebPhotoLibrary::browse(std::function<void(std::optional<std::vector<std::uint8_t>>)> onPicked) {
    if (_browsing) return false;
    // Both fields must be set before the page is called: without a picker, picked() runs before
    // crumbelo_pick_photo() returns.
    _browsing = this;
    _onPicked = std::move(onPicked);
    crumbelo_pick_photo();
    return true;
}

void WebPhotoLibrary::picked(const std::uint8_t* data, int size) {
    WebPhotoLibrary* self = _browsing;
    if (!self) return;
    // Cleared so that the next browse may start; a second report for the same pick then finds no
    // library and is ignored.
    _browsing = nullptr;
    std::optional<std::vector<std::uint8_t>> bytes;
    // Copied now, because the job below runs later and must not depend on the page's buffer. An
    // empty file ends up as nullopt, the same as a cancelled pick.
    if (data && size > 0) bytes.emplace(data, data + size);
    // The callback moves into the job, so the job does not touch this object when it runs. It is
    // mutable so that the bytes can be moved on to the callback.
    self->_post([done = std::move(self->_onPicked), bytes = std::move(bytes)]() mutable {
        if (done) done(std::move(bytes));
    });
}

}  // namespace plat

// C linkage gives the name the page's script calls, and EMSCRIPTEN_KEEPALIVE stops the linker from
// dropping a function that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void crumbelo_photo_picked(const std::uint8_t* data, int size) {
    plat::WebPhotoLibrary::picked(data, size);
}

// The page's back (the browser's back button) arrives as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void crumbelo_back() {
    // Only a key press is sent, with no release after it. SDL copies the event into its queue, so
    // a local variable is enough.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}
