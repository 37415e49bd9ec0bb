// screenframes: records which atlas frames every screen of the game shows, and where in its drawing order,
// so artgen can put the frames of one screen on its own sheets (a screen then needs few sheets in memory
// and draws each atlas from one, or from two in turn). The game plays itself headless (the autoplay, in
// both languages) from the title through the three recipes and their endings; after every frame the
// display objects of the three layers are walked in the order they are drawn and each picture the shown
// ones show is put down under the screen in view (Assets::currentView), with its place in that order.
// Usage: screenframes [--out FILE] (default: standard output; the checked-in table is
// assets/art/ScreenFrames.txt)
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameApp.h"
#include "service/ServiceServer.h"

namespace {

// The game's web service, embedded as the program starts it: without one the game meets a phone without
// a network and, after its message, ends.
std::unique_ptr<svc::ServiceServer> startService(const std::filesystem::path& dir) {
    std::string error;
    auto server = svc::ServiceServer::startEmbedded(dir, &error);
    if (!server) throw std::runtime_error("screenframes: the web service did not start: " + error);
    return server;
}

struct Frame {
    std::string atlas, name;
    bool operator<(const Frame& o) const { return atlas != o.atlas ? atlas < o.atlas : name < o.name; }
};

class Recorder {
public:
    Recorder() {
        // Every frame of every atlas by its texture, to name what the walk finds.
        const std::pair<const char*, eng::TextureAtlas& (*)()> atlases[] = {
            {"AtlasTextureCommons", &Assets::getCommons},
            {"AtlasTextureGame1", &Assets::getAtlas},
            {"AtlasTextureGame2", &Assets::getAtlas2},
            {"AtlasTextureGame3", &Assets::getAtlas3},
            {"AtlasTextureGameIcon", &Assets::getAtlasIcon},
            {"AtlasTextureGameDeco", &Assets::getAtlasDeco},
            {"AtlasTextureBg", &Assets::getBg},
            {"AdfreeTexture", &Assets::getAdfree}};
        for (const auto& [picture, get] : atlases) {
            eng::TextureAtlas& atlas = get();
            for (const std::string& name : atlas.names()) _names[atlas.texture(name)] = Frame{picture, name};
        }
    }

    // Walks the layers in the order they are drawn. Every object counts, shown or not, so an object's
    // place in the drawing order is the same in every frame whatever else is shown.
    void walkFrame(std::initializer_list<eng::DisplayObject*> layers, const std::string& view) {
        _place = 0;
        for (eng::DisplayObject* layer : layers) walk(*layer, view, true);
    }

