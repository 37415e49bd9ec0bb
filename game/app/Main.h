// The application's entry object on the classic layer: settles the device identity, the advertising
// identifier and the language, shows the maker's logo, creates the message popup and the loading overlay,
// starts the GPU stage with the root `Game`, and routes the back key and the app lifecycle.
#pragma once
#include <memory>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/Container.h"

namespace eng {
class Application;
class TextureSource;
class Image;
class Quad;
struct InputEvent;
}  // namespace eng
namespace plat {
struct PlatformServices;
}
class Game;
class PopMsg;
class PopLoading;
class ToastLayer;
class AdLayer;
class ParentalGate;

class Main : public eng::Container {
public:
    // App-wide values read directly by every part of the game.
    static inline std::string DEVICE_ID;
    static inline std::string AD_ID;
    static inline std::string LANG = "en";
    static inline const std::string GAME_ID = "M0099";
    static inline const std::string APP_ID = "air.com.plindo.Crumbelo";
    static inline const std::string GAME_PUB = "PLINDO";
    static inline double GAME_VERSION = 1;
    static inline const std::string ANDROID = "android";
    static inline const std::string IOS = "ios";
    static inline const std::string PC = "pc";
    static inline const std::string PLATFORM = ANDROID;  // build constant
    static inline const bool adFlag = true;              // advertising is enabled in this build
    static inline int SAFE_WIDTH = 0;                    // device pixels the GPU viewport is shifted right
    // Set before start-up (--scene): the kitchen starts at once at this scene instead of the title (-1: no).
    static inline int START_SCENE = -1;
    // The children's-app setting (--families, or the build option CRUMBELO_FAMILIES): child-directed ads,
    // no advertising identifier, ads closable within 5 s, one ad placement at a time, none before the child
    // has played, and the parental gate before anything leaves the game.
#ifdef CRUMBELO_FAMILIES
    static inline bool FAMILIES = true;
#else
    static inline bool FAMILIES = false;
#endif
    // What a device reports when it gives no advertising identifier.
    static inline const std::string NO_AD_ID = "00000000-0000-0000-0000-000000000000";

    static inline const std::string IDENTITY_FILE = "com.plindo.kq.data1";

    // `app` and `services` outlive Main. Start-up runs when Main is first on the classic stage.
    Main(eng::Application& app, plat::PlatformServices& services);
    ~Main() override;

    static Main* instance();  // the live entry object (nullptr before construction)

    void showPopup(const std::string& type);
    void showLoading();
    void hideLoading();
    void setVisibleGame(bool visible);
    void touchableGame(bool touchable);
    void setAdid(const std::string& id);
    // Non-touch input from the engine: back key, lifecycle.
    void handleInput(const eng::InputEvent& event);

    Game* root() const {
        return _root;
    }
    PopMsg* popMsg() const {
        return _popMsg;
    }
    PopLoading* popLoading() const {
        return _popLoading;
    }
    AdLayer* adLayer() const {
        return _adLayer;
    }
    plat::PlatformServices& services() const {
        return _services;
    }
    eng::Application& app() const {
        return _app;
    }
    // Timers of the classic layer: they run whether or not the GPU stage is running.
    eng::Juggler& timers() {
        return _timers;
    }

    // LANG from a resolved locale name: "ko" when the name contains "ko" anywhere, otherwise "en".
    static std::string langOf(const std::string& localeName);
    // GAME_VERSION from the application's version text (its leading decimal number).
    static double getAppVersion();
    // The graphics profile the GPU start asks for: "auto" above 2048 pixels, else "baselineConstrained".
    static std::string gpuProfileFor(int width, int height);
    const std::string& gpuProfile() const {
        return _gpuProfile;
    }
    bool logoShown() const {
        return _logo != nullptr;
    }

    void onAddedToStage() override;

private:
    void startUp();
    void settleDeviceId();
    void setLocale();
    void startGpu();
    void rootCreated(Game* root);
    void chkLoaded();
    void removeLogo();
    void deactivate();
    void activate();
    void onBackKey();
    void advanceTimers(double dt);

    eng::Application& _app;
    plat::PlatformServices& _services;
    eng::Juggler _timers;
    bool _started = false;
    bool _logoTime = false;
    bool _gpuStarted = false;
    Game* _root = nullptr;  // owned by the GPU stage
    PopMsg* _popMsg = nullptr;
    PopLoading* _popLoading = nullptr;
    eng::Container* _logo = nullptr;  // logo picture with its white fade; none once removed
    eng::Quad* _logoWhite = nullptr;
    std::unique_ptr<eng::TextureSource> _logoTexture;
    ToastLayer* _toasts = nullptr;
    AdLayer* _adLayer = nullptr;
    ParentalGate* _gate = nullptr;
    std::string _gpuProfile;
};
