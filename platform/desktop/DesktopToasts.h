// Desktop toasts: queued here and drawn by the game's shell on the classic layer, one at a time as a phone
// shows them.
#pragma once
#include <deque>
#include <optional>

#include "platform/Toasts.h"

namespace plat {

class DesktopToasts : public Toasts {
public:
    // A short phone toast lasts about 2 s. Toasts asked for while one is up wait their turn; a phone keeps
    // at most a few of an app waiting and refuses more until the queue moves on.
    static constexpr double DURATION = 2.0;
    static constexpr std::size_t MAX_QUEUED = 5;

    // Queues the toast and tells the log (an empty text or a full queue shows nothing and tells nobody).
    void show(const std::string& text) override;
    // The toast on screen at `now`, if any: the oldest queued one. Its time starts at the first active()
    // that returns it, i.e. when it is first drawn, and it stays DURATION seconds; then the next one starts.
    std::vector<std::string> active(double now) override;
    void setOnShow(std::function<void(const std::string&)> onShow) override { _onShow = std::move(onShow); }

private:
    struct Toast {
        std::string text;
        std::optional<double> start;
    };
    std::deque<Toast> _toasts;
    std::function<void(const std::string&)> _onShow;
};

}  // namespace plat
