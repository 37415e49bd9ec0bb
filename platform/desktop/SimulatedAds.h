// The desktop's ad networks: a simulated AdMob SDK (smart and medium banners, interstitials) and the TNK
// extension ("com.plindo.TnkANE", one native function "tnk_incentiveAd"). Nothing is fetched: a load takes
// `delay` seconds of game time and then fills with probability `fill`, the first `failures` loads failing
// outright; the game draws the views it is handed (a labelled "Ad" strip and box, a full-screen
// interstitial whose close button works after `closeDelay` seconds).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/NativeContext.h"

namespace plat {

struct SimulatedAdSettings {
    double fill = 1;        // chance that a load gets an ad (0..1)
    double delay = 1;       // seconds a load takes
    int failures = 0;       // the first this many loads fail with a network error
    double closeDelay = 2;  // seconds before an interstitial's close button works
};

class SimulatedAds : public AdNetwork {
public:
    static constexpr const char* TNK_EXTENSION_ID = "com.plindo.TnkANE";

    // `post` runs a function later on the game's thread (the TNK status events go through it); the window
    // is W x H device pixels. `seed` makes the fill draws repeatable.
    SimulatedAds(std::function<void(std::function<void()>)> post, int widthPx, int heightPx,
                 std::uint64_t seed = 1);
    ~SimulatedAds() override;

    SimulatedAdSettings admob;
    SimulatedAdSettings tnk;

    // --- AdNetwork
    void setKeys(const std::string& bannerKey, const std::string& interstitialKey) override;
    void setRequestSettings(const AdRequestSettings& settings) override { _request = settings; }
    void showBanner(AdSize size, int position, int offset, const std::string& name = "") override;
    void hideBanner(const std::string& name = "") override;
    void cacheInterstitial() override;
    bool isInterstitialReady() const override { return _admobState == State::READY; }
    bool showInterstitial() override;
    void setReportHandler(ReportHandler handler) override { _onReport = std::move(handler); }
    void update(double now) override;
    std::vector<AdView> views() const override;
    std::uint64_t viewsGeneration() const override { return _generation; }
    void closeView(int id) override;

    // The TNK extension's context, for the native-extension registry (owned here).
    NativeContext& tnkContext();
    // What the last requests carried and which keys were set (for the log and tests).
    const AdRequestSettings& requestSettings() const { return _request; }
    const std::string& bannerKey() const { return _bannerKey; }
    int loadsStarted() const { return _loads; }

    // Window size for the layout of banners (the window may be resized).
    void setScreenSize(int widthPx, int heightPx);

private:
    class Tnk;
    enum class State { EMPTY, LOADING, READY, SHOWING };
    struct Banner {
        AdSize size;
        int position, offset;
    };
    struct Pending {
        double due;  // game time when the load ends (set at the first update after the request)
        bool started = false;
    };

    bool drawFill(SimulatedAdSettings& s, int& loadsSoFar);
    double closeDelay(const SimulatedAdSettings& s) const;
    AdView bannerView(int id, const std::string& name, const Banner& b) const;
    void report(AdReport r, const std::string& detail = "");
    void changed() { ++_generation; }
    void tnkPrepare();
    std::string tnkHasAd() const { return _tnkState == State::READY ? "true" : "false"; }
    std::string tnkShow();
    void tnkStatus(const std::string& code);

    std::function<void(std::function<void()>)> _post;
    int _w, _h;
    std::mt19937_64 _random;
    AdRequestSettings _request;
    std::string _bannerKey, _interstitialKey;
    ReportHandler _onReport;
    double _now = 0;
    std::uint64_t _generation = 1;
    int _loads = 0, _admobLoads = 0, _tnkLoads = 0;

    std::map<std::string, Banner> _banners;  // by name; "" is the unnamed smart banner
    std::map<std::string, int> _bannerIds;
    int _nextId = 1;
    std::vector<std::pair<AdReport, std::string>> _queued;  // reports to hand out at the next update

    State _admobState = State::EMPTY;
    Pending _admobLoad;
    int _admobViewId = 0;
    double _admobClosableAt = 0;

    State _tnkState = State::EMPTY;
    Pending _tnkLoad;
    int _tnkViewId = 0;
    double _tnkClosableAt = 0;
    std::unique_ptr<Tnk> _tnk;
};

}  // namespace plat
