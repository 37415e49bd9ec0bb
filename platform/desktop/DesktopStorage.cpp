// Desktop storage: plain files, replaced atomically through a temporary file in the same folder.
#include "platform/desktop/DesktopStorage.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/PhonePaths.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// Picks the private, pictures and cache folders from the environment or a given folder, and reads
// and writes whole files. defaultFolders() chooses the paths, and the constructor makes the
// private and cache folders. writeFile() fills and flushes a temporary file before renaming it
// over the target, so a reader finds the old bytes or the new ones, not a mix. Its failures go
// through fail(), which prints the reason and keeps the errno for lastWriteErrno().
std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset, so the callers fall through to their next choice.
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

// The pictures entry of the XDG user-dirs file: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<fs::path> userDirsPictures(const fs::path& home) {
    fs::path config = env("XDG_CONFIG_HOME") ? fs::path(*env("XDG_CONFIG_HOME")) : home / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    // A missing or unreadable file gives no lines, so the answer is then nullopt.
    while (std::getline(in, line)) {
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // For "$HOME/Pictures" the rest is "/Pictures". relative_path() drops its leading slash,
        // because joining an absolute path would replace home instead of extending it.
        if (value.starts_with("$HOME")) return home / fs::path(value.substr(5)).relative_path();
        if (!value.empty() && value.front() == '/') return fs::path(value);
    }
    return std::nullopt;
}

// A folder that cannot be made is refused, unless the disk is only full: then the game plays on and
// each write tells that it failed.
void ensureFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The reason is kept here because the is_directory() call below overwrites ec.
    const std::error_code made = ec;
    // What counts is that the folder is there in the end, whether or not this call made it. A
    // plain file of that name is refused.
    if (fs::is_directory(dir, ec)) return;
    if (made.value() == ENOSPC || made.value() == EDQUOT) {
        std::fprintf(stderr, "crumbelo: cannot create the folder %s: %s\n", dir.c_str(),
                     made.message().c_str());
        return;
    }
    throw std::runtime_error("cannot create the folder " + dir.string() +
                             (made ? ": " + made.message() : std::string()));
}

// `error`: the errno of a failed write.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes, int& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal that interrupts the call before any byte is written is no failure; the same
        // part is tried again. A partial write moves `done` on and the loop sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;  // a write of nothing: the disk took no more
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// The pictures folder is not made here; writeFile() makes a file's parent folders when a picture
// is saved.
DesktopStorage::DesktopStorage(Folders folders) : _folders(std::move(folders)) {
    ensureFolder(_folders.privateDir);
    ensureFolder(_folders.cachesDir);
}

DesktopStorage::Folders DesktopStorage::defaultFolders(const std::optional<fs::path>& storageDir,
                                                       const std::string& organisation,
                                                       const std::string& application) {
    if (storageDir) return {*storageDir / "private", *storageDir / "pictures", *storageDir / "caches"};

    Folders f;
    char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!pref) throw std::runtime_error(std::string("no private storage folder: ") + SDL_GetError());
    f.privateDir = fs::path(pref);
    // SDL allocated the string, so it is freed with SDL_free() once the path holds a copy.
    SDL_free(pref);

    std::optional<std::string> home = env("HOME");
    // The environment comes first, then the user-dirs file, then ~/Pictures. Without a home folder
    // the pictures go inside the private folder.
    if (auto xdg = env("XDG_PICTURES_DIR")) {
        f.picturesDir = *xdg;
    } else if (home && userDirsPictures(*home)) {
        f.picturesDir = *userDirsPictures(*home);
    } else if (home) {
        f.picturesDir = fs::path(*home) / "Pictures";
    } else {
        f.picturesDir = f.privateDir / "pictures";
    }

    if (auto cache = env("XDG_CACHE_HOME")) {
        // The cache root is shared with other programs, so the application gets its own subfolder:
        // /c with application "app" gives /c/app.
        f.cachesDir = fs::path(*cache) / application;
    } else if (home) {
        f.cachesDir = fs::path(*home) / ".cache" / application;
    } else {
        f.cachesDir = f.privateDir / "caches";
    }
    return f;
}

std::optional<fs::path> DesktopStorage::mapPhonePath(const std::string& phonePath) const {
    return PhonePaths::map(phonePath, _folders.picturesDir);
}

std::optional<std::vector<std::uint8_t>> DesktopStorage::readFile(const fs::path& path,
                                                                  std::size_t maxBytes) const {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    auto size = fs::file_size(path, ec);
    // A file of exactly maxBytes is still read; one byte more is refused before any memory is set
    // aside for it.
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // The file may have shrunk since its size was taken. A short read is refused rather than
    // returned with zeros at the end.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) return std::nullopt;
    return bytes;
}

// Returns false so that writeFile() can fail in one statement. An unknown reason (0) is stored as
// EIO, so the errno is nonzero after a failure. A later success does not reset it: read it only
// after writeFile() has returned false.
bool DesktopStorage::fail(const fs::path& path, int error) {
    _lastErrno = error ? error : EIO;
    std::fprintf(stderr, "crumbelo: cannot write %s: %s\n", path.c_str(), std::strerror(_lastErrno));
    return false;
}

bool DesktopStorage::writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // A path ending in a slash has no file name to write to.
    if (path.filename().empty()) return fail(path, EISDIR);
    std::error_code ec;
    // The error is not looked at here: if the folder is still missing, the open() below fails and
    // gives the reason.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);

    // A unique temporary name beside the target: rename() within one folder replaces the file atomically.
    static std::atomic<unsigned> counter{0};
    fs::path temp = path;
    // The first write of save.dat by process 4321 uses ".save.dat.tmp4321-0". The process id keeps
    // two running games apart, the counter two threads of one.
    temp.replace_filename("." + path.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++));

    // O_EXCL makes the call fail if the name already exists, so no other file is overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(path, errno);
    int error = 0;
    // The data must be on the disk before the rename, or a power cut could leave the new name on
    // an incomplete file. The comma expression notes the errno and yields false.
    bool ok = writeAll(fd, bytes, error) && (::fsync(fd) == 0 || (error = errno, false));
    // A close error counts only if all went well so far; otherwise the first error is the one to
    // report.
    if (::close(fd) != 0 && ok) ok = false, error = errno;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, error = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(path, error);
    }
    // The rename itself must reach the disk too, or a power cut right after a reported success could bring
    // the old file (or none) back.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Flushing the folder is a best effort: the new file is already in place, so a failure here
    // does not change the result.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool DesktopStorage::exists(const fs::path& path) const {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The result tells whether the file is gone, not whether this call removed it, so a file that was
// never there gives true.
bool DesktopStorage::removeFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

}  // namespace plat
