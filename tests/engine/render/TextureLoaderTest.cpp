// Pictures brought in by the loader: decoded side by side on its threads (or on the asking thread without
// any), uploaded on the main thread, a decoder's error handed to the one who waits, a source that goes away
// while it is decoded forgotten safely; and a frame that lacks a let-go picture shows it all the same.
#include "engine/render/TextureLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureSource.h"
#include "tests/engine/TestApp.h"

namespace {

class TextureLoaderTest : public eng_test::SmallAppTest {
protected:
    // A 48 x 80 picture of one colour, not decoded yet; `decoded` counts its decodes.
    std::unique_ptr<eng::TextureSource> lazy(std::uint32_t rgba, std::atomic<int>& decoded) {
        auto s = std::make_unique<eng::TextureSource>(48, 80, false, eng::Graphics::currentRenderer(),
                                                      [rgba, &decoded]() -> std::optional<eng::Bitmap> {
                                                          ++decoded;
                                                          return eng::Bitmap(48, 80, rgba);
                                                      });
        s->setEvictable(true);
        return s;
    }
};

}  // namespace

TEST_F(TextureLoaderTest, ListsAreDecodedSideBySideOrOnTheAskingThreadAndUploaded) {
    for (int workers : {3, 0}) {
        SCOPED_TRACE(workers);
        eng::TextureLoader loader(workers);
        std::atomic<int> decoded = 0;
        auto a = lazy(0xFF0000FF, decoded), b = lazy(0x00FF00FF, decoded), c = lazy(0x0000FFFF, decoded);
        EXPECT_FALSE(a->resident());
        loader.loadNow({a.get(), b.get(), c.get()});
        EXPECT_TRUE(a->resident() && b->resident() && c->resident());
        EXPECT_EQ(decoded, 3);
        EXPECT_FALSE(a->keepsPixels()) << "no decoded copy stays";
        loader.loadNow({a.get()});
        EXPECT_EQ(decoded, 3) << "what is in is not decoded again";
        a->evict();
        EXPECT_FALSE(a->resident());
        loader.request(a.get());
        for (int i = 0; i < 2000 && !a->resident(); ++i) {
            loader.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(a->resident()) << "a request is uploaded by a later poll";
        EXPECT_EQ(loader.pending(), 0);
    }
}

TEST_F(TextureLoaderTest, ADecodersErrorReachesTheWaiterAndAForgottenSourceIsNotTouched) {
    eng::TextureLoader loader(2);
    auto broken = std::make_unique<eng::TextureSource>(
        8, 8, false, eng::Graphics::currentRenderer(), []() -> std::optional<eng::Bitmap> {
            throw std::runtime_error("asset \"x\" is not a readable picture");
        });
    try {
        loader.loadNow({broken.get()});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "asset \"x\" is not a readable picture");
    }
    // A source freed while a worker decodes it: the result is dropped, nothing reaches the freed source.
    std::atomic<bool> release = false;
    auto slow = std::make_unique<eng::TextureSource>(8, 8, false, eng::Graphics::currentRenderer(),
                                                     [&release]() -> std::optional<eng::Bitmap> {
                                                         while (!release) std::this_thread::yield();
                                                         return eng::Bitmap(8, 8, 0xFFFFFFFF);
                                                     });
    loader.request(slow.get());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    loader.forget(slow.get());
    slow.reset();
    release = true;
    for (int i = 0; i < 2000 && loader.pending() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(loader.poll(), 0);
}

TEST_F(TextureLoaderTest, AFrameLackingALetGoPictureDecodesItAndDrawsItAll) {
    std::atomic<int> decoded = 0;
    auto green = lazy(0x00FF00FF, decoded);
    auto* image = app->stage().addChild(std::make_unique<eng::Image>(green->fullTexture()));
    image->setScale(10);
    app->step();
    EXPECT_EQ(app->lastFrame().pixel(24, 40), 0x00FF00FFu) << "brought in for its first frame";
    EXPECT_EQ(decoded, 1);
    // The screen changes: a frame that does not draw it lets it go; the next that does brings it back.
    image->setVisible(false);
    app->graphics().trimAfterNextFrame();
    app->step();
    EXPECT_FALSE(green->resident());
    image->setVisible(true);
    app->step();
    EXPECT_EQ(app->lastFrame().pixel(24, 40), 0x00FF00FFu);
    EXPECT_EQ(decoded, 2);
    app->stage().removeChild(image);
}

TEST_F(TextureLoaderTest, DecodedPicturesHeldAtOnceStayWithinTheBudget) {
    // Three workers, room for two of these pictures: never three decoded at once, however many are
    // asked for; a picture larger than the whole budget is decoded alone; and one decoded ahead and left
    // waiting does not keep the budget from those the caller waits for.
    const size_t picture = 48 * 80 * 4;
    eng::TextureLoader loader(3, 2 * picture);
    std::atomic<int> decoding = 0, most = 0, decoded = 0;
    auto counted = [&](int w, int h) {
        auto s = std::make_unique<eng::TextureSource>(
            w, h, false, eng::Graphics::currentRenderer(), [&, w, h]() -> std::optional<eng::Bitmap> {
                const int now = ++decoding;
                for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                --decoding;
                ++decoded;
                return eng::Bitmap(w, h, 0xFF00FFFF);
            });
        s->setEvictable(true);
        return s;
    };
    std::vector<std::unique_ptr<eng::TextureSource>> sources;
    std::vector<eng::TextureSource*> list;
    for (int i = 0; i < 8; ++i) list.push_back(sources.emplace_back(counted(48, 80)).get());
    loader.loadNow(list);
    for (const eng::TextureSource* s : list) EXPECT_TRUE(s->resident());
    EXPECT_LE(most, 2) << "two decoded pictures at most, beside each other";
    EXPECT_GE(most, 1);
    EXPECT_LE(loader.peakHeldBytes(), 2 * picture);

    auto large = counted(200, 200);  // 160,000 bytes: more than the budget
    auto small = counted(48, 80);
    loader.loadNow({large.get(), small.get()});
    EXPECT_TRUE(large->resident() && small->resident()) << "a picture beyond the budget is decoded alone";

    // Decoded ahead, never uploaded by a poll: the caller's own list is still brought in.
    auto ahead1 = counted(48, 80), ahead2 = counted(48, 80), wanted = counted(48, 80);
    loader.request(ahead1.get());
    loader.request(ahead2.get());
    for (int i = 0; i < 2000 && decoded < 12; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    loader.loadNow({wanted.get()});
    EXPECT_TRUE(wanted->resident()) << "what was decoded ahead made room for it";
    loader.poll();
    EXPECT_EQ(loader.pending(), 0);
    EXPECT_TRUE(ahead1->resident() && ahead2->resident());
}

TEST_F(TextureLoaderTest, APictureBroughtInKnowsItsPaintedAndOpaquePartsAsOneGivenItsPixels) {
    // The workers look at the decoded pixels (painted bounds, opaque bits), the main thread only uploads:
    // what is known afterwards is what a picture made from the same pixels knows.
    eng::Bitmap pixels(100, 60, 0x00000000);
    for (int y = 10; y < 50; ++y)
        for (int x = 20; x < 90; ++x) pixels.setPixel(x, y, x < 70 ? 0x336699FF : 0x33669980);
    eng::TextureLoader loader(2);
    auto lazySource =
        std::make_unique<eng::TextureSource>(100, 60, false, eng::Graphics::currentRenderer(),
                                             [pixels]() -> std::optional<eng::Bitmap> { return pixels; });
    lazySource->setEvictable(true);
    loader.loadNow({lazySource.get()});
    ASSERT_TRUE(lazySource->resident());
    const auto given = eng::Graphics::createTexture(pixels);
    auto same = [](const eng::Rect& a, const eng::Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    EXPECT_TRUE(same(lazySource->contentArea(), given->contentArea()));
    EXPECT_FALSE(lazySource->blank());
    const eng::Rect whole{0, 0, 100, 60};
    EXPECT_TRUE(same(lazySource->opaqueWithin(whole), given->opaqueWithin(whole)));
    EXPECT_GT(lazySource->opaqueWithin(whole).width, 0) << "its opaque part is known";
}
