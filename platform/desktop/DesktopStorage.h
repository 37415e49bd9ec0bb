// Storage on the desktop: SDL's preference folder (or --storage DIR), the user's pictures folder, a cache
// folder.
#pragma once
#include <atomic>

#include "platform/Storage.h"

namespace plat {

class DesktopStorage : public Storage {
public:
    struct Folders {
        std::filesystem::path privateDir;
        std::filesystem::path picturesDir;
        std::filesystem::path cachesDir;
    };

    // Creates the private and cache folders if missing; throws std::runtime_error when that fails.
    explicit DesktopStorage(Folders folders);

    // The folders for a run: everything under `storageDir` when given (private/, pictures/, caches/),
    // otherwise SDL_GetPrefPath, the user's pictures folder ($XDG_PICTURES_DIR, user-dirs.dirs, ~/Pictures)
    // and $XDG_CACHE_HOME (or ~/.cache) / application.
    static Folders defaultFolders(const std::optional<std::filesystem::path>& storageDir,
                                  const std::string& organisation, const std::string& application);

    std::filesystem::path privateDir() const override { return _folders.privateDir; }
    std::filesystem::path picturesDir() const override { return _folders.picturesDir; }
    std::filesystem::path cachesDir() const override { return _folders.cachesDir; }
    std::optional<std::filesystem::path> mapPhonePath(const std::string& phonePath) const override;
    std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path,
                                                      std::size_t maxBytes = 16 << 20) const override;
    // A failed write is told on standard error as it happens, with the system's reason (errno text).
    bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) override;
    int lastWriteErrno() const override { return _lastErrno; }
    bool exists(const std::filesystem::path& path) const override;
    bool removeFile(const std::filesystem::path& path) override;

private:
    bool fail(const std::filesystem::path& path, int error);

    Folders _folders;
    std::atomic<int> _lastErrno{0};  // written by a worker saving a picture too
};

}  // namespace plat
