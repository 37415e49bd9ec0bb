// Ad manager: banners, the interstitial draw between the two networks, the offer check and the reward.
#include "game/manager/AdMgr.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/Juggler.h"
#include "engine/app/Random.h"
#include "engine/display/Button.h"
#include "engine/display/Container.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/manager/AdMgrConst.h"
#include "game/manager/AdPlindoImage.h"
#include "game/manager/SoundMgr.h"
#include "game/native/ContactMgr.h"
#include "game/native/TnkANE.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/PopExit.h"
#include "platform/PlatformServices.h"

namespace {
// The one live AdMgr. The constructor sets it and getInstance adopts it, so an object built
// directly beforehand becomes the shared one instead of a second being made.
AdMgr* g_instance = nullptr;
// Each tag names one kind of delayed call, so a newer call can cancel its waiting predecessor
// without touching the other timers on the shared juggler.
const std::string RECACHE_TAG = "AdMgr.recache";
const std::string TNK_TAG = "AdMgr.tnk";
const std::string BURST_TAG = "AdMgr.burst";

// A number from the answer, also when it comes as text; NaN when it is missing or not a number.
double number(const nlohmann::json& result, const char* key) {
    auto it = result.find(key);
    if (it == result.end()) return std::nan("");
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        // The whole text must be a number: "0.5" gives 0.5, while "0.5x" or an empty text falls
        // through to NaN. Callers rely on NaN failing every ordered comparison.
        if (end != s.c_str() && *end == '\0') return v;
    }
    return std::nan("");
}

eng::Juggler& timers() {
    return eng::Juggler::main();
}

// On the software renderer the sparkles and the burst are left out.
bool particlesAllowed() {
    // Also false while no graphics object exists. The particle systems are then never built, which
    // is why _sparkles and _burst are tested for null wherever they are used.
    eng::Graphics* g = eng::Graphics::current();
    return g && !g->isSoftware();
}
}  // namespace

AdMgr::AdMgr() {
    // A second construction throws, because listeners and timers capture the address of the first
    // object.
    if (g_instance) throw std::logic_error("인스턴스 생성 오류");
    g_instance = this;
}

AdMgr& AdMgr::getInstance() {
    // The static is settled on the first call and keeps that object until the program ends;
    // nothing here deletes it.
    static AdMgr* instance = g_instance ? g_instance : new AdMgr();
    return *instance;
}

bool AdMgr::sdk() const {
    // True when advertising is built in and preLoad found an ad service. Methods that pass this
    // test may use _ads without a null check of their own.
    return Main::adFlag && _ads != nullptr;
}

void AdMgr::setKeys(const std::string& banner, const std::string& full) {
    if (_ads) _ads->setKeys(banner, full);
}

// Must run after Main exists and before the first ad is wanted. Request settings, keys and the
// report handler are all in place before cacheInterstitial, so the first request already obeys the
// children's limits and its outcome reaches onReport.
void AdMgr::preLoad() {
    _main = Main::instance();
    _ads = _main && Main::adFlag ? _main->services().ads : nullptr;
    if (!sdk()) return;
    if (Main::FAMILIES) {
        plat::AdRequestSettings request;
        request.childDirected = true;
        request.maxContentRating = "G";
        request.maxCloseDelay = 5;
        _ads->setRequestSettings(request);
    }
    if (Main::PLATFORM == Main::IOS)
        setKeys(AdMgrConst::admob_ios_banner, AdMgrConst::admob_ios_full);
    else
        setKeys(AdMgrConst::admob_id, AdMgrConst::admob_full_id);
    _ads->setReportHandler([this](plat::AdReport r, const std::string& detail) { onReport(r, detail); });
    _ads->cacheInterstitial();
    if (Main::PLATFORM == Main::ANDROID) initExitBanner();
}

