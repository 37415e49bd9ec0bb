// Browser storage on IDBFS.
#include "platform/web/WebStorage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, crumbelo_offer_download, (const char* name, const unsigned char* data, int size), {
    var bytes = HEAPU8.slice(data, data + size);
    if (Module.onDownload) Module.onDownload(UTF8ToString(name), bytes);
});
// clang-format on

namespace plat {

namespace {
// The folders sit under ROOT, which the page mounts on IndexedDB; one placed elsewhere would not
// survive a reload.
DesktopStorage::Folders webFolders() {
    std::filesystem::path root = WebStorage::ROOT;
    return {root / "private", root / "pictures", root / "caches"};
}
}  // namespace

WebStorage::WebStorage() : DesktopStorage(webFolders()) {
    sync();
}

bool WebStorage::writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    bool ok = DesktopStorage::writeFile(path, bytes);
    if (!ok) return false;
    sync();
    // A saved picture is also handed to the player as a download: the browser's storage is the game's own.
    const auto relative = path.lexically_normal().lexically_relative(picturesDir().lexically_normal());
    // A file in the pictures folder gives a relative path such as a.png; one in private gives
    // ../private/id, whose first part is .. and which is therefore not offered.
    if (!relative.empty() && *relative.begin() != "..")
        crumbelo_offer_download(path.filename().c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

bool WebStorage::removeFile(const std::filesystem::path& path) {
    bool ok = DesktopStorage::removeFile(path);
    sync();
    return ok;
}

// Two flags on Module merge overlapping calls: while one sync runs, three more calls only set
// storageSyncAgain, and a single further run writes the changes of all three.
void WebStorage::sync() {
    // clang-format off
    EM_ASM({
        if (typeof IDBFS === "undefined" || !FS.analyzePath("/storage").exists) return;
        if (Module.storageSyncing) { Module.storageSyncAgain = true; return; }
        Module.storageSyncing = true;
        var run = function() {
            // false copies from memory to IndexedDB; true would load the stored files over the
            // ones in memory.
            FS.syncfs(false, function(err) {
                if (err) console.warn("crumbelo: the browser storage could not be written: " + err);
                // storageSyncing stays true during the follow-up run, so calls made meanwhile
                // still queue; onStorageSynced waits until no run is left.
                if (Module.storageSyncAgain) { Module.storageSyncAgain = false; run(); return; }
                Module.storageSyncing = false;
                if (Module.onStorageSynced) Module.onStorageSynced();
            });
        };
        run();
    });
    // clang-format on
}

}  // namespace plat
