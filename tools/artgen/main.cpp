// artgen: draws every picture of the game from code, packs the atlases and writes the asset folder.
// Usage: artgen --out <asset dir> [--src <assets/art dir>] [--scale 1|2] [--part I/N] [--list] [--preview
// <dir>]
// --scale 2 writes the set drawn at twice the stage's resolution beside the first ("<name>@2x.png", further
// sheets "<name>@2x_1.png", ...: packed by the screens that show their frames, each sheet naming its
// screens, a frame several of them show copied onto each); --part I/N writes only every N-th atlas and
// bitmap starting at the I-th, so several processes can share the drawing.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/artgen/Art.h"
#include "tools/artgen/Packer.h"
#include "tools/artgen/Preview.h"
#include "tools/artgen/Svg.h"

namespace {

void writeText(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out) throw std::runtime_error("artgen: cannot write " + path);
}

void writePng(cairo_surface_t* s, const std::string& path) {
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("artgen: cannot write " + path + ": " + cairo_status_to_string(st));
}

// The play-order rank of a screen: the title, then the kitchen's scenes by number, then the rest.
int screenRank(const std::string& screen) {
    if (screen == "title") return 0;
    int n = 0;
    char tail = 0;
    if (std::sscanf(screen.c_str(), "scene %d%c", &n, &tail) == 1 && n >= 0 && n < 1000) return 1 + n;
    return 1001;
}

// The screens that show each frame, in play order, each with the frame's earliest and latest place in its
// drawing order, by atlas picture and frame name, from ScreenFrames.txt in the source folder (written by
// screenframes: "scene 9@311-340", "title@5", "scene 11@73*" for a frame of a stopped clip; a screen
// without places gives 0); empty when there is none.
using Shown = std::vector<art::ShownOn>;
std::map<std::pair<std::string, std::string>, Shown> readScreens() {
    std::map<std::pair<std::string, std::string>, Shown> shown;
    if (art::sourceDir().empty()) return shown;
    std::ifstream in(art::sourceDir() + "/ScreenFrames.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string atlas, frame, screens;
        if (!(words >> atlas >> frame) || !std::getline(words >> std::ws, screens)) continue;
        Shown s;
        std::istringstream list(screens);
        for (std::string screen; std::getline(list, screen, ';');) {
            long first = 0, last = 0;
            bool still = false;
            const size_t at = screen.rfind('@');
            if (at != std::string::npos) {
                char* end = nullptr;
                first = last = std::strtol(screen.c_str() + at + 1, &end, 10);
                if (end && *end == '-') last = std::max(first, std::strtol(end + 1, &end, 10));
                still = end && *end == '*';
                screen.erase(at);
            }
            if (!screen.empty()) s.push_back(art::ShownOn{screen, first, last, still});
        }
        std::stable_sort(s.begin(), s.end(), [](const auto& a, const auto& b) {
            return screenRank(a.view) < screenRank(b.view);
        });
        shown[{atlas, frame}] = std::move(s);
    }
    return shown;
}

