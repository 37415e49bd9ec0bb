// Skeleton factory set-up from the built-in assets.
#include "game/objects/ani/AniMgr.h"

#include "engine/anim/Juggler.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/AssetPath.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"

namespace {

bool& created() {
    static bool flag = false;
    return flag;
}

std::vector<std::uint8_t> readAsset(const std::string& name, const char* ext) {
    std::optional<std::string> path = eng::AssetPath::find(name, {ext});
    if (!path)
        throw std::runtime_error("missing asset \"" + name + "\" (" + eng::AssetPath::root() + "/" + name +
                                 "." + ext + ")");
    std::optional<std::vector<std::uint8_t>> bytes = eng::AssetPath::readFile(*path);
    if (!bytes) throw std::runtime_error("cannot read asset \"" + name + "\" (" + *path + ")");
    return std::move(*bytes);
}

std::string readText(const std::string& name) {
    std::vector<std::uint8_t> bytes = readAsset(name, "xml");
    return std::string(bytes.begin(), bytes.end());
}

// Created with the program (before main), as every manager of the game.
AniMgr& instance() {
    static AniMgr mgr;
    return mgr;
}
[[maybe_unused]] AniMgr& EAGER = instance();

}  // namespace

AniMgr::AniMgr() {
    if (created()) throw std::logic_error("인스턴스 생성 오류");
    created() = true;
}

AniMgr::~AniMgr() = default;

AniMgr& AniMgr::getInstance() {
    return instance();
}

void AniMgr::init() {
    if (initialized()) return;
    std::string skeletonXml = readText("AniSkeletonXml0");
    // The skeleton pictures at the content scale (Assets names the asset that fails).
    std::unique_ptr<eng::TextureAtlas> atlas = Assets::makeAtlas("AniTexture0", "AniTextureXml0");
    // Built aside first: a failure leaves the manager as it was.
    eng::SkeletonFactory factory;
    factory.addAtlas(atlas.get());
    // The celebration and the sauce bottle are drawn from the third game atlas, with the dishes below
    // them (one call for both).
    factory.addAtlas(&Assets::getAtlas3());
    try {
        factory.parse(skeletonXml);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("asset \"AniSkeletonXml0\": ") + e.what());
    }
    _factory = std::move(factory);
    _atlas = std::move(atlas);
}

void AniMgr::resetForTests() {
    AniMgr& mgr = instance();
    mgr._clock.clear();
    mgr._factory = eng::SkeletonFactory();
    mgr._atlas.reset();
}

void AniMgr::startTicking(const void* owner) {
    eng::Juggler& juggler = eng::Juggler::main();
    _clock.tick(juggler.elapsedTime());
    juggler.setFrameHandler(owner,
                            [](double) { instance().clock().tick(eng::Juggler::main().elapsedTime()); });
}

void AniMgr::stopTicking(const void* owner) {
    eng::Juggler::main().clearFrameHandler(owner);
}