void AdMgr::onReport(plat::AdReport report, const std::string& detail) {
    switch (report) {
        case plat::AdReport::INTERSTITIAL_RECEIVED:
            GameLog::log("ad", {{"network", "AdMob"}, {"kind", "interstitial"}, {"action", "loaded"}});
            break;
        case plat::AdReport::INTERSTITIAL_FAILED:
            GameLog::log(
                "ad",
                {{"network", "AdMob"}, {"kind", "interstitial"}, {"action", "failed"}, {"why", detail}});
            // Dropping the waiting retry first keeps a single one pending, however many failures
            // arrive within RECACHE_S.
            timers().removeDelayedCalls(RECACHE_TAG);
            timers().delayedCall(
                RECACHE_S,
                [this] {
                    // The service is looked up again when the timer fires, since _ads may have
                    // been set to null during the wait.
                    if (_ads) _ads->cacheInterstitial();
                },
                RECACHE_TAG);
            break;
        case plat::AdReport::INTERSTITIAL_DISMISSED:
            GameLog::log("ad", {{"network", "AdMob"}, {"kind", "interstitial"}, {"action", "closed"}});
            // The flag must fall before visibleAd(true), which otherwise returns early and leaves
            // the banner hidden. Showing the game again undoes what tryAdmob hid, and the next
            // interstitial is requested at once, since this one is used up.
            _interstitialUp = false;
            if (_main) _main->setVisibleGame(true);
            if (_ads) _ads->cacheInterstitial();
            visibleAd(true);
            GameLog::uncover(GameLog::Cover::AD);
            break;
        case plat::AdReport::BANNER_RECEIVED:
            break;
        case plat::AdReport::BANNER_DISMISSED:
            visibleAd(true);
            break;
    }
}

// Takes over the server's ad settings. It may run again with a newer answer: _adFree and
// _clickCounts are switched on here but never off, so a reward already earned survives a later
// answer.
void AdMgr::init(const nlohmann::json& result, Main* main) {
    if (main) _main = main;
    if (!Main::adFlag || !result.is_object()) return;
    // If the key is missing this becomes NaN, and a showFullBanner call with chance -1 then never
    // shows an interstitial.
    _fullProb = number(result, "full_banner_prob");
    if (auto it = result.find("admob_exit_house"); it != result.end()) _exitIcons = *it;
    auto pos = result.find("banner_pos");
    // Just the exact text "T" puts the banner at the top; a missing key or another value means the
    // bottom. The new place takes effect at the next visibleAd(true).
    _bannerPos = pos != result.end() && pos->is_string() && *pos == "T" ? TOP : BOTTOM;
    // Offers, the ad-free flag and the network shares are handled on Android alone; elsewhere they
    // keep the values they had.
    if (Main::PLATFORM != Main::ANDROID) return;
    PopExit::getInstance().loadIcon(_exitIcons);
    if (auto it = result.find("install_applist"); it != result.end()) {
        // A value that is not an array becomes an empty list, so the loops in isLoadedVideo can
        // index it without checking its type.
        _offers = it->is_array() ? *it : nlohmann::json::array();
        _rewards = result.value("install_rewardlist", nlohmann::json());
        auto click = result.find("install_click");
        if (click != result.end() && click->is_string() && *click == "TRUE") _clickCounts = true;
    }
    auto adfree = result.find("normal_adfree");
    if (adfree != result.end() && adfree->is_string() && *adfree == "true") _adFree = true;
    double a = number(result, "admob_full_score"), t = number(result, "tnk_full_score");
    // Both weights at zero would divide 0 by 0; counting AdMob as 1 gives it the whole share
    // instead.
    if (a == 0 && t == 0) a = 1;
    // A missing or non-numeric weight leaves the AdMob share NaN: TNK is then tried first and never
    // prepared, and AdMob serves whenever it has an interstitial.
    _admobShare = a / (a + t);
    // With weights 30 and 70 the AdMob share is 0.3 and this one 0.7. With 0 and 0 they are 1 and
    // 0, so TNK is not prepared below.
    _tnkShare = 1 - _admobShare;
    GameLog::log("ad_settings",
                 {{"chance", std::isnan(_fullProb) ? nlohmann::json() : nlohmann::json(_fullProb)},
                  {"admob", std::isnan(_admobShare) ? nlohmann::json() : nlohmann::json(_admobShare)},
                  {"banner", _bannerPos},
                  {"adfree", _adFree},
                  {"offers", _offers.size()}});
    if (_tnkShare > 0 && !_tnkSubscribed) {
        // Set before the listeners are added, so a second init does not register them twice and
        // handle each close or failure double.
        _tnkSubscribed = true;
        TnkANE* tnk = TnkANE::getInstance();
        tnk->addEventListener(TNKANEEvent::TNK_FAIL_CANCELED, [](TNKANEEvent&) {
            timers().removeDelayedCalls(TNK_TAG);
            timers().delayedCall(
                RECACHE_S, [] { TnkANE::getInstance()->TnkIncentiveAd("PREPARE"); }, TNK_TAG);
        });
        tnk->addEventListener(TNKANEEvent::TNK_ON_CLOSE, [this](TNKANEEvent&) {
            GameLog::log("ad", {{"network", "TNK"}, {"kind", "interstitial"}, {"action", "closed"}});
            _interstitialUp = false;
            // TNK needs a new PREPARE after each ad shown, as AdMob needs a new cacheInterstitial.
            // The game needs no showing again here, because tryTnk does not hide it.
            TnkANE::getInstance()->TnkIncentiveAd("PREPARE");
            visibleAd(true);
            GameLog::uncover(GameLog::Cover::AD);
        });
        // These four failures are logged without a retry; the one that schedules a new PREPARE is
        // TNK_FAIL_CANCELED above.
        for (const std::string* code : {&TNKANEEvent::TNK_FAIL_NO_AD, &TNKANEEvent::TNK_FAIL_NO_IMAGE,
                                        &TNKANEEvent::TNK_FAIL_TIMEOUT, &TNKANEEvent::TNK_FAIL_SYSTEM}) {
            tnk->addEventListener(*code, [](TNKANEEvent& e) {
                GameLog::log(
                    "ad",
                    {{"network", "TNK"}, {"kind", "interstitial"}, {"action", "failed"}, {"why", e.type}});
            });
        }
        prepareTnk();
    }
}

