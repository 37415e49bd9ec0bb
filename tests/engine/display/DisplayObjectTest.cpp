// Display objects: property limits, geometry, hit tests in the object's own frame, event slots.
#include "engine/display/DisplayObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using eng::Container;
using eng::Point;
using eng::Quad;

TEST(DisplayObject, AlphaIsKeptBetweenZeroAndOne) {
    Quad q(1, 1);
    // Values past either limit land exactly on it, and values within the range, the limit 1
    // included, come back unchanged.
    const std::pair<float, float> table[] = {{1.5f, 1.f}, {-0.2f, 0.f}, {0.4f, 0.4f}, {1.f, 1.f}};
    for (auto [in, out] : table) {
        q.setAlpha(in);
        EXPECT_EQ(q.alpha(), out) << in;
    }
}

TEST(DisplayObject, BoundsAndSizeFollowScaleRotationAndPivot) {
    Container parent;
    auto* q = parent.addChild(std::make_unique<Quad>(100, 50));
    q->setPivot(50, 25);
    q->setPosition(200, 300);
    q->setRotation(90);
    q->setScale(2);
    // Scaled by 2 the quad is 200 by 100, and the quarter turn makes it 100 wide and 200 tall. The
    // pivot is its centre and sits on (200, 300), so the box starts at (150, 200).
    eng::Rect b = q->bounds(&parent);
    EXPECT_NEAR(b.x, 150, 1e-3);
    EXPECT_NEAR(b.y, 200, 1e-3);
    // Width and height are those of the turned, scaled box in the parent's space, not the quad's
    // own 100 by 50.
    EXPECT_NEAR(q->width(), 100, 1e-3);
    EXPECT_NEAR(q->height(), 200, 1e-3);
    q->setRotation(0);
    // Setting a width works through the scale: 50 over the quad's own 100 gives 0.5. The turn is
    // undone first so that width depends on the x scale alone.
    q->setWidth(50);
    EXPECT_NEAR(q->scaleX(), 0.5f, 1e-5);
}

TEST(DisplayObject, LocalAndGlobalRoundTrip) {
    eng::Stage stage(480, 800);
    auto* c = stage.addChild(std::make_unique<Container>());
    c->setPosition(10, 20);
    c->setRotation(30);
    auto* q = c->addChild(std::make_unique<Quad>(10, 10));
    q->setPosition(5, 5);
    q->setScaleX(3);
    // The quad's own scale and offset come first, (2 * 3 + 5, 3 + 5) = (11, 8), and then the
    // container's turn and offset. The way back has to undo them in the reverse order.
    Point g = q->localToGlobal({2, 3});
    Point back = q->globalToLocal(g);
    EXPECT_NEAR(back.x, 2, 1e-4);
    EXPECT_NEAR(back.y, 3, 1e-4);
}

namespace {
// The point is in stage units. A false `hits` means only that the bar is not the object found; the
// stage itself may be.
struct HitCase {
    const char* what;
    Point global;
    bool hits;
};
}  // namespace

// A 100 x 20 bar, pivot at its centre, at (200, 200), turned 90 degrees and scaled 2 along its length:
// it stands upright, 20 wide and 200 tall, centred on (200, 200).
TEST(DisplayObject, HitTestsHappenInTheObjectsOwnTurnedScaledFrame) {
    eng::Stage stage(480, 800);
    auto* bar = stage.addChild(std::make_unique<Quad>(100, 20));
    bar->setPivot(50, 10);
    bar->setPosition(200, 200);
    bar->setRotation(90);
    bar->setScaleX(2);
    // The bar covers x 190 to 210 and y 100 to 300. In its own frame (200, 105) is 95 / 2 = 47.5
    // from the centre, within the half length of 50, while (200, 95) is 52.5 away. The last point
    // would lie on the bar if the turn were ignored.
    const HitCase table[] = {
        {"centre", {200, 200}, true},
        {"near the top end", {200, 105}, true},
        {"near the bottom end", {200, 295}, true},
        {"beyond the top end", {200, 95}, false},
        {"inside the width", {208, 250}, true},
        {"outside the width", {212, 250}, false},
        {"where the unturned bar would be", {280, 200}, false},
    };
    for (const HitCase& c : table) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(stage.hitTestStage(c.global) == bar, c.hits);
    }
}

