// Frame animations: frame timing, loop, completion, settable frame.
#include "engine/display/MovieClip.h"

#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/render/Texture.h"

namespace {
// The textures hold the source's address and the lists point into `textures`, so this object must
// outlive each clip made from it.
struct Frames {
    eng::TextureSource source{eng::Bitmap(40, 10), false, nullptr};
    std::vector<eng::Texture> textures;
    Frames() {
        for (int i = 0; i < 4; ++i) textures.emplace_back(&source, eng::Rect{float(i * 10), 0, 10, 10});
    }
    // Pointers are taken only once the vector is complete, since growing it could move the
    // textures.
    std::vector<const eng::Texture*> list() const {
        std::vector<const eng::Texture*> out;
        for (const auto& t : textures) out.push_back(&t);
        return out;
    }
};
}  // namespace

TEST(MovieClip, AdvancesAtItsFrameRateAndStopsOnTheLastFrameWithoutLoop) {
    Frames f;
    eng::MovieClip mc(f.list(), 10);
    mc.setLoop(false);
    int completes = 0;
    mc.setHandler(eng::Event::COMPLETE, [&](eng::Event&) { ++completes; });
    // A frame lasts 0.1 s at this rate. The running totals are 0.05, 0.15, 0.35 and 0.45 s, which
    // give frames 0, 1 and 3, and then the end at 0.4 s.
    mc.advanceTime(0.05);
    EXPECT_EQ(mc.currentFrame(), 0);
    mc.advanceTime(0.1);
    EXPECT_EQ(mc.currentFrame(), 1);
    mc.advanceTime(0.2);
    EXPECT_EQ(mc.currentFrame(), 3);
    EXPECT_EQ(completes, 0);
    mc.advanceTime(0.1);  // the last frame has been shown for its time
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(mc.isPlaying());
    mc.advanceTime(1.0);
    EXPECT_EQ(mc.currentFrame(), 3);
    EXPECT_EQ(completes, 1);
}

TEST(MovieClip, LoopWrapsAndReportsEachPass) {
    Frames f;
    eng::MovieClip mc(f.list(), 10);
    int completes = 0;
    mc.setHandler(eng::Event::COMPLETE, [&](eng::Event&) { ++completes; });
    // One pass of four frames takes 0.4 s; the 0.05 s left over falls in frame 0 of the next pass.
    // Looping is on unless switched off.
    mc.advanceTime(0.45);
    EXPECT_EQ(mc.currentFrame(), 0);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(mc.isPlaying());
}

TEST(MovieClip, CurrentFrameIsSettableAndStopDoesNotRewind) {
    Frames f;
    eng::MovieClip mc(f.list());
    EXPECT_EQ(mc.fps(), 12.f);
    mc.setCurrentFrame(2);
    mc.stop();
    mc.advanceTime(1.0);
    EXPECT_EQ(mc.currentFrame(), 2);
    EXPECT_EQ(mc.texture(), &f.textures[2]);
    // An index past the end is brought back to the last frame, 3.
    mc.setCurrentFrame(99);
    EXPECT_EQ(mc.currentFrame(), 3);
    EXPECT_EQ(mc.numFrames(), 4);
}

TEST(MovieClip, JugglerAdvancesItUntilItIsDestroyed) {
    Frames f;
    eng::Juggler j;
    auto mc = std::make_unique<eng::MovieClip>(f.list(), 10);
    j.add(mc.get());
    j.advance(0.15);
    EXPECT_EQ(mc->currentFrame(), 1);
    // Kept only to compare addresses after the clip is gone; it must not be dereferenced.
    eng::MovieClip* freed = mc.get();
    eng::MovieClip other(f.list(), 10);
    j.add(&other);
    mc.reset();
    EXPECT_FALSE(j.contains(freed));
    // The second clip joined after the first advance, so it has seen only 0.15 s and shows frame
    // 1.
    j.advance(0.15);  // no call into the freed clip (ASan run), and the others still run
    EXPECT_EQ(other.currentFrame(), 1);
}
