// Lazy, cached construction of textures, atlases and bitmaps from the built-in asset files.
#include "game/app/Assets.h"

#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/app/AssetPath.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureSource.h"
#include "game/app/AssetEmbeds_1x.h"

namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<eng::TextureSource>> textures;
    std::map<std::string, std::unique_ptr<eng::Bitmap>> bitmaps;
    std::map<std::string, int> bitmapScales;
    std::map<std::string, std::unique_ptr<eng::TextureAtlas>, std::less<>> atlases;  // by picture name
    // The sheets each view drew while it was in view, by the view's name.
    std::map<std::string, std::vector<eng::TextureSource*>> viewSheets;
    std::string view;             // the view in view ("" before the first)
    std::uint64_t viewFrame = 0;  // the frame number it came in at
    int scale = 1;
    int made = 0;
};

Registry& reg() {
    static Registry r;
    return r;
}

// Sheets decoded by file before the renderer exists (decodeAhead), each taken once by the decoder that
// asks for its file.
struct Ahead {
    std::mutex lock;
    std::map<std::string, std::future<std::optional<eng::Bitmap>>> files;
    std::vector<std::string> kept;  // files kept past a change of view until taken
};

Ahead& ahead() {
    static Ahead a;
    return a;
}

// The picture of `path` decoded ahead, waited for and handed over; nothing when it was not asked ahead.
std::optional<std::optional<eng::Bitmap>> takeAhead(const std::string& path) {
    std::future<std::optional<eng::Bitmap>> decoding;
    {
        std::lock_guard<std::mutex> hold(ahead().lock);
        auto it = ahead().files.find(path);
        if (it == ahead().files.end()) return std::nullopt;
        decoding = std::move(it->second);
        ahead().files.erase(it);
    }
    return decoding.get();
}

// Lets go of what was decoded ahead and not taken (`all`: the kept ones too).
void dropAhead(bool all) {
    std::map<std::string, std::future<std::optional<eng::Bitmap>>> left;
    {
        std::lock_guard<std::mutex> hold(ahead().lock);
        auto& files = ahead().files;
        for (auto it = files.begin(); it != files.end();) {
            const auto& kept = ahead().kept;
            if (all || std::find(kept.begin(), kept.end(), it->first) == kept.end()) {
                left.insert(files.extract(it++));
            } else {
                ++it;
            }
        }
        if (all) ahead().kept.clear();
    }
    // Their destruction waits for decodes still running, outside the lock.
}

std::string fileOf(const std::string& name) {
    // A picture or description drawn at scale 2 ("AtlasXmlBg@2x", a further sheet "…@2x_1") is of the
    // kind of the asset it was drawn for.
    const size_t at = name.find(Assets::scaleSuffix(2));
    auto kind = AssetEmbeds_1x::kindOf(at == std::string::npos ? name : name.substr(0, at));
    if (!kind) throw std::runtime_error("unknown asset \"" + name + "\"");
    auto path = eng::AssetPath::find(name, {AssetEmbeds_1x::extension(*kind)});
    if (!path)
        throw std::runtime_error("missing asset \"" + name + "\" (looked in " + eng::AssetPath::root() + ")");
    return *path;
}

struct PictureFile {
    std::string path;
    int scale = 1;
};

// The file of a picture asset at the content scale: "<name>@2x.png" where one was drawn, else the
// scale-1 file.
PictureFile pictureFile(const std::string& name) {
    const std::string base = fileOf(name);
    if (reg().scale == 2)
        if (auto path = eng::AssetPath::find(name + Assets::scaleSuffix(2), {"png"})) return {*path, 2};
    return {base, 1};
}

std::optional<eng::Bitmap> decodeFile(const std::string& path) {
    auto bytes = eng::AssetPath::readFile(path);
    if (!bytes) return std::nullopt;
    return eng::Bitmap::decode(*bytes);
}

