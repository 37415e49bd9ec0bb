// Toasts that are only recorded; active() shows every toast not yet cleared by the test.
#pragma once
#include "platform/Toasts.h"

namespace plat {

class FakeToasts : public Toasts {
public:
    void show(const std::string& text) override {
        shown.push_back(text);
        if (_onShow) _onShow(text);
    }
    std::vector<std::string> active(double) override { return shown; }
    void setOnShow(std::function<void(const std::string&)> onShow) override { _onShow = std::move(onShow); }

    std::vector<std::string> shown;

private:
    std::function<void(const std::string&)> _onShow;
};

}  // namespace plat
