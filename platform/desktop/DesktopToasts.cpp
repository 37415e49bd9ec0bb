// Desktop toast list.
#include "platform/desktop/DesktopToasts.h"

namespace plat {

void DesktopToasts::show(const std::string& text) {
    if (text.empty()) return;
    _toasts.push_back({text, std::nullopt});
    while (_toasts.size() > MAX_SHOWN) _toasts.pop_front();
    if (_onShow) _onShow(text);
}

std::vector<std::string> DesktopToasts::active(double now) {
    // In place: asked every frame, so a frame without toasts allocates nothing.
    std::vector<std::string> texts;
    for (Toast& t : _toasts)
        if (!t.start) t.start = now;
    std::erase_if(_toasts, [now](const Toast& t) { return now - *t.start >= DURATION; });
    for (const Toast& t : _toasts) texts.push_back(t.text);
    return texts;
}

}  // namespace plat
