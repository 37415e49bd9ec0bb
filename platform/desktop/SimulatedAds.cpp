// Simulated ad networks: loads that end after a delay with a drawn fill, banners laid out on the window,
// interstitials that close from their button, and the TNK extension's calls and status events.
#include "platform/desktop/SimulatedAds.h"

#include <algorithm>
#include <cmath>

namespace plat {

// Plays two ad networks on a game clock that moves only in update(). Each network's interstitial
// goes from EMPTY through LOADING and READY to SHOWING, and back to EMPTY when it is closed or its
// load fails. AdMob's results are handed to the report handler by update(), while TNK's leave as
// status codes through tnkStatus(). views() builds the views afresh from this state, and changed()
// raises the generation whenever what it would return may differ.
const char* adReportName(AdReport report) {
    switch (report) {
        case AdReport::INTERSTITIAL_RECEIVED:
            return "interstitial_received";
        case AdReport::INTERSTITIAL_FAILED:
            return "interstitial_failed";
        case AdReport::INTERSTITIAL_DISMISSED:
            return "interstitial_dismissed";
        case AdReport::BANNER_RECEIVED:
            return "banner_received";
        case AdReport::BANNER_DISMISSED:
            return "banner_dismissed";
    }
    return "";
}

// The TNK extension: "tnk_incentiveAd" with "PREPARE", "HAS_AD" or "SHOW"; status events go out through
// the owner's post function.
class SimulatedAds::Tnk : public NativeContext {
public:
    explicit Tnk(SimulatedAds& owner) : _owner(owner) {}
    NativeValue call(const std::string& function, const std::vector<NativeValue>& args) override {
        // A call that does not fit is answered with an empty value, not an error.
        if (function != "tnk_incentiveAd" || args.size() != 1) return std::monostate{};
        const auto* kind = std::get_if<std::string>(&args[0]);
        if (!kind) return std::monostate{};
        if (*kind == "PREPARE") {
            _owner.tnkPrepare();
            return std::string();
        }
        // HAS_AD and SHOW answer with the texts "true" and "false", not with a bool.
        if (*kind == "HAS_AD") return _owner.tnkHasAd();
        if (*kind == "SHOW") return _owner.tnkShow();
        return std::monostate{};
    }
    void setStatusHandler(std::function<void(const std::string&, const std::string&)> handler) override {
        _handler = std::move(handler);
    }
    void status(const std::string& code) {
        if (_handler) _handler(code, "status");
    }

private:
    SimulatedAds& _owner;
    std::function<void(const std::string&, const std::string&)> _handler;
};

SimulatedAds::SimulatedAds(std::function<void(std::function<void()>)> post, int widthPx, int heightPx,
                           std::uint64_t seed)
    : _post(std::move(post)), _w(widthPx), _h(heightPx), _random(seed), _tnk(std::make_unique<Tnk>(*this)) {}

// Defined here because the unique_ptr needs the complete Tnk class to delete it, and the header
// only declares it.
SimulatedAds::~SimulatedAds() = default;

NativeContext& SimulatedAds::tnkContext() {
    return *_tnk;
}

void SimulatedAds::setScreenSize(int widthPx, int heightPx) {
    _w = widthPx, _h = heightPx;
    // Positions and sizes are worked out from the window in views(), so a resize changes them with
    // no other update.
    changed();
}

void SimulatedAds::setKeys(const std::string& bannerKey, const std::string& interstitialKey) {
    _bannerKey = bannerKey;
    _interstitialKey = interstitialKey;
}

// Decides how one finished load ends and counts it. With failures = 2, loads 0 and 1 fail and the
// third is the first to draw. Forced failures use no random number, so they do not shift the
// seeded sequence. Draws lie in [0, 1): fill 1 accepts them and fill 0 accepts none.
bool SimulatedAds::drawFill(SimulatedAdSettings& s, int& loadsSoFar) {
    ++_loads;
    if (loadsSoFar++ < s.failures) return false;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    return unit(_random) < s.fill;
}

double SimulatedAds::closeDelay(const SimulatedAdSettings& s) const {
    double d = std::max(0.0, s.closeDelay);
    // The request's limit can only shorten the wait, and a negative limit means none: a delay of 2
    // with a limit of 0.5 gives 0.5.
    if (_request.maxCloseDelay >= 0) d = std::min(d, _request.maxCloseDelay);
    return d;
}

void SimulatedAds::showBanner(AdSize size, int position, int offset, const std::string& name) {
    _banners[name] = Banner{size, position, offset};
    // Showing a name that is already up only moves or resizes it: the id stays and no second
    // report is queued. After hideBanner() the same name gets a new id and a new report.
    if (!_bannerIds.count(name)) {
        _bannerIds[name] = _nextId++;
        _queued.emplace_back(AdReport::BANNER_RECEIVED, name);
    }
    changed();
}

void SimulatedAds::hideBanner(const std::string& name) {
    if (_banners.erase(name)) {
        _bannerIds.erase(name);
        changed();
    }
}

void SimulatedAds::cacheInterstitial() {
    // A request while an ad is loading, ready or showing is ignored, so repeated calls do not
    // restart the delay.
    if (_admobState != State::EMPTY) return;
    _admobState = State::LOADING;
    _admobLoad = Pending{};
}

bool SimulatedAds::showInterstitial() {
    if (_admobState != State::READY) return false;
    _admobState = State::SHOWING;
    _admobViewId = _nextId++;
    // The wait counts from the time of the last update(), the same clock closeView() compares
    // with.
    _admobClosableAt = _now + closeDelay(admob);
    changed();
    return true;
}

void SimulatedAds::tnkPrepare() {
    if (_tnkState != State::EMPTY) return;
    _tnkState = State::LOADING;
    _tnkLoad = Pending{};
}

std::string SimulatedAds::tnkShow() {
    if (_tnkState != State::READY) return "false";
    _tnkState = State::SHOWING;
    _tnkViewId = _nextId++;
    _tnkClosableAt = _now + closeDelay(tnk);
    changed();
    return "true";
}

// Callers set the new state first, because without a post function the handler runs inside this
// call and may ask for the next ad at once.
void SimulatedAds::tnkStatus(const std::string& code) {
    // Status events reach the game later on its own thread, as the device's do.
    if (_post)
        _post([this, code] { _tnk->status(code); });
    else
        _tnk->status(code);
}

void SimulatedAds::report(AdReport r, const std::string& detail) {
    if (_onReport) _onReport(r, detail);
}

void SimulatedAds::update(double now) {
    _now = now;
    for (Pending* p : {&_admobLoad, &_tnkLoad}) {
        // The delay starts at the first update after the request. With a delay of 1, a request
        // made between updates at 10.0 and 10.1 ends at 11.1. An idle network's entry is stamped
        // too, but it has no effect: only LOADING looks at it, and each new request resets it.
        if (!p->started) {
            p->started = true;
            p->due = now + (p == &_admobLoad ? admob.delay : tnk.delay);
        }
    }
    std::vector<std::pair<AdReport, std::string>> out;
    // Taking the queue first lets a report handler call back into this class: what it queues waits
    // for the next update and does not disturb the loop below.
    out.swap(_queued);
    if (_admobState == State::LOADING && now >= _admobLoad.due) {
        // Read before drawFill(), which raises the counter; afterwards the last forced failure
        // would look like a missing fill.
        const bool failed = _admobLoads < admob.failures;
        if (drawFill(admob, _admobLoads)) {
            _admobState = State::READY;
            out.emplace_back(AdReport::INTERSTITIAL_RECEIVED, "");
        } else {
            _admobState = State::EMPTY;
            out.emplace_back(AdReport::INTERSTITIAL_FAILED, failed ? "network error" : "no fill");
        }
    }
    if (_tnkState == State::LOADING && now >= _tnkLoad.due) {
        const bool failed = _tnkLoads < tnk.failures;
        if (drawFill(tnk, _tnkLoads)) {
            _tnkState = State::READY;
            tnkStatus("tnkFullOnLoad");
        } else {
            _tnkState = State::EMPTY;
            tnkStatus(failed ? "tnkFailTimeout" : "tnkFailNoAd");
        }
    }
    // Reports go out last, when the states are settled, so a handler told of a received
    // interstitial can show it right away.
    for (auto& [r, detail] : out) report(r, detail);
}

AdView SimulatedAds::bannerView(int id, const std::string& name, const Banner& b) const {
    AdView v;
    v.id = id;
    v.network = "AdMob";
    v.name = name;
    // Medium boxes are sized for a window 480 wide: at 720 the scale is 1.5 and the box is 450 x
    // 375.
    const float scale = static_cast<float>(_w) / 480.f;
    if (b.size == AdSize::SMART_BANNER) {
        v.kind = AdView::Kind::BANNER;
        v.width = static_cast<float>(_w);
        v.height = std::round(static_cast<float>(_h) * 64.f / 800.f);  // the ad mask's strip
    } else {
        v.kind = AdView::Kind::MEDIUM;
        v.width = std::round(300 * scale);
        v.height = std::round(250 * scale);
    }
    // Positions 1 to 9 fill a 3 x 3 grid row by row, and others are clamped to it. Position 8
    // gives code 7, so column 1 and row 2: centred in x, at the far end in y. In a 720 x 1280
    // window the smart banner is 102 high and lands at y = 1178 plus the offset.
    const int code = std::clamp(b.position, 1, 9) - 1;
    const int col = code % 3, row = code / 3;
    v.x = std::round((static_cast<float>(_w) - v.width) * static_cast<float>(col) / 2.f);
    v.y = std::round((static_cast<float>(_h) - v.height) * static_cast<float>(row) / 2.f) +
          static_cast<float>(b.offset);
    return v;
}

std::vector<AdView> SimulatedAds::views() const {
    std::vector<AdView> out;
    // Both maps must hold the same names, or at() throws; showBanner() and hideBanner() change
    // them together.
    for (const auto& [name, b] : _banners) out.push_back(bannerView(_bannerIds.at(name), name, b));
    for (bool isTnk : {false, true}) {
        const State s = isTnk ? _tnkState : _admobState;
        if (s != State::SHOWING) continue;
        AdView v;
        v.id = isTnk ? _tnkViewId : _admobViewId;
        v.kind = AdView::Kind::INTERSTITIAL;
        v.network = isTnk ? "TNK" : "AdMob";
        v.width = static_cast<float>(_w);
        v.height = static_cast<float>(_h);
        v.closableAt = isTnk ? _tnkClosableAt : _admobClosableAt;
        out.push_back(v);
    }
    return out;
}

// Ids come from one counter shared by banners and interstitials, so an id matches at most one
// view; a banner's id or an old one does nothing.
void SimulatedAds::closeView(int id) {
    if (_admobState == State::SHOWING && id == _admobViewId) {
        // Too early a press is dropped, not remembered: shown at 10 with a delay of 2, the ad
        // closes only from 12 on.
        if (_now < _admobClosableAt) return;
        _admobState = State::EMPTY;
        changed();
        _queued.emplace_back(AdReport::INTERSTITIAL_DISMISSED, "");
    } else if (_tnkState == State::SHOWING && id == _tnkViewId) {
        if (_now < _tnkClosableAt) return;
        _tnkState = State::EMPTY;
        changed();
        tnkStatus("tnkOnClose");
    }
}

}  // namespace plat
