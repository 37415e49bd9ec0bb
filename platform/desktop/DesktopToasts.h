// Desktop toasts: kept here with their start time and drawn by the game's shell on the classic layer.
#pragma once
#include <deque>
#include <optional>

#include "platform/Toasts.h"

namespace plat {

class DesktopToasts : public Toasts {
public:
    // A short phone toast lasts about 2 s; at most MAX_SHOWN are on screen, the oldest goes first.
    static constexpr double DURATION = 2.0;
    static constexpr std::size_t MAX_SHOWN = 3;

    void show(const std::string& text) override;
    // A toast's time starts at the first active() after show(), i.e. when it is first drawn; it is active
    // for DURATION seconds from then.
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