    // The screens that showed a frame, each with the earliest and the latest place in the drawing order
    // it was drawn at there (several objects may show one frame).
    // `still`: only ever seen as a frame of a stopped clip there, so one frame of its sequence at a time
    // (a dish the child picked), not an animation that goes through them all.
    struct Places {
        long first = 0, last = 0;
        bool still = true;
        void add(const Places& p) {
            first = std::min(first, p.first);
            last = std::max(last, p.last);
            still = still && p.still;
        }
    };
    struct Seen {
        std::map<std::string, Places> views;
    };
    const std::map<Frame, Seen>& shown() const { return _shown; }

private:
    void walk(eng::DisplayObject& object, const std::string& view, bool shown) {
        shown = shown && object.visible() && object.alpha() > 0;
        const long place = _place++;
        if (shown) {
            if (auto* clip = dynamic_cast<eng::MovieClip*>(&object)) {
                for (const eng::Texture* t : clip->frames())
                    note(t, view, Places{place, place, !clip->isPlaying()});
            } else if (auto* image = dynamic_cast<eng::Image*>(&object)) {
                note(image->texture(), view, Places{place, place, false});
            }
        }
        if (auto* container = dynamic_cast<eng::Container*>(&object))
            for (size_t i = 0; i < container->numChildren(); ++i)
                if (eng::DisplayObject* child = container->childAt(i)) walk(*child, view, shown);
    }
    void note(const eng::Texture* t, const std::string& view, const Places& place) {
        auto it = _names.find(t);
        if (it == _names.end()) return;
        auto [at, first] = _shown[it->second].views.try_emplace(view, place);
        if (!first) at->second.add(place);
    }
    std::map<const eng::Texture*, Frame> _names;
    std::map<Frame, Seen> _shown;
    long _place = 0;
};

// Plays from `scene` (none: the title) until the screen in view is one of `stop` or the game time runs
// out, walking the layers after every frame.
std::map<Frame, Recorder::Seen> play(const std::string& lang, std::optional<int> scene,
                                     const std::set<std::string>& stop, double seconds) {
    GameApp::resetSingletons();
    GameOptions o;
    o.app.headless = true;
    o.app.contentScale = 1;
    o.storage = "/tmp/crumbelo-screenframes";
    o.seed = 1;
    const auto service = startService("/tmp/crumbelo-screenframes/service");
    o.service = service->baseUrl();
    o.scene = scene;
    o.lang = lang;
    o.autoplay = true;
    GameApp game(o);
    eng::Application& app = game.app();
    // The atlases are the registry's: the table of textures is made once the game has built them.
    Recorder r;
    std::set<std::string> seen;
    while (app.time() < seconds && !app.quitRequested()) {
        app.step();
        const std::string& view = Assets::currentView();
        if (view.empty()) continue;
        if (stop.count(view) && seen.size() > 1) break;
        seen.insert(view);
        r.walkFrame({&app.backdrop(), &app.stage(), &app.classicStage()}, view);
    }
    std::fprintf(stderr, "screenframes: %s, from %s: %zu screens, %.0f s of play\n", lang.c_str(),
                 scene ? ("scene " + std::to_string(*scene)).c_str() : "the title", seen.size(), app.time());
    return r.shown();
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
    try {
        std::map<Frame, Recorder::Seen> shown;
        struct Run {
            std::optional<int> scene;
            std::set<std::string> stop;
        };
        // The title, the choice and the first recipe; then the other two from their first scene, each
        // until the kitchen leaves it (its ending's replay goes back to the choice).
        const Run runs[] = {{std::nullopt, {"scene 12", "scene 21"}},
                            {12, {"scene 0", "scene 1", "scene 21"}},
                            {21, {"scene 0", "scene 1", "scene 12"}}};
        // Both languages: their text pictures are frames of their own.
        for (const char* lang : {"ko", "en"})
            for (const Run& run : runs)
                for (const auto& [frame, seen] : play(lang, run.scene, run.stop, 1200))
                    for (const auto& [view, places] : seen.views) {
                        auto [at, first] = shown[frame].views.try_emplace(view, places);
                        if (!first) at->second.add(places);
                    }
        std::FILE* f = out.empty() ? stdout : std::fopen(out.c_str(), "w");
        if (!f) throw std::runtime_error("screenframes: cannot write " + out);
        std::fprintf(
            f,
            "# The screens that show each atlas frame, recorded by screenframes (the autoplay through "
            "the title,\n# the three recipes and their endings). artgen packs the sheets drawn at "
            "twice the resolution by\n# them. A line: atlas picture, frame, the screens separated by "
            "';', each with the frame's\n# places in its drawing order after '@' (the display objects "
            "walked as they are drawn: the\n# earliest and the latest place it was drawn at, one where "
            "they are the same; '*' after them: only\n# ever a frame of a stopped clip there, one of its "
            "sequence shown at a time). Frames not listed go\n# last.\n");
        for (const auto& [frame, seen] : shown) {
            std::string list;
            for (const auto& [view, p] : seen.views)
                list += (list.empty() ? "" : ";") + view + "@" + std::to_string(p.first) +
                        (p.last != p.first ? "-" + std::to_string(p.last) : "") + (p.still ? "*" : "");
            std::fprintf(f, "%s %s %s\n", frame.atlas.c_str(), frame.name.c_str(), list.c_str());
        }
        if (f != stdout && std::fclose(f) != 0) throw std::runtime_error("screenframes: cannot write " + out);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
