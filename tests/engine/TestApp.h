// The application an engine test runs on, or nothing when this machine offers no video (the test then
// skips, saying why).
#pragma once
#include <exception>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"

namespace eng_test {

inline std::unique_ptr<eng::Application> tryMakeApp(const eng::AppOptions& options, std::string& why) {
    try {
        return std::make_unique<eng::Application>(options);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

// A test on a small headless application (48 x 80) whose frames can be read back.
class SmallAppTest : public testing::Test {
protected:
    void SetUp() override {
        eng::AppOptions o;
        o.headless = true;
        o.width = 48, o.height = 80;
        std::string why;
        app = tryMakeApp(o, why);
        if (!app) GTEST_SKIP() << "no video: " << why;
        app->setCaptureFrames(true);
    }
    std::unique_ptr<eng::Application> app;
};

}  // namespace eng_test