// A texture of a picture file that keeps no CPU copy: a lost device decodes the file again.
std::unique_ptr<eng::TextureSource> loadPicture(const std::string& name, const PictureFile& file) {
    auto decoded = decodeFile(file.path);
    if (!decoded)
        throw std::runtime_error("asset \"" + name + "\" is not a readable picture (" + file.path + ")");
    const std::string path = file.path;
    auto source = std::make_unique<eng::TextureSource>(
        std::move(*decoded), true, eng::Graphics::currentRenderer(), [path] { return decodeFile(path); });
    source->setScale(float(file.scale));
    ++reg().made;
    return source;
}

std::string readText(const std::string& name, const std::string& path) {
    auto bytes = eng::AssetPath::readFile(path);
    if (!bytes) throw std::runtime_error("cannot read asset \"" + name + "\" (" + path + ")");
    return std::string(bytes->begin(), bytes->end());
}

// The description of sheet `page` of an atlas whose first sheet has the given scale.
std::optional<std::string> descriptionPath(const std::string& description, int scale, int page) {
    if (scale == 1) return page == 0 ? std::optional<std::string>(fileOf(description)) : std::nullopt;
    std::string name = description + Assets::scaleSuffix(scale);
    if (page > 0) name += "_" + std::to_string(page);
    return eng::AssetPath::find(name, {"xml"});
}

#ifndef __EMSCRIPTEN__  // only decodeAhead asks, which the browser build does without
// Whether a sheet's description is of a sheet drawn for `view`: one that names no views is drawn for any.
bool drawnFor(const std::string& xml, const std::string& view) {
    const std::string key = "views=\"";
    const size_t root = xml.find("<TextureAtlas");
    if (root == std::string::npos) return true;
    const size_t at = xml.find(key, root);
    if (at == std::string::npos || at > xml.find('>', root)) return true;
    const size_t from = at + key.size(), to = xml.find('"', from);
    if (to == std::string::npos) return true;
    std::string_view list(xml.data() + from, to - from);
    while (!list.empty()) {
        const size_t end = list.find(';');
        if (list.substr(0, end) == view) return true;
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return false;
}
#endif

std::optional<PictureFile> pagePicture(const std::string& picture, int scale, int page) {
    if (scale == 1 || page == 0) return std::nullopt;
    auto path =
        eng::AssetPath::find(picture + Assets::scaleSuffix(scale) + "_" + std::to_string(page), {"png"});
    if (!path) return std::nullopt;
    return PictureFile{*path, scale};
}

// Builds an atlas on its first sheet and adds the further sheets of a picture drawn at scale 2 (split so
// no sheet is larger than a phone's GPU takes); addPage(k, file, xml) adds sheet k.
template <typename AddPage>
void readPages(const std::string& picture, const std::string& description, int scale, AddPage addPage) {
    for (int page = 1;; ++page) {
        auto file = pagePicture(picture, scale, page);
        auto xmlPath = descriptionPath(description, scale, page);
        if (!file || !xmlPath) return;
        addPage(page, *file, readText(description, *xmlPath));
    }
}

std::string missingMessage(const std::string& name) {
    return "missing asset \"" + name + "\" (looked in " + eng::AssetPath::root() + ")";
}

std::string unreadableMessage(const std::string& name, const std::string& path) {
    return "asset \"" + name + "\" is not a readable picture (" + path + ")";
}

// An atlas sheet is decoded from its file each time a screen brings it in; a file gone or broken by then
// stops the game with the message it would have stopped the start with (`context` names the atlas).
eng::TextureSource::Decoder sheetDecoder(const std::string& name, const std::string& path,
                                         const std::string& context) {
    return [name, path, context]() -> std::optional<eng::Bitmap> {
        if (auto early = takeAhead(path); early && *early) return std::move(*early);
        auto bytes = eng::AssetPath::readFile(path);
        if (!bytes) throw std::runtime_error(context + missingMessage(name));
        auto decoded = eng::Bitmap::decode(*bytes);
        if (!decoded) throw std::runtime_error(context + unreadableMessage(name, path));
        return decoded;
    };
}

// An atlas sheet known by its size (from the PNG header) and decoded only when a screen needs it; it may
// be let go again when the screens in view no longer draw it.
std::unique_ptr<eng::TextureSource> loadSheet(const std::string& name, const PictureFile& file,
                                              const std::string& context, bool evictable = true) {
    auto head = eng::AssetPath::readPrefix(file.path, 32);
    if (!head) throw std::runtime_error(missingMessage(name));
    const eng::PictureDecoder::Header h = eng::PictureDecoder::readHeader(*head);
    if (h.format != eng::PictureDecoder::Format::Png || h.width <= 0 || h.height <= 0 ||
        h.width > eng::PictureDecoder::MAX_SIDE || h.height > eng::PictureDecoder::MAX_SIDE)
        throw std::runtime_error(unreadableMessage(name, file.path));
    auto source = std::make_unique<eng::TextureSource>(
        h.width, h.height, true, eng::Graphics::currentRenderer(), sheetDecoder(name, file.path, context));
    source->setScale(float(file.scale));
    source->setName(name);
    source->setEvictable(evictable);
    ++reg().made;
    return source;
}

eng::TextureAtlas& makeAtlas(const std::string& picture, const std::string& description) {
    auto& r = reg();
    const std::string context = "asset \"" + description + "\": ";
    std::unique_ptr<eng::TextureAtlas> made;
    try {
        const PictureFile file = pictureFile(picture);
        auto& first = r.textures[picture];
        if (!first) first = loadSheet(picture + Assets::scaleSuffix(file.scale), file, context);
        const int scale = int(first->scale());
        auto xmlPath = descriptionPath(description, scale, 0);
        if (!xmlPath)
            throw std::runtime_error("its description at scale " + std::to_string(scale) + " is missing");
        made = std::make_unique<eng::TextureAtlas>(first.get(), readText(description, *xmlPath));
        readPages(picture, description, scale, [&](int page, const PictureFile& f, const std::string& xml) {
            const std::string key = picture + Assets::scaleSuffix(scale) + "_" + std::to_string(page);
            auto& slot = r.textures[key];
            if (!slot) slot = loadSheet(key, f, context);
            made->addPage(slot.get(), xml);
        });
    } catch (const std::exception& e) {
        r.textures.erase(picture);
        throw std::runtime_error(context + e.what());
    }
    if (!r.view.empty()) made->showView(r.view);  // made after the view came: its copies at once
    return *(r.atlases[picture] = std::move(made));
}

// An atlas made once is found without making a string of its name (a frame of play asks often).
eng::TextureAtlas& atlas(std::string_view picture, std::string_view description) {
    auto& r = reg();
    auto it = r.atlases.find(picture);
    if (it != r.atlases.end()) return *it->second;
    return makeAtlas(std::string(picture), std::string(description));
}

}  // namespace

