// Command-line parsing; every error names the option and what was wrong with it.
#include "game/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/input/TouchScript.h"

namespace {

// Succeeds only if the whole text is one finite number of zero or more. stod stops at the first
// character it can't use, so the count it returns is compared with the length: "10s" uses 2 of 3
// characters and fails. It also reads "inf" and "nan", which isfinite turns away. Empty text and
// numbers too large for a double make it throw, and the catch turns that into false. After a
// false, out may already have been overwritten.
bool parseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out) && out >= 0;
    } catch (...) {
        return false;
    }
}

// Splits at the first x or X and needs a whole number from 1 to 8192 on both sides. "480x800"
// splits at index 3 into 480 and 800. "480x" fails because from_chars finds no digits in the empty
// half, and "480x800x2" fails because it stops before the end of "800x2". w may already be set
// when h turns out wrong.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto num = [](std::string_view s, int& v) {
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        return res.ec == std::errc() && res.ptr == s.data() + s.size() && v > 0 && v <= 8192;
    };
    std::string_view sv(text);
    return num(sv.substr(0, x), w) && num(sv.substr(x + 1), h);
}

// The value as an error quotes it: short, escaped.
std::string shown(const std::string& text) {
    return eng::TouchScript::excerpt(text, 60);
}

// The same file named twice (one would overwrite the other before it is read).
bool sameFile(const std::string& a, const std::string& b) {
    // An empty path is an option that was not given, and "-" is standard input, so neither can
    // clash with a file.
    if (a.empty() || b.empty() || a == "-" || b == "-") return false;
    std::error_code ec;
    // equivalent recognises one existing file under two names, such as a link, but an output file
    // may not exist yet. For those the normalised paths are compared instead, so "/tmp/./a.log"
    // matches "/tmp/a.log"; if normalising fails too, the plain text decides.
    if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
    auto ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) return a == b;
    auto cb = std::filesystem::weakly_canonical(b, ec);
    return ec ? a == b : ca == cb;
}

}  // namespace

// The ranges, choices and defaults here are plain text: a change to what parse accepts, such as
// the scene limit, has to be repeated by hand.
std::string CommandLine::help() {
    return "Usage: crumbelo [options]\n"
           "  --headless           no window on screen, no audio device, simulated clock\n"
           "  --seconds S          run S seconds of game time, then exit\n"
           "  --screenshot FILE    write the last frame (both layers) as PNG\n"
           "  --touches FILE|-     play a script of timed input (see README); - reads it from standard "
           "input\n"
           "  --events FILE        write the event log, one JSON object per line\n"
           "  --lang ko|en         force the language\n"
           "  --size WxH           window size in device pixels (default: the largest of the stage's\n"
           "                       shape that fits the screen; 480x800 headless)\n"
           "  --aspect keep|stretch  keep the stage's shape in a window of another (letterbox, the\n"
           "                       default) or stretch it over the whole window as the phone does\n"
           "  --art-scale auto|1|2 the pictures' resolution: twice the stage's where a stage unit covers\n"
           "                       1.5 device pixels or more (auto, the default), or forced\n"
           "  --storage DIR        private storage folder\n"
           "  --service embedded|URL  the maker's web service (default: embedded on loopback)\n"
           "  --seed N             seed of the game's random source (default: a fresh one each run)\n"
           "  --scene N            start the kitchen at once at scene N (0-29), skipping the title\n"
           "  --photo FILE         the picture the photo library offers (headless runs have no other)\n"
           "  --autoplay           the game plays itself, following what each station waits for\n"
           "  --help               this list\n";
}

