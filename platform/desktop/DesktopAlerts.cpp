// Desktop alerts.
#include "platform/desktop/DesktopAlerts.h"

#include <SDL.h>

#include <stdexcept>

namespace plat {

// Hands each alert to the _onShow hook if one is set, then takes one of two paths. A headless
// alert joins _open and waits, oldest first, until answer() runs its callback directly. Otherwise
// showBox() blocks until the box is closed, and the callback goes through _post, so it runs after
// show() has returned.
DesktopAlerts::DesktopAlerts(bool headless, std::function<void(std::function<void()>)> post)
    : _headless(headless), _post(std::move(post)) {
    if (!_post) throw std::invalid_argument("DesktopAlerts needs a main-thread post function");
}

void DesktopAlerts::show(const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
    // An empty list becomes a single "OK", so showBox() has a last button to fall back on and
    // answer(0) is accepted.
    AlertRequest request{title, message, buttons.empty() ? std::vector<std::string>{"OK"} : buttons};
    if (_onShow) _onShow(request);
    if (_headless) {
        _open.push_back({std::move(request), std::move(onButton)});
        return;
    }
    int index = showBox(request);
    if (onButton) _post([onButton = std::move(onButton), index] { onButton(index); });
}

bool DesktopAlerts::answer(int index) {
    if (_open.empty()) return false;
    if (index < 0 || index >= static_cast<int>(_open.front().request.buttons.size())) return false;
    // Taken off the queue before the callback runs, so a callback that calls show() or answer() no
    // longer meets this alert.
    Open alert = std::move(_open.front());
    _open.pop_front();
    if (alert.onButton) alert.onButton(index);
    return true;
}

int DesktopAlerts::showBox(const AlertRequest& request) {
    // Enter presses the first button; Escape and closing the box press the last one (the "no" of a question).
    std::vector<SDL_MessageBoxButtonData> data;
    int last = static_cast<int>(request.buttons.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == last) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, i, request.buttons[static_cast<size_t>(i)].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = request.title.c_str();
    box.message = request.message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = -1;
    // A failed SDL call or a close without a button (-1) counts as the last button: index 1 of
    // two.
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0 || pressed > last) pressed = last;
    return pressed;
}

}  // namespace plat