eng::TextureAtlas& Assets::getCommons() {
    return atlas("AtlasTextureCommons", "AtlasXmlCommons");
}
eng::TextureAtlas& Assets::getAtlas() {
    return atlas("AtlasTextureGame1", "AtlasTextureGameXml1");
}
eng::TextureAtlas& Assets::getAtlas2() {
    return atlas("AtlasTextureGame2", "AtlasTextureGameXml2");
}
eng::TextureAtlas& Assets::getAtlas3() {
    return atlas("AtlasTextureGame3", "AtlasTextureGameXml3");
}
eng::TextureAtlas& Assets::getAtlasIcon() {
    return atlas("AtlasTextureGameIcon", "AtlasTextureGameXmlIcon");
}
eng::TextureAtlas& Assets::getAtlasDeco() {
    return atlas("AtlasTextureGameDeco", "AtlasTextureGameXmlDeco");
}
eng::TextureAtlas& Assets::getBg() {
    return atlas("AtlasTextureBg", "AtlasXmlBg");
}
eng::TextureAtlas& Assets::getAdfree() {
    return atlas("AdfreeTexture", "AdfreeXml");
}

std::vector<std::uint8_t> Assets::create(const std::string& name) {
    std::string path = fileOf(name);
    auto bytes = eng::AssetPath::readFile(path);
    if (!bytes) throw std::runtime_error("cannot read asset \"" + name + "\" (" + path + ")");
    return std::move(*bytes);
}

const eng::Texture* Assets::getTexture(const std::string& name) {
    auto& r = reg();
    auto it = r.textures.find(name);
    if (it != r.textures.end()) return it->second->fullTexture();
    auto source = loadPicture(name, pictureFile(name));
    return (r.textures[name] = std::move(source))->fullTexture();
}

