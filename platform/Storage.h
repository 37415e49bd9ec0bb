// The app's folders (private storage, pictures, caches) and small whole-file reads and writes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class Storage {
public:
    virtual ~Storage() = default;

    // The app's private folder (identity file, rating marker, app registry); exists once the storage is made.
    virtual std::filesystem::path privateDir() const = 0;
    // Where saved pictures go; the phone's "/sdcard/" maps here. May not exist until the first write.
    virtual std::filesystem::path picturesDir() const = 0;
    // Folder for downloaded pictures that may be thrown away at any time.
    virtual std::filesystem::path cachesDir() const = 0;

    // Maps a phone absolute path ("/sdcard/DEZEZARIDUDO/1.png") to a path under the pictures folder.
    // nullopt for any other root and for any path with a ".." component (it could escape the folder).
    virtual std::optional<std::filesystem::path> mapPhonePath(const std::string& phonePath) const = 0;

    // Whole file, or nullopt when it is missing, unreadable or larger than `maxBytes`.
    virtual std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path,
                                                              std::size_t maxBytes = 16 << 20) const = 0;
    // Replaces the file with `bytes`, creating missing parent folders. All or nothing: on failure (false)
    // the previous content is still there. The game saves pictures from a worker thread: writeFile,
    // exists and lastWriteErrno may be called beside the main thread's calls.
    virtual bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) = 0;
    // The errno of the last failed writeFile (ENOSPC on a full disk), 0 when none failed yet.
    virtual int lastWriteErrno() const { return 0; }
    virtual bool exists(const std::filesystem::path& path) const = 0;
    // True when the file is gone afterwards (also when it never existed).
    virtual bool removeFile(const std::filesystem::path& path) = 0;
};

}  // namespace plat
