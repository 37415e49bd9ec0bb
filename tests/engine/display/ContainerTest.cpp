// Containers: ownership, stage hooks, path look-ups and the tree dump.
#include "engine/display/Container.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using eng::Container;
using eng::Quad;

namespace {
// A game-style object: builds its children once, the first time it reaches the stage.
class Built : public Container {
public:
    int hooks = 0, builds = 0;
    void onAddedToStage() override {
        ++hooks;
        // The hook runs on each arrival, so the flag stops a second arrival from adding a second
        // knife; `hooks` counts each call, `builds` only those that get past this line.
        if (_built) return;
        _built = true;
        ++builds;
        auto* knife = addChild(std::make_unique<Quad>(10, 10));
        knife->setName("knife");
    }

private:
    bool _built = false;
};
}  // namespace

TEST(Container, ChildrenAreBuiltOnceWhenFirstOnStageAndHooksRunEachTime) {
    eng::Stage stage(480, 800);
    auto built = std::make_unique<Built>();
    // The raw pointer is taken before the move below. Moving the owner does not move the object,
    // so it stays valid as long as the tree holds it.
    Built* raw = built.get();
    int slot = 0;
    raw->setHandler(eng::Event::ADDED_TO_STAGE, [&](eng::Event&) { ++slot; });
    auto holder = std::make_unique<Container>();
    holder->addChild(std::move(built));
    EXPECT_EQ(raw->hooks, 0);  // not on a stage yet
    auto* h = stage.addChild(std::move(holder));
    EXPECT_EQ(raw->hooks, 1);
    EXPECT_EQ(slot, 1);
    // The returned owner keeps the holder and its subtree alive while off the stage; dropping it
    // here would destroy them and leave `raw` dangling.
    auto removed = stage.removeChild(h);
    stage.addChild(std::move(removed));
    EXPECT_EQ(raw->hooks, 2);
    EXPECT_EQ(raw->builds, 1);
    EXPECT_EQ(raw->numChildren(), 1u);
}

TEST(Container, FindFollowsNamesDepthFirst) {
    eng::Stage stage(480, 800);
    auto* inGame = stage.addChild(std::make_unique<Container>());
    inGame->setName("InGame");
    auto* layer = inGame->addChild(std::make_unique<Container>());
    layer->setName("layer");
    // The layer is already on the stage, so adding the object runs its hook at once and the knife
    // exists before the look-ups below.
    auto* cut = layer->addChild(std::make_unique<Built>());
    cut->setName("MenuObjCut");
    // The path leaves out "layer": a step may match a deeper descendant, not just a direct child.
    EXPECT_EQ(stage.find("InGame/MenuObjCut/knife"), cut->childByName("knife"));
    EXPECT_EQ(stage.find("InGame/layer"), layer);
    EXPECT_EQ(stage.find("InGame/nothing"), nullptr);
    // Steps must run from ancestor to descendant, and no InGame lies below the knife.
    EXPECT_EQ(stage.find("knife/InGame"), nullptr);
    EXPECT_EQ(stage.findAs<Built>("MenuObjCut"), cut);
}

TEST(Container, RemovedChildIsHandedBackAndOrderCanChange) {
    Container c;
    auto* a = c.addChild(std::make_unique<Quad>(1, 1));
    auto* b = c.addChild(std::make_unique<Quad>(1, 1));
    auto* z = c.addChildAt(std::make_unique<Quad>(1, 1), 0);
    EXPECT_EQ(c.indexOf(z), 0);
    // An index past the end means the last place: the order goes from z, a, b to a, b, z.
    c.setChildIndex(z, 5);
    EXPECT_EQ(c.childAt(2), z);
    // `back` now owns the quad, so `a` can still be read below although the container has let it
    // go.
    std::unique_ptr<eng::DisplayObject> back = a->removeFromParent();
    EXPECT_EQ(back.get(), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c.numChildren(), 2u);
    EXPECT_EQ(c.indexOf(a), -1);
    EXPECT_EQ(c.childAt(0), b);
}

TEST(Container, BoundsUniteChildrenShownOrHidden) {
    Container c;
    auto* a = c.addChild(std::make_unique<Quad>(10, 10));
    auto* b = c.addChild(std::make_unique<Quad>(10, 10));
    b->setPosition(30, 40);
    b->setVisible(false);
    a->setPosition(-5, 0);
    // The first quad covers x -5 to 5 and y 0 to 10, the hidden one x 30 to 40 and y 40 to 50.
    // Together they span 45 by 50.
    eng::Rect r = c.localBounds();
    EXPECT_FLOAT_EQ(r.x, -5);
    EXPECT_FLOAT_EQ(r.width, 45);
    EXPECT_FLOAT_EQ(r.height, 50);
}

TEST(Container, DumpShowsNamesPositionsVisibilityAlphaAndFrames) {
    eng::Stage stage(480, 800);
    auto* c = stage.addChild(std::make_unique<Container>());
    c->setName("InGame");
    auto* q = c->addChild(std::make_unique<Quad>(1, 1));
    q->setName("dish");
    q->setPosition(12, 34);
    q->setVisible(false);
    q->setAlpha(0.5f);
    // Null textures are enough here, since the dump prints only the zero-based frame index and the
    // frame count: frame 1 of 2 reads 1/2.
    auto* mc =
        c->addChild(std::make_unique<eng::MovieClip>(std::vector<const eng::Texture*>{nullptr, nullptr}));
    mc->setName("knife");
    mc->setCurrentFrame(1);
    std::string dump = stage.dumpTree();
    EXPECT_NE(dump.find("InGame"), std::string::npos) << dump;
    EXPECT_NE(dump.find("dish (Quad) x=12.0 y=34.0 alpha=0.50 hidden"), std::string::npos) << dump;
    EXPECT_NE(dump.find("knife (MovieClip)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("frame=1/2"), std::string::npos) << dump;
}

TEST(Container, EnterFrameReachesListenersAndSurvivesRemovalDuringBroadcast) {
    eng::Stage stage(480, 800);
    auto* a = stage.addChild(std::make_unique<Quad>(1, 1));
    auto* b = stage.addChild(std::make_unique<Quad>(1, 1));
    int aCalls = 0, bCalls = 0;
    // This relies on the first child hearing the broadcast first; the broadcast must then skip the
    // second, which no longer exists.
    a->setHandler(eng::Event::ENTER_FRAME, [&](eng::Event&) {
        ++aCalls;
        stage.removeChild(b);  // destroys b before its turn
    });
    b->setHandler(eng::Event::ENTER_FRAME, [&](eng::Event&) { ++bCalls; });
    stage.broadcastEnterFrame(1.0 / 60);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
}
