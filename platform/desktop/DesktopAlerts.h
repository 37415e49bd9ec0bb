// Desktop alerts: SDL_ShowMessageBox with the given buttons; headless runs keep them open until answer().
#pragma once
#include <deque>

#include "platform/Alerts.h"

namespace plat {

class DesktopAlerts : public Alerts {
public:
    // `post` runs a function later on the main thread; the button callback of a shown box goes through it.
    DesktopAlerts(bool headless, std::function<void(std::function<void()>)> post);

    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              std::function<void(int)> onButton) override;
    bool isOpen() const override { return !_open.empty(); }
    bool answer(int index) override;
    void setOnShow(std::function<void(const AlertRequest&)> onShow) override { _onShow = std::move(onShow); }

private:
    struct Open {
        AlertRequest request;
        std::function<void(int)> onButton;
    };
    int showBox(const AlertRequest& request);

    bool _headless;
    std::function<void(std::function<void()>)> _post;
    std::deque<Open> _open;
    std::function<void(const AlertRequest&)> _onShow;
};

}  // namespace plat
