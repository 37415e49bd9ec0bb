// House ads: the weighted draw, the banner with its cache and time-out, the alert and the clicks.
#include "game/manager/HouseAdMgr.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/Juggler.h"
#include "engine/app/Random.h"
#include "engine/display/Image.h"
#include "engine/input/Touch.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureSource.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/manager/AdMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/ParentalGate.h"
#include "game/util/AdPolicy.h"
#include "game/util/PictureLoader.h"
#include "game/util/PlindoUtil.h"
#include "platform/PlatformServices.h"

namespace {
// Draws one house ad from a weighted list and shows it as a banner for a limited time. init turns
// the server's records into entries and calls show, which draws one and asks for its picture;
// loaded puts the banner up and starts the countdown, and hide takes it down again. The position
// in _index ties these steps together: the picture, the log entry and a press on the banner all
// refer to the entry it points at.
const std::string TIMEOUT_TAG = "HouseAdMgr.timeout";

// A missing key or a value that is not a string gives an empty string, so an incomplete record
// does not throw.
std::string field(const nlohmann::json& r, const char* key) {
    auto it = r.find(key);
    return it != r.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

HouseAdMgr::HouseAdMgr() {
    setName("HouseAdMgr");
    setVisible(false);  // nothing to show before the version check gives a list
}

HouseAdMgr::~HouseAdMgr() {
    // The pending time-out holds a pointer to this object and would otherwise call hide on a
    // destroyed layer.
    eng::Juggler::main().removeDelayedCalls(TIMEOUT_TAG);
    removeChildren();
}

void HouseAdMgr::init(const nlohmann::json& list, const std::string& path, int seconds, double alertProb) {
    _inited = true;
    _list.clear();
    double sum = 0;
    if (list.is_array()) {
        for (const nlohmann::json& r : list) {
            if (!r.is_object() || field(r, "code") == Main::GAME_ID) continue;
            Entry e{field(r, "code"), field(r, "url"), field(r, "img"),
                    field(r, Main::LANG == "ko" ? "title" : "title_e"), 0};
            auto score = r.find("score");
            e.weight = score != r.end() && score->is_number() ? score->get<double>() : 0;
            sum += e.weight;
            _list.push_back(std::move(e));
        }
    }
    // Scores become shares of 1: scores of 3 and 1 give 0.75 and 0.25. A sum of zero gives 0
    // throughout instead of a division by zero.
    for (Entry& e : _list) e.weight = sum > 0 ? e.weight / sum : 0;
    _seconds = seconds;
    _path = path;
    _index = 0;
    PlindoUtil::shuffle(_list);
    PlindoUtil::shuffle(_list);
    show();
    if (_list.empty() || !AdMgr::getInstance().adsOn() || !(eng::Random::shared().next() < alertProb)) return;
    Main* main = Main::instance();
    if (!main || !main->services().alerts) return;
    const bool ko = Main::LANG == "ko";
    // The alert suggests the front of the shuffled list, which need not be the entry that show
    // drew for the banner.
    const Entry first = _list.front();
    // The buttons stand in opposite order in the two languages, so the agreeing one is 0 in Korean
    // and 1 otherwise.
    const int yes = ko ? 0 : 1;
    main->services().alerts->show(
        first.title, ko ? "새로운 무료게임을 설치해 볼까요?" : "New free game ready. try it now?",
        ko ? std::vector<std::string>{"네", "아니오"} : std::vector<std::string>{"NO", "YES"},
        [first, yes](int button) {
            if (button == yes) openEntry(first, "alert");
        });
}

void HouseAdMgr::show() {
    if (_list.empty() || !AdMgr::getInstance().adsOn()) return;
    const double r = eng::Random::shared().next();
    double running = 0;
    for (size_t i = 0; i < _list.size(); ++i) {
        running += _list[i].weight;
        // The running total climbs until it reaches the draw: with shares 0.75 and 0.25 and r =
        // 0.8, the first total (0.75) falls short and the second (1.0) is taken. If no total
        // reaches r, as can happen when the shares are all 0, _index keeps its earlier value,
        // which is 0 after init.
        if (running >= r) {
            _index = static_cast<int>(i);
            break;
        }
    }
    Main* main = Main::instance();
    if (!main) return;
    const Entry& e = _list[static_cast<size_t>(_index)];
    plat::PlatformServices& services = main->services();
    std::optional<std::filesystem::path> cache;
    if (Main::PLATFORM == Main::ANDROID && AdPolicy::isPlainFileName(e.img) && services.storage)
        cache = services.storage->mapPhonePath(std::string(CACHE_FOLDER) + e.img);
    setVisible(true);
    _loading = PictureLoader::load(services, _path + AdPolicy::urlEncode(e.img), cache,
                                   [this](std::optional<eng::Bitmap> bitmap) {
                                       if (bitmap) loaded(*bitmap, true);
                                   });
}

void HouseAdMgr::loaded(const eng::Bitmap& bitmap, bool /*fromNetwork*/) {
    if (_banner) removeChild(_banner);
    _source = eng::Graphics::createTexture(bitmap, false);
    _banner = addChild(std::make_unique<eng::Image>(_source->fullTexture()));
    _banner->setName("houseAdBanner");
    const float w = _banner->textureWidth(), h = _banner->textureHeight();
    // The band is 480 by 234. A 960 by 300 picture gets min(1, 0.5, 0.78) = 0.5 and is shown at
    // 480 by 150. The 1 keeps small pictures from growing, and the lower limit of 1 on w and h
    // prevents a division by zero.
    const float fit =
        std::min({1.f, BANNER_WIDTH / std::max(w, 1.f), (BANNER_BOTTOM - BANNER_TOP) / std::max(h, 1.f)});
    _banner->setScale(fit);
    _banner->setPosition(std::floor((BANNER_WIDTH - w * fit) * 0.5f), BANNER_TOP);
    _banner->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { onBannerTouch(e); });
    // The time counts from the picture's arrival, not from show; an older countdown is dropped so
    // that it cannot cut this banner short.
    eng::Juggler::main().removeDelayedCalls(TIMEOUT_TAG);
    eng::Juggler::main().delayedCall(
        _seconds, [this] { hide(); }, TIMEOUT_TAG);
    const Entry& entry = _list[static_cast<size_t>(_index)];
    GameLog::log("house_ad", {{"code", entry.code}, {"shown", true}});
    // One ad placement at a time in a children's app: the house ad replaces the smart banner meanwhile.
    if (Main::FAMILIES && AdMgr::getInstance().bannerVisible()) {
        AdMgr::getInstance().visibleAd(false);
        // Set just when this banner did the hiding, so hide does not bring up a smart banner that
        // was off before.
        _hidBanner = true;
    }
}

void HouseAdMgr::onBannerTouch(eng::Event& event) {
    auto* te = dynamic_cast<eng::TouchEvent*>(&event);
    if (!te || !_banner || !te->getTouch(_banner, eng::TouchPhase::Began)) return;
    openEntry(_list[static_cast<size_t>(_index)], "banner");
}

void HouseAdMgr::openEntry(const Entry& entry, const std::string& kind) {
    ParentalGate::guard("houseAd", [entry, kind] {
        ConnectMgr& connect = ConnectMgr::getInstance();
        // The alert's entry and addresses containing "market" are logged as clicks and opened
        // unchanged; other banner addresses get the language appended as a query.
        if (kind == "alert" || entry.url.find("market") != std::string::npos) {
            connect.houseClickLog(kind, entry.code);
            connect.openLink(entry.url);
        } else {
            connect.openLink(entry.url + "?LANG=" + AdPolicy::urlEncode(Main::LANG));
        }
    });
}

void HouseAdMgr::hide() {
    if (!_inited) return;
    setVisible(false);
    eng::Juggler::main().removeDelayedCalls(TIMEOUT_TAG);
    _loading.reset();  // a picture still on its way stays out
    if (_banner) {
        removeChild(_banner);
        _banner = nullptr;
        _source.reset();
        GameLog::log("house_ad", {{"shown", false}});
    }
    if (_hidBanner) {
        _hidBanner = false;
        AdMgr::getInstance().visibleAd(true);
    }
}
