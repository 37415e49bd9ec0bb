// The small browser services: locale, links, lifecycle, alerts shown in the game, the photo picker.
#pragma once
#include <deque>
#include <functional>
#include <optional>

#include "platform/Alerts.h"
#include "platform/Lifecycle.h"
#include "platform/Locale.h"
#include "platform/PhotoLibrary.h"
#include "platform/UrlOpener.h"

namespace plat {

// navigator.language ("ko-KR") as the game's locale name ("ko_KR"); --lang overrides it.
class WebLocale : public Locale {
public:
    explicit WebLocale(const std::optional<std::string>& langOverride);
    std::string localeName() const override { return _name; }
    static std::string fromBrowser(const std::string& tag);  // "ko-KR" -> "ko_KR", "" -> "en_US"

private:
    std::string _name;
};

// Links open in a new tab; a local file (a saved picture being shared) goes to the browser's share sheet
// (the Web Share API), or is downloaded where the browser has none.
class WebUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
    bool openFile(const std::filesystem::path& file) override;
};

// The page cannot end itself: quit goes back in the browser's history, as the back key of a phone would.
class WebLifecycle : public Lifecycle {
public:
    void setKeepAwake(bool awake) override;
    bool keepAwake() const override { return _keepAwake; }
    void quit() override;

private:
    bool _keepAwake = false;
};

// Alerts never use the browser's blocking dialog: they wait here, and the game draws the oldest as a
// dialog of its own on the classic layer (waiting()) and answers it with the pressed button.
class WebAlerts : public Alerts {
public:
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              std::function<void(int)> onButton) override;
    bool isOpen() const override { return !_open.empty(); }
    bool answer(int index) override;
    void setOnShow(std::function<void(const AlertRequest&)> onShow) override { _onShow = std::move(onShow); }
    std::optional<AlertRequest> waiting() const override;

private:
    struct Open {
        AlertRequest request;
        std::function<void(int)> onButton;
    };
    std::deque<Open> _open;
    std::function<void(const AlertRequest&)> _onShow;
};

// The photo library is the browser's file picker (pictures only); the picked file's bytes come back
// through `post` on the game's thread.
class WebPhotoLibrary : public PhotoLibrary {
public:
    explicit WebPhotoLibrary(std::function<void(std::function<void()>)> post) : _post(std::move(post)) {}
    bool available() const override { return true; }
    bool browse(std::function<void(std::optional<std::vector<std::uint8_t>>)> onPicked) override;
    // Called from the page's picker with the file's bytes (nullptr, 0: cancelled or unreadable).
    static void picked(const std::uint8_t* data, int size);

private:
    std::function<void(std::function<void()>)> _post;
    std::function<void(std::optional<std::vector<std::uint8_t>>)> _onPicked;
    static WebPhotoLibrary* _browsing;
};

}  // namespace plat
