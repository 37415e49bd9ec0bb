// What the ad tests share: a harness whose device has the simulated ad networks (instant loads, closable at
// once) and a web answering the pictures, the settings of the version check as the service sends them, and
// a tap on the close button of whatever interstitial is up.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Bitmap.h"
#include "game/app/Main.h"
#include "game/manager/AdMgr.h"
#include "game/native/ContactMgr.h"
#include "tests/harness/GameHarness.h"

namespace adtest {

inline GameHarness::Options options(const std::string& lang = "en",
                                    std::function<void(plat::FakeServices&)> more = nullptr) {
    GameHarness::Options o;
    o.lang = lang;
    o.prepare = [more](plat::FakeServices& f) {
        f.enableAds();
        f.enableHttp();
        for (plat::SimulatedAdSettings* s : {&f.ads.admob, &f.ads.tnk}) s->delay = 0, s->closeDelay = 0;
        auto& contact = f.nativeExtensions.context(ContactMgr::EXTENSION_ID);
        contact.answers["isInstalledApp"] = false;
        contact.answers["isRunningApp"] = false;
        if (more) more(f);
    };
    return o;
}

inline std::string png(int w = 120, int h = 90) {
    auto bytes = eng::Bitmap(w, h, 0x3B6FD8FF).encodePng();
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

inline nlohmann::json offer(const std::string& package, bool install, bool run, bool english,
                            const std::string& picture) {
    return {{"package_name", package},
            {"install_reward", install ? "Y" : "N"},
            {"run_reward", run ? "Y" : "N"},
            {"enActiveYN", english ? "Y" : "N"},
            {"img_portrait", picture + ".png"},
            {"img_portrait_en", english ? picture + "_en.png" : ""},
            {"img_run_portrait", picture + "_run.png"},
            {"img_run_portrait_en", ""}};
}

// Presses the close button of the interstitial on screen (it works at once in these tests); false when
// none is up.
inline bool closeInterstitial(GameHarness& h) {
    if (!h.findClassic("Main/AdLayer/adClose")) h.frames(1);
    if (!h.findClassic("Main/AdLayer/adClose")) return false;
    h.tapOn("Main/AdLayer/adClose");
    h.frames(3);
    return true;
}

// The text of the last toast the game asked the device-services extension for ("" none).
inline std::string lastToast(GameHarness& h) {
    auto calls = h.fakes().nativeExtensions.context(ContactMgr::EXTENSION_ID).callsOf("ToastMsg");
    if (calls.empty() || calls.back().args.empty()) return "";
    const auto* text = std::get_if<std::string>(&calls.back().args[0]);
    return text ? *text : "";
}

// To the kitchen, closing the interstitial of the run's start when one came.
inline void kitchen(GameHarness& h) {
    h.goToKitchen();
    h.frames(2);
    closeInterstitial(h);
}

inline int count(GameHarness& h, const std::string& ev, const std::string& field, const nlohmann::json& v,
                 double since = 0) {
    int n = 0;
    for (const auto& e : h.since(ev, since)) n += e.value(field, nlohmann::json()) == v;
    return n;
}

}  // namespace adtest
