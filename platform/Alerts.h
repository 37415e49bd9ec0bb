// Native alert dialogs with a title, a message and buttons; the chosen button's index comes back later.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct AlertRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class Alerts {
public:
    virtual ~Alerts() = default;
    // `onButton` receives the index of the pressed button (0 = first); never called from inside show().
    // No buttons means one "OK" button.
    virtual void show(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons, std::function<void(int)> onButton) = 0;
    // Automation (headless runs, the touch script's "alert N"): whether an alert waits for an answer, and
    // pressing button `index` of the oldest one. False when none is open or the index is out of range.
    virtual bool isOpen() const = 0;
    virtual bool answer(int index) = 0;
    // Called with every alert shown (the event log listens here).
    virtual void setOnShow(std::function<void(const AlertRequest&)> onShow) = 0;
    // The oldest open alert when the game itself must draw it (a browser has no non-blocking dialog);
    // nullopt where the system shows alerts.
    virtual std::optional<AlertRequest> waiting() const { return std::nullopt; }
};

}  // namespace plat