std::unique_ptr<eng::TextureSource> Assets::makeTexture(const std::string& name) {
    // Decoded when it is first drawn and let go with a screen that no longer draws it, as an atlas sheet:
    // a popup's or an ad's pictures are in memory while they are shown, not for the whole run.
    // Shown over any screen now and then, it goes too once it has not been drawn for a couple of seconds.
    auto source = loadSheet(name, pictureFile(name), "asset \"" + name + "\": ");
    source->setLetGoUnseen(true);
    return source;
}

std::unique_ptr<eng::TextureSource> Assets::makeTextureOnDemand(const std::string& name) {
    return loadSheet(name, pictureFile(name), "asset \"" + name + "\": ", false);
}

std::unique_ptr<eng::TextureAtlas> Assets::makeAtlas(const std::string& picture,
                                                     const std::string& description) {
    const std::string context = "asset \"" + description + "\": ";
    try {
        PictureFile file = pictureFile(picture);
        auto first = loadSheet(picture + scaleSuffix(file.scale), file, context);
        auto xmlPath = descriptionPath(description, file.scale, 0);
        if (!xmlPath)
            throw std::runtime_error("its description at scale " + std::to_string(file.scale) +
                                     " is missing");
        auto made = std::make_unique<eng::TextureAtlas>(std::move(first), readText(description, *xmlPath));
        readPages(picture, description, file.scale,
                  [&](int page, const PictureFile& f, const std::string& xml) {
                      const std::string key = picture + scaleSuffix(file.scale) + "_" + std::to_string(page);
                      made->addPage(loadSheet(key, f, context), xml);
                  });
        return made;
    } catch (const std::exception& e) {
        throw std::runtime_error(context + e.what());
    }
}

const eng::Bitmap& Assets::getBitmap(const std::string& name) {
    auto& r = reg();
    auto it = r.bitmaps.find(name);
    if (it != r.bitmaps.end()) return *it->second;
    PictureFile file = pictureFile(name);
    auto early = takeAhead(file.path);
    auto decoded = early ? std::move(*early) : decodeFile(file.path);
    if (!decoded) throw std::runtime_error("asset \"" + name + "\" is not a readable picture");
    r.bitmapScales[name] = file.scale;
    return *(r.bitmaps[name] = std::make_unique<eng::Bitmap>(std::move(*decoded)));
}

void Assets::decodeBitmapAhead(const std::string& name) {
#ifndef __EMSCRIPTEN__
    if (reg().bitmaps.count(name)) return;
    const std::string path = pictureFile(name).path;
    std::lock_guard<std::mutex> hold(ahead().lock);
    if (ahead().files.count(path)) return;
    ahead().files[path] = std::async(std::launch::async, [path] { return decodeFile(path); });
    ahead().kept.push_back(path);
#else
    (void)name;
#endif
}

int Assets::bitmapScale(const std::string& name) {
    auto& r = reg();
    auto it = r.bitmapScales.find(name);
    return it != r.bitmapScales.end() ? it->second : pictureFile(name).scale;  // the scale getBitmap takes
}

std::unique_ptr<pugi::xml_document> Assets::getXml(const std::string& name) {
    auto bytes = create(name);
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result result = doc->load_buffer(bytes.data(), bytes.size());
    if (!result) throw std::runtime_error("asset \"" + name + "\" is not valid XML: " + result.description());
    return doc;
}

std::string Assets::scaleSuffix(int factor) {
    return factor == 2 ? "@2x" : "";
}

int Assets::contentScaleFactor() {
    return reg().scale;
}

void Assets::setContentScaleFactor(double value) {
    auto& r = reg();
    // Atlases that already exist keep their textures alive through their own source pointers only while the
    // cache holds them, so only the texture cache of plain pictures is released here; atlases are built
    // before any factor change in practice (start-up writes 1 before the first texture).
    std::erase_if(r.textures, [&](const auto& entry) {
        for (const auto& a : r.atlases)
            for (const eng::TextureSource* page : a.second->pages())
                if (page == entry.second.get()) return false;
        return true;
    });
    const int scale = value < 1.5 ? 1 : 2;
    if (scale != r.scale) {
        // Bitmaps follow the factor too; start-up writes it before anything holds one.
        r.bitmaps.clear();
        r.bitmapScales.clear();
    }
    r.scale = scale;
}

