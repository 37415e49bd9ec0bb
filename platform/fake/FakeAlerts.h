// Alerts that stay open until the test answers them.
#pragma once
#include <deque>

#include "platform/Alerts.h"

namespace plat {

class FakeAlerts : public Alerts {
public:
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              std::function<void(int)> onButton) override;
    bool isOpen() const override { return !_open.empty(); }
    bool answer(int index) override;
    void setOnShow(std::function<void(const AlertRequest&)> onShow) override { _onShow = std::move(onShow); }

    std::vector<AlertRequest> shown;  // every alert ever shown
    // Like a browser's: the game draws the waiting alert itself (waiting() answers it).
    bool drawnByGame = false;
    std::optional<AlertRequest> waiting() const override {
        if (!drawnByGame || _open.empty()) return std::nullopt;
        return _open.front().request;
    }
    // The oldest alert still waiting; only valid while isOpen().
    const AlertRequest& current() const { return _open.front().request; }

private:
    struct Open {
        AlertRequest request;
        std::function<void(int)> onButton;
    };
    std::deque<Open> _open;
    std::function<void(const AlertRequest&)> _onShow;
};

}  // namespace plat
