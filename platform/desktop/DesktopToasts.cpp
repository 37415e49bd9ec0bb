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
    std::deque<Toast> kept;
    std::vector<std::string> texts;
    for (Toast& t : _toasts) {
        if (!t.start) t.start = now;
        if (now - *t.start >= DURATION) continue;
        texts.push_back(t.text);
        kept.push_back(std::move(t));
    }
    _toasts = std::move(kept);
    return texts;
}

}  // namespace plat
