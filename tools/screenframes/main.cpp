// screenframes: records which atlas frames every screen of the game shows, so artgen can put the frames
// of one screen on as few sheets as it can (a screen then needs fewer sheets in memory). The game plays
// itself headless (the autoplay, in both languages) from the title through the three recipes and their
// endings; after every frame the shown display objects of the three layers are walked and each picture they
// show is put down under the screen in view (Assets::currentView). Usage: screenframes [--out FILE] (default:
// standard output; the checked-in table is assets/art/ScreenFrames.txt)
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

    void walk(eng::DisplayObject& object, const std::string& view) {
        if (!object.visible() || object.alpha() <= 0) return;
        if (auto* clip = dynamic_cast<eng::MovieClip*>(&object)) {
            for (const eng::Texture* t : clip->frames()) note(t, view);
        } else if (auto* image = dynamic_cast<eng::Image*>(&object)) {
            note(image->texture(), view);
        }
        if (auto* container = dynamic_cast<eng::Container*>(&object))
            for (size_t i = 0; i < container->numChildren(); ++i)
                if (eng::DisplayObject* child = container->childAt(i)) walk(*child, view);
    }

    const std::map<Frame, std::set<std::string>>& shown() const { return _shown; }

private:
    void note(const eng::Texture* t, const std::string& view) {
        auto it = _names.find(t);
        if (it != _names.end()) _shown[it->second].insert(view);
    }
    std::map<const eng::Texture*, Frame> _names;
    std::map<Frame, std::set<std::string>> _shown;
};

// Plays from `scene` (none: the title) until the screen in view is one of `stop` or the game time runs
// out, walking the layers after every frame.
std::map<Frame, std::set<std::string>> play(const std::string& lang, std::optional<int> scene,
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
        r.walk(app.backdrop(), view);
        r.walk(app.stage(), view);
        r.walk(app.classicStage(), view);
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
        std::map<Frame, std::set<std::string>> shown;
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
                for (const auto& [frame, views] : play(lang, run.scene, run.stop, 1200))
                    shown[frame].insert(views.begin(), views.end());
        std::FILE* f = out.empty() ? stdout : std::fopen(out.c_str(), "w");
        if (!f) throw std::runtime_error("screenframes: cannot write " + out);
        std::fprintf(
            f,
            "# The screens that show each atlas frame, recorded by screenframes (the autoplay through "
            "the title,\n# the three recipes and their endings). artgen packs the sheets drawn at "
            "twice the resolution by\n# them. A line: atlas picture, frame, the screens separated by "
            "';'. Frames not listed go last.\n");
        for (const auto& [frame, views] : shown) {
            std::string list;
            for (const std::string& v : views) list += (list.empty() ? "" : ";") + v;
            std::fprintf(f, "%s %s %s\n", frame.atlas.c_str(), frame.name.c_str(), list.c_str());
        }
        if (f != stdout && std::fclose(f) != 0) throw std::runtime_error("screenframes: cannot write " + out);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
