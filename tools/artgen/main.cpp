// artgen: draws every picture of the game from code, packs the atlases and writes the asset folder.
// Usage: artgen --out <asset dir> [--src <assets/art dir>] [--list] [--preview <dir>]
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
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

int run(int argc, char** argv) {
    std::string out, src, preview;
    bool list = false;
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
        else
            throw std::runtime_error("artgen: unknown argument " + a +
                                     " (usage: artgen --out DIR [--src DIR] [--list] [--preview DIR])");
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

    for (const auto& [picture, frames] : reg.atlases) {
        const art::AtlasInfo& info = art::findAtlas(picture);
        art::PackedAtlas packed = art::packFrames(info.key, frames);
        cairo_surface_t* sheet = art::composeAtlas(packed, frames);
        writePng(sheet, out + "/" + info.picture + ".png");
        cairo_surface_destroy(sheet);
        writeText(out + "/" + info.xml + ".xml", art::atlasXml(info.picture + ".png", packed));
        std::printf("artgen: %-22s %4dx%-4d %3zu frames\n", info.picture.c_str(), packed.width, packed.height,
                    frames.size());
    }
    for (const art::Picture& p : reg.bitmaps) {
        cairo_surface_t* s = art::renderPicture(p);
        writePng(s, out + "/" + p.name + ".png");
        cairo_surface_destroy(s);
    }
    for (const art::GeneratedFile& f : reg.files) writeText(out + "/" + f.name + "." + f.ext, f.contents);
    std::printf("artgen: %zu bitmaps, %zu files written to %s\n", reg.bitmaps.size(), reg.files.size(),
                out.c_str());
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
