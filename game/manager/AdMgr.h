// All advertising of the game: the smart banner, interstitials drawn between the AdMob network (the
// platform's ad SDK) and the TNK network (TnkANE), the exit popup's medium banner, and the ad-free reward:
// a sparkling button in the kitchen opens an offer to install or open another of the maker's games, and
// doing so removes interstitials for the rest of the run.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/AdNetwork.h"

class Main;
class AdPlindoImage;
namespace eng {
class Button;
class Container;
class ParticleSystem;
struct Point;
}  // namespace eng

class AdMgr {
public:
    static inline const std::string TOP = "TOP";
    static inline const std::string BOTTOM = "BOTTOM";
    // Seconds before a failed interstitial is asked for again, and a cancelled TNK one prepared again.
    static constexpr double RECACHE_S = 3;
    static constexpr double BURST_S = 1, BURST_END_S = 5;

    AdMgr();  // the eager singleton; a second construction throws std::logic_error
    static AdMgr& getInstance();

    void preLoad();
    // The version check's settings (the answer's "result" object), handed over by ConnectMgr.
    void init(const nlohmann::json& result, Main* main);
    void visibleAd(bool show);
    // position: the SDK's placement code (5 middle centre); offset in device pixels.
    void showMediumAd(bool show, int position = plat::AdPosition::MIDDLE_CENTER, int offset = 0);
    void initExitBanner();
    // chance: -1 means the server's chance. Answers whether an interstitial was shown.
    bool showFullBanner(double chance, bool flag = true);
    void isLoadedVideo();
    void removeAdFreeBtn();
    void remAdfreeBtn(bool earned, const eng::Point* point = nullptr);
    void activeAdPlindo();
    void showExit();
    bool havePreload() const;
    void setAdfreeBtn(eng::Container* holder);

    bool readyAdFreeFlag() const { return _readyAdFree; }
    void readyAdFreeFlag(bool on) { _readyAdFree = on; }
    void adPlindoChkInstallFlag(bool on) { _installPending = on; }
    bool adPlindoChkInstallFlag() const { return _installPending; }

    // The kitchen tells when the child has finished a station (the children's setting shows no
    // interstitial before that).
    void notePlayed() { _played = true; }

    // State, for the game's own checks and the tests.
    bool bannerVisible() const { return _bannerVisible; }
    bool mediumVisible() const { return _mediumVisible; }
    bool adFree() const { return _adFree; }
    double admobShare() const { return _admobShare; }
    double fullBannerProb() const { return _fullProb; }
    const std::string& bannerPos() const { return _bannerPos; }
    int chosenType() const { return _chosenType; }
    int chosenIndex() const { return _chosenIndex; }
    bool clickCounts() const { return _clickCounts; }
    AdPlindoImage* installOffer() const { return _installOffer; }
    AdPlindoImage* runOffer() const { return _runOffer; }
    eng::Button* adfreeBtn() const { return _btn; }
    // Which network a draw of r2 tries first: "AdMob" or "TNK".
    std::string firstNetwork(double r2) const;

    // Tests stand in for the ad network's cache.
    void setPreloadedForTests(bool cached) { _preloadedForTests = cached; }
    // Advertising is on (the build's switch) and the device has the ad SDK.
    bool adsOn() const { return sdk(); }
    void resetForTests();

private:
    bool sdk() const;
    void onReport(plat::AdReport report, const std::string& detail);
    void setKeys(const std::string& banner, const std::string& full);
    bool tryAdmob();
    bool tryTnk();
    void prepareTnk();
    bool countsForLang(const nlohmann::json& entry) const;
    static std::string text(const nlohmann::json& entry, const char* key);
    std::string pictureOf(const nlohmann::json& entry, const char* key) const;
    void chooseInstalled(int index);
    void onAdfreeBtn();

    Main* _main = nullptr;
    plat::AdNetwork* _ads = nullptr;  // set up by preLoad; none: no ads in this build or device
    bool _preloadedForTests = false;
    bool _bannerVisible = false, _mediumVisible = false;
    bool _interstitialUp = false;
    double _fullProb = 0.5;
    std::string _bannerPos = BOTTOM;
    nlohmann::json _exitIcons, _offers = nlohmann::json::array(), _rewards;
    bool _clickCounts = false, _adFree = false;
    double _admobShare = 1, _tnkShare = 0;
    bool _tnkSubscribed = false;
    int _chosenType = 0, _chosenIndex = 0;
    bool _installPending = false, _readyAdFree = false;
    bool _played = false;

    eng::Container* _holder = nullptr;
    eng::Button* _btn = nullptr;
    eng::ParticleSystem* _sparkles = nullptr;
    eng::ParticleSystem* _burst = nullptr;
    AdPlindoImage* _installOffer = nullptr;
    AdPlindoImage* _runOffer = nullptr;
};
