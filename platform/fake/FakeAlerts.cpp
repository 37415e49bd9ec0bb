// Fake alerts.
#include "platform/fake/FakeAlerts.h"

namespace plat {

// The onShow hook runs before the alert is queued, so isOpen() and current() do not count this
// alert yet while the hook runs.
void FakeAlerts::show(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
    AlertRequest request{title, message, buttons.empty() ? std::vector<std::string>{"OK"} : buttons};
    shown.push_back(request);
    if (_onShow) _onShow(request);
    _open.push_back({std::move(request), std::move(onButton)});
}

bool FakeAlerts::answer(int index) {
    if (_open.empty() || index < 0 || index >= static_cast<int>(_open.front().request.buttons.size()))
        return false;
    // Taken off the queue first, so onButton may show or answer another alert. With two buttons, 0
    // and 1 get here; 2 leaves the alert open.
    Open alert = std::move(_open.front());
    _open.pop_front();
    if (alert.onButton) alert.onButton(index);
    return true;
}

}  // namespace plat
