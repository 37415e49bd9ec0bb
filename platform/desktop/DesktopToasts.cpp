// Desktop toast queue.
#include "platform/desktop/DesktopToasts.h"

namespace plat {

void DesktopToasts::show(const std::string& text) {
    if (text.empty() || _toasts.size() >= MAX_QUEUED) return;
    _toasts.push_back({text, std::nullopt});
    if (_onShow) _onShow(text);
}

std::vector<std::string> DesktopToasts::active(double now) {
    while (!_toasts.empty() && _toasts.front().start && now - *_toasts.front().start >= DURATION)
        _toasts.pop_front();
    // Asked every frame: a frame without toasts allocates nothing.
    if (_toasts.empty()) return {};
    Toast& shown = _toasts.front();
    if (!shown.start) shown.start = now;
    return {shown.text};
}

}  // namespace plat
