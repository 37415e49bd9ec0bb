// The registry behind Art.h: collects what the families register and checks names as they arrive.
#include "tools/artgen/Art.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "tools/artgen/Style.h"

namespace art {

namespace {

// Families sign up during static initialisation through FamilyRegistrar, which puts their
// functions in the map below; as a function-local static, the map exists by the first sign-up
// whatever the link order. The first call of registry() then runs the families against one
// Building. Their calls to addFrame, addBitmap, addText and addFile check names and store the draw
// functions without running them. The result is sorted, moved into a static and handed out as
// const. Outside that run the add functions throw.
std::map<std::string, FamilyFn>& families() {
    static std::map<std::string, FamilyFn> all;
    return all;
}

struct Building {
    Registry reg;
    std::set<std::string> assetNames;  // every file base name written, to catch clashes
    // Keyed by picture name, so frames added under "Bg" and under "AtlasTextureBg" share one set,
    // while two atlases may use the same frame name.
    std::map<std::string, std::set<std::string>> frameNames;
};

// Points at the local Building of registry() while the families run; current() turns a null here
// into an exception.
Building* building = nullptr;

Building& current() {
    if (!building) throw std::logic_error("artgen: pictures may only be added from inside an ART_FAMILY");
    return *building;
}

// At least one character must precede the digits: "a0001" passes, "0001" does not. The lambda
// takes unsigned char because isdigit is undefined for negative char values.
bool endsInFourDigits(const std::string& name) {
    if (name.size() < 5) return false;
    return std::all_of(name.end() - 4, name.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

void checkSize(const std::string& name, int w, int h) {
    if (w <= 0 || h <= 0 || w > 2048 || h > 2048)
        throw std::invalid_argument("artgen: picture \"" + name + "\" has an impossible size " +
                                    std::to_string(w) + "x" + std::to_string(h));
}

// Bitmaps, generated files and the atlases' own pictures and descriptions share one set, and
// extensions do not count: a bitmap "X" and a file "X" with extension "xml" clash.
void claimAssetName(Building& b, const std::string& name) {
    if (!b.assetNames.insert(name).second)
        throw std::invalid_argument("artgen: asset \"" + name + "\" is registered twice");
}

}  // namespace

const std::vector<AtlasInfo>& atlasTable() {
    // The description names are spelled out because they follow no single pattern: "Bg" gives
    // "AtlasXmlBg", but "Game1" gives "AtlasTextureGameXml1".
    static const std::vector<AtlasInfo> table = {
        {"Commons", "AtlasTextureCommons", "AtlasXmlCommons"},
        {"Game1", "AtlasTextureGame1", "AtlasTextureGameXml1"},
        {"Game2", "AtlasTextureGame2", "AtlasTextureGameXml2"},
        {"Game3", "AtlasTextureGame3", "AtlasTextureGameXml3"},
        {"GameIcon", "AtlasTextureGameIcon", "AtlasTextureGameXmlIcon"},
        {"GameDeco", "AtlasTextureGameDeco", "AtlasTextureGameXmlDeco"},
        {"Bg", "AtlasTextureBg", "AtlasXmlBg"},
        {"AdfreeTexture", "AdfreeTexture", "AdfreeXml"},
        {"StickerSheetImage", "StickerSheetImage", "StickerSheetXml"},
        {"AniTexture0", "AniTexture0", "AniTextureXml0"},
    };
    return table;
}

const AtlasInfo& findAtlas(const std::string& keyOrPicture) {
    for (const AtlasInfo& a : atlasTable())
        if (a.key == keyOrPicture || a.picture == keyOrPicture) return a;
    throw std::invalid_argument("artgen: unknown atlas \"" + keyOrPicture + "\"");
}

std::string frameName(const std::string& prefix, int i) {
    char digits[16];
    // Four is a minimum width: 3 gives "0003" and 12345 gives "12345", which addFrame accepts,
    // while -1 gives "-001", which it rejects.
    std::snprintf(digits, sizeof digits, "%04d", i);
    return prefix + digits;
}

void addFrame(const std::string& atlas, const std::string& frameName, int w, int h, DrawFn draw) {
    Building& b = current();
    const AtlasInfo& info = findAtlas(atlas);
    if (!endsInFourDigits(frameName))
        throw std::invalid_argument("artgen: frame \"" + frameName + "\" of atlas " + info.key +
                                    " must end in four digits");
    checkSize(frameName, w, h);
    if (!b.frameNames[info.picture].insert(frameName).second)
        throw std::invalid_argument("artgen: frame \"" + frameName + "\" is registered twice in atlas " +
                                    info.key);
    auto it = std::find_if(b.reg.atlases.begin(), b.reg.atlases.end(),
                           [&](const auto& entry) { return entry.first == info.picture; });
    if (it == b.reg.atlases.end()) {
        b.reg.atlases.emplace_back(info.picture, std::vector<Picture>{});
        // emplace_back may move the vector's storage, so the iterator is taken afresh.
        it = b.reg.atlases.end() - 1;
    }
    it->second.push_back(Picture{frameName, w, h, std::move(draw)});
}

void addBitmap(const std::string& assetName, int w, int h, DrawFn draw) {
    Building& b = current();
    checkSize(assetName, w, h);
    claimAssetName(b, assetName);
    b.reg.bitmaps.push_back(Picture{assetName, w, h, std::move(draw)});
}

void addText(const std::string& atlas, const std::string& prefix, int w, int h, const TextStyle& ko,
             const TextStyle& en) {
    // The styles are captured by value because drawing happens after this call, when the caller's
    // objects may be gone.
    addFrame(atlas, prefix + "0000", w, h,
             [ko](cairo_t* cr, int fw, int fh) { drawText(cr, ko, 0, 0, fw, fh); });
    addFrame(atlas, prefix + "0001", w, h,
             [en](cairo_t* cr, int fw, int fh) { drawText(cr, en, 0, 0, fw, fh); });
}

void addFile(const std::string& assetName, const std::string& ext, std::string contents) {
    Building& b = current();
    claimAssetName(b, assetName);
    b.reg.files.push_back(GeneratedFile{assetName, ext, std::move(contents)});
}

FamilyRegistrar::FamilyRegistrar(const char* name, FamilyFn fn) {
    if (!families().emplace(name, fn).second)
        throw std::logic_error(std::string("artgen: family twice: ") + name);
}

// A family must not call registry(): re-entering the initialisation of the static is undefined
// behaviour.
const Registry& registry() {
    static const Registry built = [] {
        Building b;
        for (const AtlasInfo& a : atlasTable()) {
            // Reserved before the families run, so a bitmap or file that takes an atlas name is
            // the one that fails.
            claimAssetName(b, a.picture);
            claimAssetName(b, a.xml);
        }
        building = &b;
        for (const auto& [name, fn] : families()) fn();  // std::map: name order
        building = nullptr;
        // Frames of an atlas in name order, so packing and the description never depend on family order.
        for (auto& [atlas, frames] : b.reg.atlases)
            std::sort(frames.begin(), frames.end(),
                      [](const Picture& x, const Picture& y) { return x.name < y.name; });
        std::sort(b.reg.atlases.begin(), b.reg.atlases.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        // A member of a local is not moved implicitly on return; std::move avoids copying all the
        // pictures.
        return std::move(b.reg);
    }();
    return built;
}

}  // namespace art
