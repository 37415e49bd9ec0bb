// In-memory storage.
#include "platform/fake/FakeStorage.h"

#include "platform/PhonePaths.h"

namespace plat {

// Takes no lock, since it reads none of the members that the file calls share.
std::optional<std::filesystem::path> FakeStorage::mapPhonePath(const std::string& phonePath) const {
    return PhonePaths::map(phonePath, picturesDir());
}

std::optional<std::vector<std::uint8_t>> FakeStorage::readFile(const std::filesystem::path& path,
                                                               std::size_t maxBytes) const {
    std::lock_guard<std::mutex> lock(_mutex);
    // Recorded before the lookup, so reads of missing or oversized files count too.
    reads.push_back(path);
    auto it = files.find(path);
    // The limit is inclusive: with maxBytes 4, a file of 4 bytes is returned, while one of 5 gives
    // nullopt just like a missing file.
    if (it == files.end() || it->second.size() > maxBytes) return std::nullopt;
    return it->second;
}

bool FakeStorage::writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(_mutex);
    writes.push_back(path);
    if (failWrites) return false;
    files[path] = bytes;
    return true;
}

bool FakeStorage::exists(const std::filesystem::path& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return files.count(path) > 0;
}

bool FakeStorage::removeFile(const std::filesystem::path& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Removing a file that is not there also answers true.
    files.erase(path);
    return true;
}

// Writes straight into the map: no lock, no entry in writes, and failWrites does not apply. Call
// it while no other thread uses the storage.
void FakeStorage::putText(const std::filesystem::path& path, const std::string& text) {
    files[path] = std::vector<std::uint8_t>(text.begin(), text.end());
}

// Leaves no entry in reads and has no size limit; like putText(), it takes no lock.
std::optional<std::string> FakeStorage::text(const std::filesystem::path& path) const {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return std::string(it->second.begin(), it->second.end());
}

}  // namespace plat
