// Storage in the browser: the app's folders live under /storage, an IndexedDB-backed file system the page
// mounts and loads before the game starts; every change is written back to the browser's storage at once,
// so the identity file and the rating marker survive a reload. A saved picture is offered as a download too.
#pragma once
#include "platform/desktop/DesktopStorage.h"

namespace plat {

class WebStorage : public DesktopStorage {
public:
    static constexpr const char* ROOT = "/storage";
    WebStorage();
    bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) override;
    bool removeFile(const std::filesystem::path& path) override;
    // Writes the in-memory files back to IndexedDB (asynchronous; a sync that is still running is
    // followed by another one when it ends).
    static void sync();
};

}  // namespace plat
