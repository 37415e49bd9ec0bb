// Desktop photo library.
#include "platform/desktop/DesktopPhotoLibrary.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

// Hands over picture bytes from a fixed file or from a chooser program run as a child process.
// browse() claims _open, then either reads the file itself or starts a worker thread that spawns
// the chooser, reads the path it prints and loads that file. Both ways end in a function given to
// _post, which clears _open and calls onPicked. _pid, guarded by _pidLock, tells the destructor
// which chooser to end.
extern char** environ;

namespace plat {

namespace fs = std::filesystem;

DesktopPhotoLibrary::DesktopPhotoLibrary(std::optional<fs::path> picture, bool chooserSearch,
                                         std::function<void(std::function<void()>)> post)
    : _picture(std::move(picture)), _post(std::move(post)) {
    if (!_post) throw std::invalid_argument("DesktopPhotoLibrary needs a main-thread post function");
    if (!_picture && chooserSearch) {
        const char* path = std::getenv("PATH");
        _chooser = findProgram({"zenity", "kdialog"}, path ? path : "");
    }
}

DesktopPhotoLibrary::~DesktopPhotoLibrary() {
    {
        // Released before the join below, because the worker takes the same lock to reset _pid and
        // would otherwise never finish.
        std::lock_guard<std::mutex> lock(_pidLock);
        if (_pid > 0) ::kill(_pid, SIGTERM);  // a chooser still open when the game quits
    }
    if (_worker.joinable()) _worker.join();
}

std::string DesktopPhotoLibrary::findProgram(const std::vector<std::string>& names,
                                             const std::string& pathVariable) {
    // Each name is tried over the whole PATH before the next, so zenity in a later directory wins
    // over kdialog in an earlier one.
    for (const std::string& name : names) {
        std::stringstream dirs(pathVariable);
        std::string dir;
        while (std::getline(dirs, dir, ':')) {
            if (dir.empty() || dir.front() != '/') continue;  // relative PATH entries are not trusted
            fs::path candidate = fs::path(dir) / name;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
        }
    }
    return "";
}

std::optional<std::vector<std::uint8_t>> DesktopPhotoLibrary::readPicture(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    auto size = fs::file_size(file, ec);
    // A file of exactly 41943040 bytes is still read; one byte more, or an empty file, gives
    // nullopt.
    if (ec || size == 0 || size > MAX_BYTES) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

bool DesktopPhotoLibrary::browse(std::function<void(std::optional<std::vector<std::uint8_t>>)> onPicked) {
    // available() is asked first, so a browse with no source leaves _open false. exchange()
    // returns the old value: a second browse while one is open gets false, and its onPicked is
    // never called.
    if (!available() || _open->exchange(true)) return false;
    if (_picture) {
        auto bytes = readPicture(*_picture);
        _post([open = _open, onPicked = std::move(onPicked), bytes = std::move(bytes)]() mutable {
            *open = false;
            if (onPicked) onPicked(std::move(bytes));
        });
        return true;
    }
    if (_worker.joinable()) _worker.join();  // the previous chooser has ended (_open was false)
    _worker =
        std::thread([this, onPicked = std::move(onPicked)]() mutable { runChooser(std::move(onPicked)); });
    return true;
}

void DesktopPhotoLibrary::runChooser(std::function<void(std::optional<std::vector<std::uint8_t>>)> onPicked) {
    // The chooser runs as its own process (no shell); it prints the chosen path on its standard output.
    std::vector<std::string> args;
    if (_chooser.ends_with("kdialog"))
        args = {_chooser, "--getopenfilename", ".", "image/png image/jpeg"};
    else
        args = {_chooser, "--file-selection", "--title=Photo",
                "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"};
    std::vector<char*> argv;
    // These pointers lead into args, which must not change until posix_spawn() has returned.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::optional<std::vector<std::uint8_t>> result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy on standard output stays open in the chooser, while the pipe's own descriptors
        // close on exec.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        pid_t pid = -1;
        int spawned;
        {
            // Spawning and recording the pid share one lock, so the destructor cannot look between
            // the two.
            std::lock_guard<std::mutex> lock(_pidLock);
            spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
            if (spawned == 0) _pid = pid;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string out;
        if (spawned == 0) {
            char buf[4096];
            ssize_t n;
            // A read of 0 means the chooser's output is closed. The parent's write end had to be
            // closed first, or that end would never come.
            while ((n = ::read(fds[0], buf, sizeof buf)) != 0) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 || out.size() > 65536) break;
                out.append(buf, static_cast<size_t>(n));
            }
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            std::lock_guard<std::mutex> lock(_pidLock);
            _pid = -1;
            while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
            // Only a normal exit with status 0 and an absolute path counts, so a chooser ended by
            // SIGTERM gives nullopt. "/tmp/a.png\n" has lost its newline by now.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !out.empty() && out.front() == '/')
                result = readPicture(out);
        }
        ::close(fds[0]);
    }
    // _open is cleared before onPicked runs, so the callback may browse again.
    _post([open = _open, onPicked = std::move(onPicked), result = std::move(result)]() mutable {
        *open = false;
        if (onPicked) onPicked(std::move(result));
    });
}

}  // namespace plat
