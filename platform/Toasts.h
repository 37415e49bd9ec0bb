// Short system messages that fade by themselves. On the desktop the shell draws the active ones.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace plat {

class Toasts {
public:
    virtual ~Toasts() = default;
    virtual void show(const std::string& text) = 0;
    // Texts to draw at time `now` (seconds of the app's clock), oldest first. Empty where the system draws.
    virtual std::vector<std::string> active(double now) = 0;
    // Called with the text of every toast shown (the event log listens here).
    virtual void setOnShow(std::function<void(const std::string&)> onShow) = 0;
};

}  // namespace plat