// Reads the arguments from left to right and stops at the first error, so the caller must look at
// error before using the options, which then hold only part of the command line. An option given
// twice keeps its last value. --help does not end the loop, so a mistake after it is still
// reported.
CommandLineResult CommandLine::parse(const std::vector<std::string>& args) {
    CommandLineResult r;
    GameOptions& o = r.options;
    bool sizeGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value, whatever it looks like, and moves i past it so
        // that the loop does not read it as an option. "--seconds --headless" therefore fails as a
        // bad number, not as a missing value. On false the error is already set and the caller's
        // break leaves the loop.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            r.showHelp = true;
        } else if (a == "--headless") {
            o.app.headless = true;
        } else if (a == "--seconds") {
            if (!value(v)) break;
            if (!parseDouble(v, o.app.seconds))
                r.error = "--seconds needs a number of seconds, not " + shown(v);
        } else if (a == "--screenshot") {
            if (!value(o.app.screenshotPath)) break;
        } else if (a == "--touches") {
            if (!value(o.app.touchScriptPath)) break;
        } else if (a == "--events") {
            if (!value(o.eventsPath)) break;
        } else if (a == "--lang") {
            if (!value(v)) break;
            if (v != "ko" && v != "en") r.error = "--lang is ko or en, not " + shown(v);
            o.lang = v;
        } else if (a == "--size") {
            if (!value(v)) break;
            if (!parseSize(v, o.app.width, o.app.height))
                r.error = "--size is WxH in pixels, not " + shown(v);
            sizeGiven = true;
        } else if (a == "--aspect") {
            if (!value(v)) break;
            if (v != "keep" && v != "stretch") r.error = "--aspect is keep or stretch, not " + shown(v);
            o.app.keepAspect = v == "keep";
        } else if (a == "--art-scale") {
            if (!value(v)) break;
            if (v != "auto" && v != "1" && v != "2") r.error = "--art-scale is auto, 1 or 2, not " + shown(v);
            // 0 stands for auto: the scale is then worked out from how the stage fits the window.
            o.app.contentScale = v == "1" ? 1 : v == "2" ? 2 : 0;
        } else if (a == "--storage") {
            if (!value(v)) break;
            if (v.empty())
                r.error = "--storage needs a folder, not an empty name";
            else
                o.storage = v;
        } else if (a == "--photo") {
            if (!value(v)) break;
            o.photo = v;
        } else if (a == "--service") {
            if (!value(v)) break;
            if (v != "embedded" && v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                r.error = "--service is embedded or an http:// or https:// address, not " + shown(v);
            else
                o.service = v;
        } else if (a == "--seed") {
            if (!value(v)) break;
            std::uint64_t seed = 0;
            // Reading into an unsigned type refuses a minus sign, and a number beyond 64 bits
            // comes back as an error. The seed goes through a local so that the option stays unset
            // on failure; 0 is a valid seed, different from none given.
            auto res = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (res.ec != std::errc() || res.ptr != v.data() + v.size())
                r.error = "--seed needs a whole number";
            else
                o.seed = seed;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--scene") {
            if (!value(v)) break;
            int scene = -1;
            auto res = std::from_chars(v.data(), v.data() + v.size(), scene);
            // The pointer test refuses trailing characters such as "5a", which from_chars alone
            // would read as 5.
            if (res.ec != std::errc() || res.ptr != v.data() + v.size() || scene < 0 || scene > 29)
                r.error = "--scene needs a scene number from 0 to 29, not " + shown(v);
            else
                o.scene = scene;
        } else {
            r.error = "unknown option " + shown(a);
        }
        // The branches above only record a bad value; this is where the loop ends for them, so the
        // first error is the one shown.
        if (!r.error.empty()) break;
    }
    // A window without --size opens as large as the screen allows; headless runs keep 480 x 800.
    o.app.fitScreen = !sizeGiven && !o.app.headless;
    // Done after the loop because the options can come in any order. The three paths make three
    // pairs, and both loop conditions stop at the first clash so that its message is kept.
    if (r.error.empty()) {
        const std::pair<const char*, const std::string*> files[] = {{"--touches", &o.app.touchScriptPath},
                                                                    {"--events", &o.eventsPath},
                                                                    {"--screenshot", &o.app.screenshotPath}};
        for (size_t i = 0; i < std::size(files) && r.error.empty(); ++i)
            for (size_t j = i + 1; j < std::size(files) && r.error.empty(); ++j)
                if (sameFile(*files[i].second, *files[j].second))
                    r.error = std::string(files[i].first) + " and " + files[j].first +
                              " name the same file " + shown(*files[i].second);
    }
    return r;
}