void AdMgr::prepareTnk() {
    TnkANE::getInstance()->TnkIncentiveAd("PREPARE");
}

// Hiding always goes through, but showing is refused while something larger is up. Callers
// therefore clear _interstitialUp or _mediumVisible before they ask for the banner back.
void AdMgr::visibleAd(bool show) {
    if (!Main::adFlag) return;
    // While an interstitial or the medium banner is up the smart banner stays hidden.
    if (show && (_interstitialUp || _mediumVisible)) return;
    // Compared before the state is overwritten. A repeated show still reaches the service, which
    // lets a changed _bannerPos through, but is not logged again.
    const bool changed = show != _bannerVisible;
    _bannerVisible = show;
    if (!_ads) return;
    // The keys are set again on each show because showMediumAd may have left the exit popup's
    // banner key in place.
    if (show) {
        if (Main::PLATFORM == Main::IOS)
            setKeys(AdMgrConst::admob_ios_banner, AdMgrConst::admob_ios_full);
        else
            setKeys(AdMgrConst::admob_id, AdMgrConst::admob_full_id);
        _ads->showBanner(plat::AdSize::SMART_BANNER,
                         _bannerPos == TOP ? plat::AdPosition::TOP_CENTER : plat::AdPosition::BOTTOM_CENTER,
                         0);
    } else {
        _ads->hideBanner();
    }
    if (changed)
        GameLog::log("ad", {{"network", "AdMob"}, {"kind", "banner"}, {"action", show ? "shown" : "hidden"}});
}

void AdMgr::showMediumAd(bool show, int position, int offset) {
    if (!sdk() || Main::PLATFORM != Main::ANDROID) return;
    if (show) {
        setKeys(AdMgrConst::admob_exit_id, AdMgrConst::admob_full_id);
        _ads->showBanner(plat::AdSize::MEDIUM_RECTANGLE, position, offset, "exitBanner");
        // Hiding the smart banner works whatever the flags say, so _mediumVisible can be set
        // afterwards. From then on visibleAd(true) is refused until the medium banner goes.
        visibleAd(false);
        _mediumVisible = true;
    } else {
        _ads->hideBanner("exitBanner");
        // The order matters here: with the flag still true, visibleAd(true) would return without
        // bringing the smart banner back.
        _mediumVisible = false;
        visibleAd(true);
    }
}

void AdMgr::initExitBanner() {
    // Showing and hiding at once makes the service request the exit banner ahead of its first use.
    // The hide ends in visibleAd(true), so this also asks for the smart banner.
    showMediumAd(true);
    showMediumAd(false);
}

std::string AdMgr::firstNetwork(double r2) const {
    // NaN compares false: TNK first.
    return r2 < _admobShare ? "AdMob" : "TNK";
}