TEST(DisplayObject, NonTouchableOrHiddenParentsBlockTheirSubtree) {
    struct Case {
        const char* what;
        bool parentTouchable, parentVisible, childTouchable;
        bool hitsChild;
    };
    // Each row after the first changes one flag, so a failing row points to the flag that was not
    // honoured.
    const Case table[] = {
        {"all touchable", true, true, true, true},
        {"parent not touchable", false, true, true, false},
        {"parent hidden", true, false, true, false},
        {"child not touchable", true, true, false, false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        eng::Stage stage(480, 800);
        auto* parent = stage.addChild(std::make_unique<Container>());
        parent->setPosition(100, 100);
        auto* child = parent->addChild(std::make_unique<Quad>(50, 50));
        parent->setTouchable(c.parentTouchable);
        parent->setVisible(c.parentVisible);
        child->setTouchable(c.childTouchable);
        // The point is (20, 20) in the child's space, well inside its 50 by 50, so only the flags
        // can keep it from being hit.
        eng::DisplayObject* hit = stage.hitTestStage({120, 120});
        EXPECT_EQ(hit == child, c.hitsChild);
        if (!c.hitsChild) {
            EXPECT_EQ(hit, &stage);  // falls through to the stage, not to something under it
        }
    }
}

// Both quads cover the point, and the one added later lies on top. Hiding it must uncover the one
// below rather than block the hit.
TEST(DisplayObject, TopmostChildWinsTheHit) {
    eng::Stage stage(480, 800);
    stage.addChild(std::make_unique<Quad>(100, 100));
    auto* top = stage.addChild(std::make_unique<Quad>(100, 100));
    EXPECT_EQ(stage.hitTestStage({50, 50}), top);
    top->setVisible(false);
    EXPECT_EQ(stage.hitTestStage({50, 50}), stage.childAt(0));
}

TEST(DisplayObject, OneHandlerPerTypeAndBubblingUpTheParents) {
    Container root;
    auto* mid = root.addChild(std::make_unique<Container>());
    auto* leaf = mid->addChild(std::make_unique<Quad>(1, 1));
    std::vector<std::string> heard;
    leaf->setHandler("ping", [&](eng::Event& e) {
        heard.push_back("leaf first");
        (void)e;
    });
    // A second handler for the same type takes the place of the first, so "leaf first" must never
    // be heard.
    leaf->setHandler("ping", [&](eng::Event& e) {
        heard.push_back("leaf");
        EXPECT_EQ(e.target, e.currentTarget);
    });
    mid->setHandler("ping", [&](eng::Event& e) {
        heard.push_back("mid");
        EXPECT_EQ(e.currentTarget, mid);
        // This ends the climb at `mid`: the root has a handler too, but is missing from the
        // expected list.
        e.stopPropagation();
    });
    root.setHandler("ping", [&](eng::Event&) { heard.push_back("root"); });
    eng::Event bubbling("ping", true);
    leaf->dispatchEvent(bubbling);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf", "mid"}));

    heard.clear();
    // Without bubbling the event stays on the leaf, although both parents still have handlers.
    leaf->dispatchEventWith("ping", false);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf"}));

    leaf->clearHandler("ping");
    EXPECT_FALSE(leaf->hasHandler("ping"));
}

TEST(DisplayObject, HandlerMayDestroyItsObjectDuringBubbling) {
    Container root;
    auto* mid = root.addChild(std::make_unique<Container>());
    auto* leaf = mid->addChild(std::make_unique<Quad>(1, 1));
    bool rootHeard = false;
    // The owner returned by `removeChild` is dropped, so both objects are freed while the leaf's
    // handler is still running.
    leaf->setHandler("ping", [&](eng::Event&) { root.removeChild(mid); });  // destroys leaf and mid
    root.setHandler("ping", [&](eng::Event&) { rootHeard = true; });
    eng::Event e("ping", true);
    leaf->dispatchEvent(e);
    // The event has to reach the root without reading parent links from the freed leaf or `mid`.
    // The root is a local of the test and outlives the dispatch.
    EXPECT_TRUE(rootHeard);
    EXPECT_EQ(root.numChildren(), 0u);
}

// A handler runs from outside its slot (no copy of its captures) and goes back unless it changed its own
// slot meanwhile: one that replaced itself keeps the replacement, one that cleared itself stays cleared,
// one that set another type's handler (growing the list) comes back, and while it runs its type counts
// as handled.
TEST(DisplayObject, AHandlerThatChangesItsOwnSlotKeepsTheChange) {
    Quad q(1, 1);
    std::vector<std::string> heard;
    std::string big(64, 'x');  // a capture std::function keeps on the heap
    q.setHandler("replace", [&, big](eng::Event&) {
        heard.push_back("first " + std::to_string(big.size()));
        // The replacement takes effect from the next dispatch; the running handler finishes as
        // itself, and so "first 64" is heard once.
        q.setHandler("replace", [&](eng::Event&) { heard.push_back("second"); });
    });
    q.setHandler("clear", [&](eng::Event&) {
        heard.push_back("cleared");
        q.clearHandler("clear");
    });
    q.setHandler("grow", [&](eng::Event&) {
        EXPECT_TRUE(q.hasHandler("grow"));
        // Forty new types make the handler list grow while this handler runs, so its way back must
        // not depend on where the list's storage was before.
        for (int i = 0; i < 40; ++i) q.setHandler("other" + std::to_string(i), [](eng::Event&) {});
        heard.push_back("grow");
    });
    // Each type is sent twice: the first run changes the slot, the second shows what was kept. Six
    // dispatches give five entries, because the second "clear" finds no handler.
    for (const char* type : {"replace", "replace", "clear", "clear", "grow", "grow"})
        q.dispatchEventWith(type);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 64", "second", "cleared", "grow", "grow"}));
    EXPECT_TRUE(q.hasHandler("replace"));
    EXPECT_FALSE(q.hasHandler("clear"));
    EXPECT_TRUE(q.hasHandler("grow"));
}
