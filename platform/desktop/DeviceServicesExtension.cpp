// Desktop device-services extension.
#include "platform/desktop/DeviceServicesExtension.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <system_error>

#include "platform/PhonePaths.h"

namespace plat {

namespace {
// The text arguments of a call, or nullopt when there are not exactly `count` of them.
std::optional<std::vector<std::string>> texts(const std::vector<NativeValue>& args, size_t count) {
    if (args.size() != count) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& a : args) {
        if (!std::holds_alternative<std::string>(a)) return std::nullopt;
        out.push_back(std::get<std::string>(a));
    }
    return out;
}
}  // namespace

DeviceServicesExtension::DeviceServicesExtension(Storage& storage, Toasts& toasts, UrlOpener& urlOpener,
                                                 int screenHeightPx)
    : _storage(storage),
      _toasts(toasts),
      _urlOpener(urlOpener),
      _apps(storage),
      _screenHeightPx(screenHeightPx) {}

NativeValue DeviceServicesExtension::call(const std::string& function, const std::vector<NativeValue>& args) {
    if (function == "GetDp") {
        if (!args.empty()) return {};
        return dp();
    }
    if (function == "isInstalledApp" || function == "isRunningApp" || function == "startApp") {
        auto a = texts(args, 1);
        if (!a) return {};
        if (function == "isInstalledApp") return _apps.isInstalled((*a)[0]);
        if (function == "isRunningApp") return _apps.isRunning((*a)[0]);
        return _apps.startApp((*a)[0]);
    }
    if (function == "ToastMsg") {
        auto a = texts(args, 1);
        if (!a) return {};
        _toasts.show((*a)[0]);
        return std::string();
    }
    if (function == "MediaScan") {
        auto a = texts(args, 1);
        if (!a) return {};
        _mediaScans.push_back((*a)[0]);
        return std::string();
    }
    if (function == "ShareImage") {
        auto a = texts(args, 4);
        if (!a) return {};
        return share((*a)[0], (*a)[1]);
    }
    return {};
}

int DeviceServicesExtension::dpFromPixels(int px, float dpi) {
    if (!(dpi > 0.0f)) return px;
    return static_cast<int>(std::lround(px * 160.0 / dpi));
}

int DeviceServicesExtension::dp() const {
    if (_dp) return *_dp;
    float vdpi = 0.0f;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDisplayDPI(0, nullptr, nullptr, &vdpi) != 0) vdpi = 160.0f;
    return dpFromPixels(_screenHeightPx, vdpi);
}

namespace {

// The game saves its pictures as PNG files; anything else in the pictures folder (a launcher, a web page) is
// not handed to the desktop's opener, which might run or render it.
bool isPngFile(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".png") return false;
    static constexpr std::array<unsigned char, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<char, 8> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(head.data(), head.size())) return false;
    for (size_t i = 0; i < head.size(); ++i)
        if (static_cast<unsigned char>(head[i]) != SIGNATURE[i]) return false;
    return true;
}

}  // namespace

std::string DeviceServicesExtension::share(const std::string& path, const std::string& title) {
    // The game names its pictures by phone path; a desktop path is taken as it is.
    std::optional<std::filesystem::path> file = _storage.mapPhonePath(path);
    if (!file && !path.starts_with("/sdcard") && !path.starts_with("/storage"))
        file = std::filesystem::path(path);

    // Only a picture the game saved may be shown, never an arbitrary file handed in.
    std::error_code ec;
    bool opened = file && PhonePaths::isInside(*file, _storage.picturesDir()) &&
                  std::filesystem::is_regular_file(*file, ec) && isPngFile(*file) &&
                  _urlOpener.openFile(*file);
    _shares.push_back({path, title, opened});
    return std::string();
}

}  // namespace plat
