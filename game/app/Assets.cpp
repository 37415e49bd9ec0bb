// Lazy, cached construction of textures, atlases and bitmaps from the built-in asset files.
#include "game/app/Assets.h"

#include <map>
#include <stdexcept>

#include "engine/app/AssetPath.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureSource.h"
#include "game/app/AssetEmbeds_1x.h"

namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<eng::TextureSource>> textures;
    std::map<std::string, std::unique_ptr<eng::Bitmap>> bitmaps;
    std::map<std::string, std::unique_ptr<eng::TextureAtlas>> atlases;  // by picture name
    int scale = 1;
    int made = 0;
};

Registry& reg() {
    static Registry r;
    return r;
}

std::string fileOf(const std::string& name) {
    auto kind = AssetEmbeds_1x::kindOf(name);
    if (!kind) throw std::runtime_error("unknown asset \"" + name + "\"");
    auto path = eng::AssetPath::find(name, {AssetEmbeds_1x::extension(*kind)});
    if (!path)
        throw std::runtime_error("missing asset \"" + name + "\" (looked in " + eng::AssetPath::root() + ")");
    return *path;
}

eng::TextureAtlas& atlas(const std::string& picture, const std::string& description) {
    auto& r = reg();
    auto it = r.atlases.find(picture);
    if (it != r.atlases.end()) return *it->second;
    const eng::Texture* texture = Assets::getTexture(picture);
    auto bytes = Assets::create(description);
    std::string xml(bytes.begin(), bytes.end());
    std::unique_ptr<eng::TextureAtlas> made;
    try {
        made = std::make_unique<eng::TextureAtlas>(texture->source(), xml);
    } catch (const std::exception& e) {
        throw std::runtime_error("asset \"" + description + "\": " + e.what());
    }
    return *(r.atlases[picture] = std::move(made));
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
    // The texture keeps its own pixels (to upload again after a lost device); decoding them just for it,
    // instead of through the bitmap cache, keeps one copy of each atlas in memory rather than two.
    std::unique_ptr<eng::TextureSource> source;
    if (auto cached = r.bitmaps.find(name); cached != r.bitmaps.end()) {
        source = eng::Graphics::createTexture(*cached->second, true);
    } else {
        auto decoded = eng::Bitmap::decode(create(name));
        if (!decoded) throw std::runtime_error("asset \"" + name + "\" is not a readable picture");
        source =
            std::make_unique<eng::TextureSource>(std::move(*decoded), true, eng::Graphics::currentRenderer());
    }
    ++r.made;
    return (r.textures[name] = std::move(source))->fullTexture();
}

const eng::Bitmap& Assets::getBitmap(const std::string& name) {
    auto& r = reg();
    auto it = r.bitmaps.find(name);
    if (it != r.bitmaps.end()) return *it->second;
    auto decoded = eng::Bitmap::decode(create(name));
    if (!decoded) throw std::runtime_error("asset \"" + name + "\" is not a readable picture");
    return *(r.bitmaps[name] = std::make_unique<eng::Bitmap>(std::move(*decoded)));
}

std::unique_ptr<pugi::xml_document> Assets::getXml(const std::string& name) {
    auto bytes = create(name);
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result result = doc->load_buffer(bytes.data(), bytes.size());
    if (!result) throw std::runtime_error("asset \"" + name + "\" is not valid XML: " + result.description());
    return doc;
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
            if (a.second->source() == entry.second.get()) return false;
        return true;
    });
    r.scale = value < 1.5 ? 1 : 2;
}

int Assets::texturesMade() {
    return reg().made;
}

void Assets::resetForTests() {
    auto& r = reg();
    r.atlases.clear();
    r.textures.clear();
    r.bitmaps.clear();
    r.scale = 1;
    r.made = 0;
}