bool AdMgr::tryAdmob() {
    if (!_ads || !_ads->isInterstitialReady()) return false;
    // The game is hidden before the ad is asked to show. If showing fails it must be made visible
    // again, as no dismissal report would come to do so.
    if (_main) _main->setVisibleGame(false);
    if (!_ads->showInterstitial()) {
        if (_main) _main->setVisibleGame(true);
        return false;
    }
    // Marks the interstitial as up until its close report, so a visibleAd(true) from elsewhere
    // meanwhile cannot put the banner over it.
    _interstitialUp = true;
    visibleAd(false);
    GameLog::log("ad", {{"network", "AdMob"}, {"kind", "interstitial"}, {"action", "shown"}});
    // Nothing behind it takes a finger; its close button is offered when the ad lets it close.
    GameLog::coverExpectNone(GameLog::Cover::AD);
    return true;
}

bool AdMgr::tryTnk() {
    TnkANE* tnk = TnkANE::getInstance();
    // The extension answers in text, so anything other than exactly "true" counts as no ad, and
    // the caller moves on to the other network.
    if (tnk->TnkIncentiveAd("HAS_AD") != "true") return false;
    tnk->TnkIncentiveAd("SHOW");
    _interstitialUp = true;
    visibleAd(false);
    GameLog::log("ad", {{"network", "TNK"}, {"kind", "interstitial"}, {"action", "shown"}});
    GameLog::coverExpectNone(GameLog::Cover::AD);
    return true;
}

// Decides by lot whether an interstitial comes now and which network serves it. False means that
// none was shown, be it through ad-free play, a lost draw or no ad being ready.
bool AdMgr::showFullBanner(double chance, bool /*flag*/) {
    GameLog::log("interstitial_request", {{"chance", chance}});
    if (!sdk() || _adFree) return false;
    // A children's app shows no interstitial before the child has played a station.
    if (Main::FAMILIES && !_played) return false;
    // -1 stands for the server's own probability from init; other values are used as given.
    if (chance == -1) chance = _fullProb;
    eng::Random& random = eng::Random::shared();
    const double r1 = random.next();
    // A chance of 0.5 passes with a draw of 0.3 and stops with 0.7. Written as a negated
    // "greater", the test also stops on a NaN chance, which "chance <= r1" would let through.
    if (!(chance > r1)) return false;
    if (Main::PLATFORM == Main::ANDROID) {
        const double r2 = random.next();
        // The second draw sets just the order: when the first network has nothing ready, the other
        // is tried in the same call.
        if (firstNetwork(r2) == "AdMob") return tryAdmob() || tryTnk();
        return tryTnk() || tryAdmob();
    }
    if (Main::PLATFORM == Main::IOS) {
        if (tryAdmob()) return true;
        // Nothing was ready or the show failed, so a new ad is requested for the next occasion.
        _ads->cacheInterstitial();
        return false;
    }
    // On other platforms no network is asked, and true says merely that the draw was passed.
    return true;
}

bool AdMgr::havePreload() const {
    return _preloadedForTests || (sdk() && _ads->isInterstitialReady());
}

// Builds the offer button, its effects and the two offer pictures inside the holder. The holder
// owns them all; the members are plain pointers that hold good while those children live. The
// button stays hidden until isLoadedVideo finds an offer.
void AdMgr::setAdfreeBtn(eng::Container* holder) {
    _holder = holder;
    if (!holder) return;
    eng::TextureAtlas& atlas = Assets::getAdfree();
    _btn = holder->addChild(std::make_unique<eng::Button>(atlas.texture("evtBtn0000")));
    _btn->setName("adfreeBtn");
    // A pivot in the middle makes the button's position its centre; isLoadedVideo uses the same
    // point as the place to tap.
    _btn->setPivot(_btn->width() / 2, _btn->height() / 2);
    _btn->setVisible(false);
    _btn->setTouchable(false);
    if (particlesAllowed()) {
        auto sparkles = std::make_unique<eng::ParticleSystem>(
            eng::ParticleConfig::fromAsset("AdfreeeConfig2"), atlas.texture("evtPs0000"));
        sparkles->setName("adfreeSparkles");
        sparkles->setTouchable(false);
        sparkles->setVisible(false);
        _sparkles = holder->addChild(std::move(sparkles));
    }
    // A holder at (100, 50) gives (140, 350), which lands on (240, 400) of the stage once the
    // holder's own offset is added.
    const float lx = 240 - holder->x(), ly = 400 - holder->y();  // the stage's centre in the holder
    _installOffer = holder->addChild(
        std::make_unique<AdPlindoImage>(atlas.texture("xBtnA0000"), SoundMgr::C_POP_OPEN, SoundMgr::C_CLICK));
    _installOffer->setName("installOffer");
    _installOffer->setPosition(lx, ly);
    _runOffer = holder->addChild(
        std::make_unique<AdPlindoImage>(atlas.texture("xBtnA0000"), SoundMgr::C_POP_OPEN, SoundMgr::C_CLICK));
    _runOffer->setName("runOffer");
    _runOffer->setPosition(lx, ly);
    if (particlesAllowed()) {
        auto burst = std::make_unique<eng::ParticleSystem>(eng::ParticleConfig::fromAsset("AdfreeeConfig"),
                                                           atlas.texture("adfreeParticle0000"));
        burst->setName("adfreeBurst");
        burst->setTouchable(false);
        burst->setVisible(false);
        _burst = holder->addChild(std::move(burst));
    }
}

