/*
 * Builds the answer to a version check in two layers. defaultSettings makes a complete answer from
 * a small table of advertised games, then loadSettings replaces fields one at a time with those of
 * the settings file that pass the check for their kind. A bad field or file costs a warning and
 * leaves the default in place, so callers get an answer with its full set of fields. The picture
 * names come from the same helpers in the answer and in defaultPictureNames, which keeps the two
 * in step.
 */
#include "service/Settings.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Version.h"

namespace svc {

using nlohmann::json;

namespace {

// The made-up games the defaults advertise.
struct MadeUpGame {
    const char* code;
    const char* slug;
    const char* package;
    const char* title;
    const char* titleEn;
};
// Order matters: the first kOfferGames rows also become reward offers. A new row adds a house ad
// and an exit icon to the defaults and two names to defaultPictureNames, so its pictures have to
// be drawn too.
const MadeUpGame kGames[] = {
    {"M0101", "dumpling", "air.com.plindo.DumplingKitchen", "만두 주방", "Dumpling Kitchen"},
    {"M0102", "pancake", "air.com.plindo.PancakeParty", "팬케이크 파티", "Pancake Party"},
    {"M0103", "fruit", "air.com.plindo.FruitMarket", "과일 가게", "Fruit Market"},
    {"M0104", "noodle", "air.com.plindo.NoodleHouse", "국수 가게", "Noodle House"},
};
// The first two also have reward offers.
constexpr int kOfferGames = 2;

// Changes ASCII letters alone and does not depend on the locale: "M0101" becomes "m0101".
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// For code "M0101" this gives "housead_m0101.png", a bare name that the answer's housead_path
// completes.
std::string houseAdPicture(const MadeUpGame& g) {
    return "housead_" + lower(g.code) + ".png";
}
std::string iconPicture(const MadeUpGame& g) {
    return "icon_" + lower(g.code) + ".png";
}
// Uses the slug as it stands, so slugs must be lower case already: "dumpling", "install" and "ko"
// give "offer_dumpling_install_ko.png".
std::string offerPicture(const MadeUpGame& g, const char* kind, const char* lang) {
    return std::string("offer_") + g.slug + "_" + kind + "_" + lang + ".png";
}

// Accepts a JSON number or a text that is a number from its first to its last character, since
// settings may write 0.3 or "0.3". The number goes to `out` for range checks; use it only after a
// true result.
bool numericText(const json& v, double* out) {
    if (v.is_number()) {
        *out = v.get<double>();
        return std::isfinite(*out);
    }
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    // strtod turns an empty text into 0 with nothing read, which the end check below would let
    // through, so it is refused here.
    if (s.empty() || s.size() > 32) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // The parse must end exactly at the end of the text: "12abc" stops after two characters and is
    // refused. "nan" and "1e999" parse fully but are not finite.
    if (end != s.c_str() + s.size() || !std::isfinite(d)) return false;
    *out = d;
    return true;
}

// The contains test has to come first, because operator[] on a const json must not be given a
// missing key. Contents are not looked at, so an empty text passes.
bool textFields(const json& record, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (!record.contains(k) || !record[k].is_string()) return false;
    return true;
}

// Unlike the top-level number fields, score must be a real JSON number: 1 passes, "1" does not.
// Zero is allowed, a negative score is not.
bool houseAdRecord(const json& r) {
    return r.is_object() && textFields(r, {"code", "url", "img", "title", "title_e"}) &&
           r.contains("score") && r["score"].is_number() && std::isfinite(r["score"].get<double>()) &&
           r["score"].get<double>() >= 0;
}
bool exitIconRecord(const json& r) {
    return r.is_object() && textFields(r, {"thumbnail", "code", "url"});
}
// The yes/no fields are checked for being texts, not for holding "Y" or another particular letter.
bool offerRecord(const json& r) {
    return r.is_object() &&
           textFields(r, {"package_name", "install_reward", "run_reward", "enActiveYN", "img_portrait",
                          "img_portrait_en", "img_run_portrait", "img_run_portrait_en"});
}

// Selects the check that acceptable applies to a field. A new kind needs a case in its switch.
enum class Kind { Number, Probability, Seconds, Text, HouseAds, ExitIcons, Offers, List };

struct Field {
    const char* key;
    Kind kind;
};
// The keys a settings file can change. loadSettings walks this table, so a key in the file that
// has no row here is ignored without a warning. Each key also has a default in defaultSettings.
const Field kFields[] = {
    {"version", Kind::Number},
    {"ios_url", Kind::Text},
    {"more_url", Kind::Text},
    {"housead_list", Kind::HouseAds},
    {"housead_path", Kind::Text},
    {"housead_time", Kind::Seconds},
    {"housealert_prob", Kind::Probability},
    {"full_banner_prob", Kind::Probability},
    {"admob_exit_house", Kind::ExitIcons},
    {"banner_pos", Kind::Text},
    {"install_applist", Kind::Offers},
    {"install_rewardlist", Kind::List},
    {"install_click", Kind::Text},
    {"normal_adfree", Kind::Text},
    {"admob_full_score", Kind::Number},
    {"tnk_full_score", Kind::Number},
};

// Whether a value from the file may stand in the answer; a list keeps its good records only.
bool acceptable(Kind kind, const json& v, json* out, std::string* why) {
    double d = 0;
    // Copies the records that pass `good` into a new list. It succeeds even when some are dropped,
    // and a filled `why` then tells loadSettings to warn although the field is used. A list whose
    // records all fail becomes an empty list, not the default one.
    auto records = [&](bool (*good)(const json&)) {
        if (!v.is_array()) {
            *why = "not a list";
            return false;
        }
        *out = json::array();
        for (const json& r : v) {
            if (good(r))
                out->push_back(r);
            else
                *why = "a record with missing or wrong fields was left out";
        }
        return true;
    };
    switch (kind) {
        case Kind::Number:
            // The comma expression stores the reason and then returns false.
            if (!numericText(v, &d)) return *why = "not a number", false;
            break;
        case Kind::Probability:
            if (!numericText(v, &d) || d < 0 || d > 1) return *why = "not a number from 0 to 1", false;
            break;
        case Kind::Seconds:
            // Whole seconds from 0 to 86400, one day: 10 and "10" pass, 10.5 and 90000 do not.
            if (!numericText(v, &d) || d < 0 || d != std::floor(d) || d > 86400)
                return *why = "not a whole number of seconds", false;
            break;
        case Kind::Text:
            if (!v.is_string()) return *why = "not a text", false;
            break;
        case Kind::HouseAds:
            return records(houseAdRecord);
        case Kind::ExitIcons:
            return records(exitIconRecord);
        case Kind::Offers:
            return records(offerRecord);
        // Checks only that it is a list; its elements pass through as they are.
        case Kind::List:
            if (!v.is_array()) return *why = "not a list", false;
            break;
    }
    *out = v;
    return true;
}

}  // namespace

json defaultSettings(const std::string& baseUrl) {
    json houseAds = json::array(), icons = json::array(), offers = json::array();
    for (const MadeUpGame& g : kGames) {
        std::string market = std::string("market://details?id=") + g.package;
        // A braced list of pairs that each start with a text becomes a JSON object, so these
        // braces add one record to the array.
        houseAds.push_back({{"code", g.code},
                            {"url", market},
                            {"img", houseAdPicture(g)},
                            {"title", g.title},
                            {"title_e", g.titleEn},
                            {"score", 1}});
        // The thumbnail carries its path from the web root, while a house ad's img is a bare file
        // name.
        icons.push_back({{"thumbnail", "/upload/icon/" + iconPicture(g)}, {"code", g.code}, {"url", market}});
    }
    for (int i = 0; i < kOfferGames; ++i) {
        const MadeUpGame& g = kGames[i];
        offers.push_back({{"package_name", g.package},
                          {"install_reward", "Y"},
                          {"run_reward", "Y"},
                          {"enActiveYN", "Y"},
                          {"img_portrait", offerPicture(g, "install", "ko")},
                          {"img_portrait_en", offerPicture(g, "install", "en")},
                          {"img_run_portrait", offerPicture(g, "run", "ko")},
                          {"img_run_portrait_en", offerPicture(g, "run", "en")}});
    }
    // The version goes out as a JSON number, read by strtod from the start of the version text.
    return json{
        {"version", std::strtod(CRUMBELO_GAME_VERSION_TEXT, nullptr)},
        {"ios_url", baseUrl + "/store/M0099"},
        {"more_url", baseUrl + "/"},
        {"housead_list", houseAds},
        {"housead_path", baseUrl + "/upload/housead/"},
        {"housead_time", 10},
        {"housealert_prob", 0.3},
        {"full_banner_prob", 0.5},
        {"admob_exit_house", icons},
        {"banner_pos", "B"},
        {"install_applist", offers},
        {"install_rewardlist", json::array()},
        {"install_click", "FALSE"},
        {"normal_adfree", "false"},
        {"admob_full_score", 3},
        {"tnk_full_score", 1},
    };
}

// `warnings` may be null, in which case the messages are dropped.
json loadSettings(const std::filesystem::path& file, const std::string& baseUrl,
                  std::vector<std::string>* warnings) {
    json answer = defaultSettings(baseUrl);
    auto warn = [&](const std::string& w) {
        if (warnings) warnings->push_back(w);
    };
    std::error_code ec;
    // The error_code form reports trouble by returning false instead of throwing. A missing file
    // is no mistake, so it gives the defaults without a warning.
    if (!std::filesystem::exists(file, ec)) return answer;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // True when the file could not be opened. An empty file gets past this and is refused below,
    // since an empty text is not JSON.
    if (!in) {
        warn("cannot read " + file.string() + "; using the defaults");
        return answer;
    }
    // The last argument turns exceptions off: broken JSON yields a discarded value, which is not
    // an object and so falls into the next branch.
    json given = json::parse(text.str(), nullptr, false);
    if (!given.is_object()) {
        warn(file.string() + " is not a JSON object; using the defaults");
        return answer;
    }
    // Settings files may hold the answer itself or wrap it in "result" as the wire does.
    if (given.contains("result") && given["result"].is_object()) given = given["result"];
    for (const Field& f : kFields) {
        if (!given.contains(f.key)) continue;
        json value;
        std::string why;
        // A true result can still carry a reason, when records were left out of a list. The
        // shortened list is then used and the reason reported.
        if (acceptable(f.kind, given[f.key], &value, &why)) {
            answer[f.key] = value;
            if (!why.empty()) warn(std::string("settings: \"") + f.key + "\": " + why);
        } else {
            warn(std::string("settings: \"") + f.key + "\" " + why + "; using the default");
        }
    }
    return answer;
}

// With four games and two of them with offers this gives 4 x 2 + 2 x 4 = 16 names.
std::vector<std::string> defaultPictureNames() {
    std::vector<std::string> names;
    for (const MadeUpGame& g : kGames) {
        names.push_back(houseAdPicture(g));
        names.push_back(iconPicture(g));
    }
    for (int i = 0; i < kOfferGames; ++i)
        for (const char* kind : {"install", "run"})
            for (const char* lang : {"ko", "en"}) names.push_back(offerPicture(kGames[i], kind, lang));
    return names;
}

}  // namespace svc