int run(int argc, char** argv) {
    std::string out, src, preview;
    bool list = false;
    int scale = 1, part = 1, parts = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--src" && i + 1 < argc)
            src = argv[++i];
        else if (a == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else if (a == "--list")
            list = true;
        else if (a == "--scale" && i + 1 < argc &&
                 (std::strcmp(argv[i + 1], "1") == 0 || std::strcmp(argv[i + 1], "2") == 0))
            scale = std::atoi(argv[++i]);
        else if (a == "--part" && i + 1 < argc && std::sscanf(argv[i + 1], "%d/%d", &part, &parts) == 2 &&
                 parts >= 1 && part >= 1 && part <= parts)
            ++i;
        else
            throw std::runtime_error(
                "artgen: unknown argument " + a +
                " (usage: artgen --out DIR [--src DIR] [--scale 1|2] [--part I/N] [--list]"
                " [--preview DIR])");
    }
    if (!src.empty()) art::setSourceDir(src);
    const art::Registry& reg = art::registry();

    if (list) {
        for (const auto& [atlas, frames] : reg.atlases)
            for (const art::Picture& p : frames)
                std::printf("%s %s %dx%d\n", atlas.c_str(), p.name.c_str(), p.w, p.h);
        for (const art::Picture& p : reg.bitmaps) std::printf("bitmap %s %dx%d\n", p.name.c_str(), p.w, p.h);
        for (const art::GeneratedFile& f : reg.files)
            std::printf("file %s.%s\n", f.name.c_str(), f.ext.c_str());
        return 0;
    }
    if (!preview.empty()) {
        ::mkdir(preview.c_str(), 0755);
        art::writePreviews(reg, preview);
        return 0;
    }
    if (out.empty()) throw std::runtime_error("artgen: --out <asset dir> is required");
    ::mkdir(out.c_str(), 0755);

    const std::string suffix = scale == 2 ? "@2x" : "";
    const auto frameScreens = scale == 2 ? readScreens() : decltype(readScreens()){};
    size_t item = 0;
    auto mine = [&] { return int(item++ % size_t(parts)) == part - 1; };
    size_t atlases = 0, bitmaps = 0;
    for (const auto& [picture, frames] : reg.atlases) {
        if (!mine()) continue;
        const art::AtlasInfo& info = art::findAtlas(picture);
        // Scale 1 keeps its one sheet per atlas; scale 2 splits where one sheet would pass 2048².
        std::vector<art::PackedPage> pages;
        if (scale == 1) {
            art::PackedPage one{art::packFrames(info.key, frames), {}};
            for (size_t i = 0; i < frames.size(); ++i) one.frames.push_back(i);
            pages.push_back(std::move(one));
        } else if (frameScreens.empty()) {
            pages = art::packPages(info.key, frames, scale);
        } else {
            // The sheets drawn at twice the resolution are many: packed by the screens that show their
            // frames, a screen in view needs few of them, each holding little it does not show. A frame
            // no screen was seen to show (a branch the recording did not take) goes with the frames of
            // its sequence (its name without the four digits) that were seen.
            auto prefix = [](const std::string& name) {
                return name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
            };
            std::map<std::string, Shown> bySequence;
            for (const art::Picture& p : frames) {
                auto it = frameScreens.find({info.picture, p.name});
                if (it == frameScreens.end()) continue;
                Shown& seq = bySequence[prefix(p.name)];
                for (const art::ShownOn& on : it->second) {
                    auto same = std::find_if(seq.begin(), seq.end(),
                                             [&](const auto& e) { return e.view == on.view; });
                    if (same == seq.end()) {
                        seq.push_back(on);
                    } else {
                        same->first = std::min(same->first, on.first);
                        same->last = std::max(same->last, on.last);
                        same->still = same->still && on.still;
                    }
                }
            }
            std::vector<Shown> shownBy;
            std::vector<std::string> order;
            for (const art::Picture& p : frames) {
                auto it = frameScreens.find({info.picture, p.name});
                auto seq = bySequence.find(prefix(p.name));
                shownBy.push_back(it != frameScreens.end()  ? it->second
                                  : seq != bySequence.end() ? seq->second
                                                            : Shown{});
                for (const auto& e : shownBy.back()) order.push_back(e.view);
            }
            std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
                return screenRank(a) != screenRank(b) ? screenRank(a) < screenRank(b) : a < b;
            });
            order.erase(std::unique(order.begin(), order.end()), order.end());
            pages = art::packPagesForViews(info.key, frames, shownBy, order, scale);
        }
        for (size_t k = 0; k < pages.size(); ++k) {
            const std::string page = suffix + (k == 0 ? "" : "_" + std::to_string(k));
            std::vector<const art::Picture*> pics;
            for (size_t i : pages[k].frames) pics.push_back(&frames[i]);
            cairo_surface_t* sheet = art::composeAtlas(pages[k].atlas, pics, scale);
            writePng(sheet, out + "/" + info.picture + page + ".png");
            cairo_surface_destroy(sheet);
            writeText(out + "/" + info.xml + page + ".xml",
                      art::atlasXml(info.picture + page + ".png", pages[k].atlas, pages[k].views));
            std::string forViews;
            for (const std::string& v : pages[k].views) forViews += (forViews.empty() ? ", for " : ";") + v;
            std::printf("artgen: %-26s %4dx%-4d %3zu frames%s\n", (info.picture + page).c_str(),
                        pages[k].atlas.width, pages[k].atlas.height, pics.size(), forViews.c_str());
        }
        // Sheets beyond those written are left from an earlier packing: the game would read them as
        // further sheets of this atlas.
        for (size_t k = std::max<size_t>(pages.size(), 1);; ++k) {
            const std::string page = suffix + "_" + std::to_string(k);
            const bool png = std::remove((out + "/" + info.picture + page + ".png").c_str()) == 0;
            const bool xml = std::remove((out + "/" + info.xml + page + ".xml").c_str()) == 0;
            if (!png && !xml) break;
        }
        ++atlases;
    }
    for (const art::Picture& p : reg.bitmaps) {
        if (!mine()) continue;
        cairo_surface_t* s = art::renderPicture(p, scale);
        writePng(s, out + "/" + p.name + suffix + ".png");
        cairo_surface_destroy(s);
        ++bitmaps;
    }
    // Generated text files do not depend on the scale: the first part of scale 1 writes them.
    size_t files = 0;
    if (scale == 1 && part == 1)
        for (const art::GeneratedFile& f : reg.files) {
            writeText(out + "/" + f.name + "." + f.ext, f.contents);
            ++files;
        }
    std::printf("artgen: scale %d part %d/%d: %zu atlases, %zu bitmaps, %zu files written to %s\n", scale,
                part, parts, atlases, bitmaps, files, out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