std::string AdMgr::text(const nlohmann::json& entry, const char* key) {
    // A missing key and a value of another type both read as empty text, so callers compare or
    // test for empty without handling errors.
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool AdMgr::countsForLang(const nlohmann::json& entry) const {
    // Korean players get every entry, others just those marked "Y" for English.
    return Main::LANG == "ko" || text(entry, "enActiveYN") == "Y";
}

std::string AdMgr::pictureOf(const nlohmann::json& entry, const char* key) const {
    // For "img_portrait" this looks up "img_portrait_en"; outside Korean that picture wins, and
    // the plain key serves when it is missing.
    const std::string en = text(entry, (std::string(key) + "_en").c_str());
    return Main::LANG != "ko" && !en.empty() ? en : text(entry, key);
}

// Claims the reward for an offer whose app is already on the device. Clearing _clickCounts makes
// this a one-time path, and activeAdPlindo, called directly, finds the pending flag and the index
// set here and grants the reward.
void AdMgr::chooseInstalled(int index) {
    _chosenType = 1;
    _chosenIndex = index;
    _clickCounts = false;
    _installPending = true;
    activeAdPlindo();
}

// Picks at most one offer and shows the button for it. Offers to install come first; offers to run
// an installed app are looked at when the first pass chose nothing. _chosenType ends as 1 for
// install, 2 for run or -1 for none.
void AdMgr::isLoadedVideo() {
    // The offers are ads too: a device without the ad SDK shows none.
    if (!sdk() || _adFree) return;
    _chosenType = -1;
    _chosenIndex = -1;
    ContactMgr* contact = ContactMgr::getInstance();
    const int n = static_cast<int>(_offers.size());
    for (int i = 0; i < n && _chosenType == -1; ++i) {
        const nlohmann::json& e = _offers[static_cast<size_t>(i)];
        if (!e.is_object() || text(e, "install_reward") != "Y" || !countsForLang(e)) continue;
        const std::string package = text(e, "package_name");
        if (!contact->isInstalledApp(package)) {
            _chosenType = 1;
            _chosenIndex = i;
            if (_installOffer) _installOffer->initData(pictureOf(e, "img_portrait"), package, 1);
        } else if (_clickCounts) {
            // The app is there already and a click counts as an install, so the reward is given at
            // once and no button is needed.
            chooseInstalled(i);
            return;
        }
    }
    for (int i = 0; i < n && _chosenType == -1; ++i) {
        const nlohmann::json& e = _offers[static_cast<size_t>(i)];
        if (!e.is_object() || text(e, "run_reward") != "Y" || !countsForLang(e)) continue;
        const std::string package = text(e, "package_name");
        // An app that is not installed cannot be run, so it is no candidate in this pass.
        if (!contact->isInstalledApp(package)) continue;
        if (_clickCounts) {
            chooseInstalled(i);
            return;
        }
        if (!contact->isRunningApp(package)) {
            _chosenType = 2;
            _chosenIndex = i;
            if (_runOffer) _runOffer->initData(pictureOf(e, "img_run_portrait"), package, 2);
        }
    }
    // An already visible button is left alone, so a repeated check neither restarts the sparkles
    // nor logs the button again.
    if ((_chosenType == 1 || _chosenType == 2) && _btn && !_btn->visible()) {
        _btn->setVisible(true);
        _btn->setTouchable(true);
        _btn->setHandler(eng::Event::TRIGGERED, [this](eng::Event&) { onAdfreeBtn(); });
        if (_sparkles) {
            _sparkles->setVisible(true);
            _sparkles->start();
            eng::Juggler::main().add(_sparkles);
        }
        GameLog::log("adfree_button", {{"shown", true}, {"type", _chosenType}});
        const eng::Point at = _btn->localToGlobal({_btn->pivotX(), _btn->pivotY()});
        GameLog::expectOnce("tap", {at}, "adfreeBtn");
    }
}

void AdMgr::onAdfreeBtn() {
    if (Main::PLATFORM != Main::ANDROID) return;
    // Removing the button leaves _chosenType as it is, so the lines below still know which offer
    // picture to open.
    removeAdFreeBtn();
    if (_chosenType == 1 && _installOffer) _installOffer->init();
    if (_chosenType == 2 && _runOffer) _runOffer->init();
}

void AdMgr::removeAdFreeBtn() {
    if (!_btn) return;
    // Read before hiding, so the log tells of a button that really went and stays silent when
    // there was none showing.
    const bool was = _btn->visible();
    _btn->setVisible(false);
    _btn->setTouchable(false);
    _btn->clearHandler(eng::Event::TRIGGERED);
    if (_sparkles) {
        _sparkles->stop();
        _sparkles->setVisible(false);
    }
    if (was) GameLog::log("adfree_button", {{"shown", false}});
}

void AdMgr::activeAdPlindo() {
    // Main calls this whenever the app returns to the foreground, when a player may be back from
    // installing. The index is checked because it is -1 without a choice and init may have
    // replaced the list with a shorter one.
    if (_installPending && _chosenIndex >= 0 && _chosenIndex < static_cast<int>(_offers.size())) {
        const std::string package = text(_offers[static_cast<size_t>(_chosenIndex)], "package_name");
        if (ContactMgr::getInstance()->isInstalledApp(package)) {
            // Cleared before the reward is reported, so the next return to the app does not claim
            // it again.
            _installPending = false;
            if (_installOffer) _installOffer->hide();
            ConnectMgr::getInstance().connAdPlindo("install_reward", package, 1, 1);
            remAdfreeBtn(true);
        }
    }
    if (_readyAdFree) {
        _readyAdFree = false;
        remAdfreeBtn(true);
    }
}

void AdMgr::remAdfreeBtn(bool earned, const eng::Point* point) {
    if (!earned) return;
    // From here on showFullBanner and isLoadedVideo return early, so interstitials and further
    // offers stop while the banner goes on.
    _adFree = true;
    removeAdFreeBtn();
    if (_burst) {
        // Without a point the burst starts from (0, 0), the holder's own origin, as the system is
        // a child of the holder.
        _burst->setEmitterPosition(point ? point->x : 0, point ? point->y : 0);
        _burst->setVisible(true);
        _burst->start(BURST_S);
        eng::Juggler::main().add(_burst);
        eng::ParticleSystem* burst = _burst;
        // An end still waiting from an earlier burst would cut this one short.
        timers().removeDelayedCalls(BURST_TAG);
        timers().delayedCall(
            BURST_END_S, [burst] { burst->stop(), burst->setVisible(false); }, BURST_TAG);
    }
    SoundMgr& sound = SoundMgr::getInstance();
    if (sound.volume() == 1) {
        sound.playSound(SoundMgr::SOUND_BUY0);
        sound.playSound(SoundMgr::SOUND_BUY1);
        sound.playSound(SoundMgr::SOUND_BUY2);
    }
    GameLog::log("reward", {{"granted", true}});
    ContactMgr::getInstance()->toastMsg(Main::LANG == "ko" ? "지금부터 중간 광고가 제거됩니다."
                                                           : "Interstitial ads will be removed from now on.");
}

void AdMgr::showExit() {
    PopExit::getInstance().init();
}

// The shared object outlives a single test, so its state is put back by hand; a field added to the
// class needs its line here too. The shares of 1 and 0 mean AdMob first and no TNK until init runs
// again.
void AdMgr::resetForTests() {
    _main = nullptr;
    _ads = nullptr;
    _preloadedForTests = false;
    _bannerVisible = _mediumVisible = _interstitialUp = false;
    _fullProb = 0.5;
    _bannerPos = BOTTOM;
    _exitIcons = nlohmann::json();
    _offers = nlohmann::json::array();
    _rewards = nlohmann::json();
    _clickCounts = _adFree = false;
    _admobShare = 1, _tnkShare = 0;
    _tnkSubscribed = false;
    _chosenType = 0, _chosenIndex = 0;
    _installPending = _readyAdFree = false;
    _played = false;
    _holder = nullptr, _btn = nullptr, _sparkles = nullptr, _burst = nullptr;
    _installOffer = nullptr, _runOffer = nullptr;
}
