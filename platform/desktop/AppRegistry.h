// The desktop's stand-in for the phone's installed and running apps: "apps.json" in private storage,
// {"installed": ["pkg", ...], "running": ["pkg", ...]}, edited by hand to play the reward offers. The file is
// read on every question, so editing it while the game runs works like installing an app meanwhile.
#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "platform/Storage.h"

namespace plat {

class AppRegistry {
public:
    static constexpr const char* FILE_NAME = "apps.json";

    // `storage` must outlive this object.
    explicit AppRegistry(Storage& storage);

    bool isInstalled(const std::string& package) const;
    // Listed as running, or started by startApp during this run.
    bool isRunning(const std::string& package) const;
    // An installed app is "launched": it counts as running from now on (for this run) and the answer is true.
    // An app that is not installed cannot be launched.
    bool startApp(const std::string& package);

private:
    struct Lists {
        std::set<std::string> installed;
        std::set<std::string> running;
    };
    // A missing, unreadable or malformed file is an empty registry; entries that are not texts are skipped.
    Lists load() const;

    Storage& _storage;
    std::set<std::string> _started;
};

}  // namespace plat
