// The application an engine test runs on, or nothing when this machine offers no video (the test then
// skips, saying why).
#pragma once
#include <exception>
#include <memory>
#include <string>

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

}  // namespace eng_test