void Assets::decodeAhead(int scale, const std::string& view, const std::vector<AheadFrames>& atlases) {
#ifndef __EMSCRIPTEN__  // the browser build decodes on the main thread
    std::vector<std::string> paths;
    for (const AheadFrames& a : atlases)
        for (int page = 0;; ++page) {
            std::optional<std::string> file;
            if (page == 0)
                file = scale == 2 ? eng::AssetPath::find(a.picture + scaleSuffix(2), {"png"})
                                  : std::optional<std::string>(fileOf(a.picture));
            else if (auto f = pagePicture(a.picture, scale, page))
                file = f->path;
            auto xmlPath = descriptionPath(a.description, scale, page);
            if (!file || !xmlPath) break;
            auto xml = eng::AssetPath::readFile(*xmlPath);
            if (!xml) break;
            const std::string text(xml->begin(), xml->end());
            if (!drawnFor(text, view)) continue;  // another screen's copies
            for (const char* prefix : a.prefixes)
                if (text.find(std::string("name=\"") + prefix) != std::string::npos) {
                    paths.push_back(*file);
                    break;
                }
        }
    std::lock_guard<std::mutex> hold(ahead().lock);
    for (const std::string& path : paths)
        if (!ahead().files.count(path))
            ahead().files[path] = std::async(std::launch::async, [path] { return decodeFile(path); });
#else
    (void)scale, (void)view, (void)atlases;
#endif
}

void Assets::enterView(const std::string& view) {
    auto& r = reg();
    for (auto& [name, atlas] : r.atlases) atlas->showView(view);
    eng::Graphics* g = eng::Graphics::current();
    if (!g) return;
    if (!r.view.empty()) {
        dropAhead(false);  // what start-up decoded ahead and nobody took (a scale guessed wrong)
        std::vector<eng::TextureSource*> drawn;
        for (const auto& [name, source] : r.textures)
            if (source->evictable() && source->lastDrawn() > r.viewFrame) drawn.push_back(source.get());
        r.viewSheets[r.view] = std::move(drawn);
    }
    r.view = view;
    r.viewFrame = g->frameNumber();
    g->trimAfterNextFrame();
}

const std::string& Assets::currentView() {
    return reg().view;
}

void Assets::prepareView(const std::string& view) {
    auto& r = reg();
    eng::Graphics* g = eng::Graphics::current();
    auto it = r.viewSheets.find(view);
    if (g && it != r.viewSheets.end()) g->prepare(it->second);
}

void Assets::prepareAtlases(std::initializer_list<eng::TextureAtlas*> atlases) {
    eng::Graphics* g = eng::Graphics::current();
    if (!g) return;
    std::vector<eng::TextureSource*> sheets;
    for (eng::TextureAtlas* a : atlases)
        for (const eng::TextureSource* page : a->pages())
            for (const auto& [name, source] : reg().textures)
                if (source.get() == page) sheets.push_back(source.get());
    g->prepare(sheets);
}

void Assets::prepareFrames(eng::TextureAtlas& atlas, std::initializer_list<const char*> prefixes) {
    eng::Graphics* g = eng::Graphics::current();
    if (!g) return;
    std::vector<eng::TextureSource*> sheets;
    for (const char* prefix : prefixes)
        for (const eng::Texture* t : atlas.textures(prefix))
            for (const auto& [name, source] : reg().textures)
                if (source.get() == t->source()) sheets.push_back(source.get());
    g->prepare(sheets);
}

int Assets::texturesMade() {
    return reg().made;
}

void Assets::resetForTests() {
    dropAhead(true);
    auto& r = reg();
    r.atlases.clear();
    r.textures.clear();
    r.bitmaps.clear();
    r.bitmapScales.clear();
    r.viewSheets.clear();
    r.view.clear();
    r.viewFrame = 0;
    r.scale = 1;
    r.made = 0;
}
