// The one skeleton factory of the game: every skeleton animation ("charAni", "touchArrow", ...) is built
// from it, and the shared WorldClock advances them. Created eagerly, reached through getInstance.
#pragma once
#include <memory>

#include "engine/render/TextureAtlas.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/WorldClock.h"

class AniMgr {
public:
    // A second construction throws std::logic_error("인스턴스 생성 오류").
    AniMgr();
    ~AniMgr();
    AniMgr(const AniMgr&) = delete;
    AniMgr& operator=(const AniMgr&) = delete;

    static AniMgr& getInstance();

    // Reads the skeleton description "AniSkeletonXml0" and the atlas "AniTexture0" + "AniTextureXml0"
    // from the asset folder (eng::AssetPath) into the factory. Called once by the root before the screens
    // are built; later calls do nothing. A missing or malformed asset throws std::runtime_error naming it
    // and leaves the manager empty.
    void init();
    bool initialized() const { return _atlas != nullptr; }

    eng::SkeletonFactory& getFactory() { return _factory; }
    // The shared clock every skeleton wrapper registers its armatures with and ticks each frame.
    eng::WorldClock& clock() { return _clock; }

    // Skeleton wrappers advance the shared clock every frame while they run, by the time elapsed since it
    // was last advanced (however many of them tick in one frame). startTicking ticks once at once, so a new
    // animation starts from its first frame, then every frame on behalf of `owner` until stopTicking.
    void startTicking(const void* owner);
    static void stopTicking(const void* owner);

    // Forgets the loaded data and the clock's armatures, so a test can init again (with another asset
    // folder). Armatures built before must already be destroyed.
    static void resetForTests();

private:
    eng::SkeletonFactory _factory;
    eng::WorldClock _clock;
    std::unique_ptr<eng::TextureAtlas> _atlas;  // owns the texture of "AniTexture0"
};
