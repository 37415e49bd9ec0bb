// The ad manager's face to the rest of the game: banners, interstitials after cleared scenes, the exit
// popup and the ad-free reward. Until the ad networks are wired it behaves as a build that never has an
// interstitial cached: nothing is shown and every request is only logged.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

class Main;
namespace eng {
class Container;
}

class AdMgr {
public:
    AdMgr();  // the eager singleton; a second construction throws std::logic_error
    static AdMgr& getInstance();

    void preLoad();
    // The version check's settings (the answer's "result" object), handed over by ConnectMgr.
    void init(const nlohmann::json& result, Main* main);
    void visibleAd(bool show);
    // chance: -1 means the server's chance. Answers whether an interstitial was shown.
    bool showFullBanner(int chance, bool flag = true);
    void isLoadedVideo();
    void activeAdPlindo();
    void showExit();
    bool havePreload() const { return _preloaded; }
    void setAdfreeBtn(eng::Container* holder) { _adfreeHolder = holder; }

    bool bannerVisible() const { return _bannerVisible; }
    // Tests stand in for the ad network's cache.
    void setPreloadedForTests(bool cached) { _preloaded = cached; }
    void resetForTests();

private:
    bool _preloaded = false;
    bool _bannerVisible = false;
    eng::Container* _adfreeHolder = nullptr;
};
