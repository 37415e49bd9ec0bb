// The advertising SDK of the AdMob network as the game sees it: ad-unit keys, banners (the smart banner
// across the screen and the 300 x 250 medium banner, by placement and offset, optionally named),
// interstitials (cache, ask, show) and the five reports. Where the phone's SDK draws its own views, views()
// is empty; the desktop's simulated networks hand the game what to draw there instead.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

enum class AdSize { SMART_BANNER, MEDIUM_RECTANGLE };

// The SDK's placement codes: a 3 x 3 grid numbered row by row from the top left.
struct AdPosition {
    static constexpr int TOP_CENTER = 2;
    static constexpr int MIDDLE_CENTER = 5;
    static constexpr int BOTTOM_CENTER = 8;
};

enum class AdReport {
    INTERSTITIAL_RECEIVED,
    INTERSTITIAL_FAILED,
    INTERSTITIAL_DISMISSED,
    BANNER_RECEIVED,
    BANNER_DISMISSED,
};
const char* adReportName(AdReport report);

// What every ad request carries. A children's app asks for child-directed treatment and a G rating, and an
// interstitial a child can close within `maxCloseDelay` seconds.
struct AdRequestSettings {
    bool childDirected = false;
    std::string maxContentRating;  // "" any, "G" general audiences
    double maxCloseDelay = -1;     // seconds; below 0 the network decides
};

// One simulated ad on screen, in device pixels of the classic layer.
struct AdView {
    enum class Kind { BANNER, MEDIUM, INTERSTITIAL };
    int id = 0;
    Kind kind = Kind::BANNER;
    std::string network;  // "AdMob", "TNK"
    std::string name;     // the banner's name ("" for the unnamed banner)
    float x = 0, y = 0, width = 0, height = 0;
    double closableAt = 0;  // interstitials: game time from which the close button works
};

class AdNetwork {
public:
    using ReportHandler = std::function<void(AdReport report, const std::string& detail)>;
    virtual ~AdNetwork() = default;

    // The ad-unit keys used by the next banner and by interstitials.
    virtual void setKeys(const std::string& bannerKey, const std::string& interstitialKey) = 0;
    virtual void setRequestSettings(const AdRequestSettings& settings) = 0;
    // Shows a banner at a placement code with a vertical offset (device pixels); a named banner is kept
    // apart from the unnamed one. Showing it again moves it.
    virtual void showBanner(AdSize size, int position, int offset, const std::string& name = "") = 0;
    virtual void hideBanner(const std::string& name = "") = 0;
    virtual void cacheInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    // Answers whether one was cached and is now on screen.
    virtual bool showInterstitial() = 0;
    // Reports arrive on the game's thread, from update(), never from inside a call.
    virtual void setReportHandler(ReportHandler handler) = 0;
    // Drives loads and the views' clocks; `now` is game time in seconds. Called once per frame.
    virtual void update(double now) = 0;

    // The views to draw (the desktop's simulation), and a number that changes whenever they change.
    virtual std::vector<AdView> views() const { return {}; }
    virtual std::uint64_t viewsGeneration() const { return 0; }
    // The player closed a simulated interstitial (ignored before its closableAt).
    virtual void closeView(int /*id*/) {}
};

}  // namespace plat
