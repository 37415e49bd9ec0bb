// App registry over a small JSON file.
#include "platform/desktop/AppRegistry.h"

#include <nlohmann/json.hpp>

namespace plat {

namespace {
// Each question reads and parses the JSON file afresh, so no parsed list is held between calls.
// The only state is the in-memory set of packages launched in this run: startApp adds to it after
// finding the package in the installed list, and isRunning looks there before the file. Nothing is
// written back.
constexpr std::size_t MAX_FILE = 1 << 20;

void addTexts(const nlohmann::json& doc, const char* key, std::set<std::string>& out) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) return;
    for (const auto& entry : *it)
        if (entry.is_string()) out.insert(entry.get<std::string>());
}
}  // namespace

AppRegistry::AppRegistry(Storage& storage) : _storage(storage) {}

AppRegistry::Lists AppRegistry::load() const {
    Lists lists;
    auto bytes = _storage.readFile(_storage.privateDir() / FILE_NAME, MAX_FILE);
    if (!bytes) return lists;
    nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!doc.is_object()) return lists;  // also a parse failure (discarded value)
    addTexts(doc, "installed", lists.installed);
    addTexts(doc, "running", lists.running);
    return lists;
}

bool AppRegistry::isInstalled(const std::string& package) const {
    return load().installed.count(package) > 0;
}

bool AppRegistry::isRunning(const std::string& package) const {
    // A launched package stays running even if the file later drops it, and the short circuit then
    // skips the read.
    return _started.count(package) > 0 || load().running.count(package) > 0;
}

bool AppRegistry::startApp(const std::string& package) {
    if (!isInstalled(package)) return false;
    _started.insert(package);
    return true;
}

}  // namespace plat
