// Desktop photo library: a picture named by a setting (headless runs and scripted plays), or else the
// desktop's own file chooser (zenity or kdialog) when one is installed; without either there is none.
#pragma once
#include <sys/types.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/PhotoLibrary.h"

namespace plat {

class DesktopPhotoLibrary : public PhotoLibrary {
public:
    static constexpr std::size_t MAX_BYTES = 40u << 20;  // larger files are refused, not decoded

    // `picture`: the file every browse picks. `chooserSearch`: whether to look for a file chooser
    // program on PATH when no picture is set (false in headless runs). `post` runs a function later on
    // the main thread.
    DesktopPhotoLibrary(std::optional<std::filesystem::path> picture, bool chooserSearch,
                        std::function<void(std::function<void()>)> post);
    ~DesktopPhotoLibrary() override;

    bool available() const override { return _picture || !_chooser.empty(); }
    bool browse(std::function<void(std::optional<std::vector<std::uint8_t>>)> onPicked) override;

    // The chooser program found (absolute path), empty when none.
    const std::string& chooser() const { return _chooser; }
    // The bytes of a regular file of at most MAX_BYTES; nullopt otherwise.
    static std::optional<std::vector<std::uint8_t>> readPicture(const std::filesystem::path& file);
    // The first executable of `names` on `pathVariable` (a PATH value), or "".
    static std::string findProgram(const std::vector<std::string>& names, const std::string& pathVariable);

private:
    void runChooser(std::function<void(std::optional<std::vector<std::uint8_t>>)> onPicked);

    std::optional<std::filesystem::path> _picture;
    std::string _chooser;
    std::function<void(std::function<void()>)> _post;
    // Shared with the answers posted to the main thread, which may run after this object is gone.
    std::shared_ptr<std::atomic<bool>> _open = std::make_shared<std::atomic<bool>>(false);
    std::thread _worker;
    std::mutex _pidLock;
    pid_t _pid = -1;  // the running chooser, -1 when none
};

}  // namespace plat
