// The cutting board played as a child plays it: every ingredient kind from its presentation to nextObj,
// driven by the strokes and taps its own expect lines describe.
#include "game/objects/maker/CutTemplete.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "game/objects/maker/CutLibrary.h"
#include "tests/game/objects/maker/CutBoardFixture.h"

using cut_test::Board;
using T = CutTemplete;

namespace {

// How many cuts or taps a kind takes, from the frame counts of its pictures.
int expectedGestures(int cutType, int nBody, int nCut) {
    switch (cutType) {
        case T::CUT_ONCE:
        case T::CUT_PUSH:
            return nBody - 1;
        case T::CUT_ROLL_CUT:
        case T::PEEL_CUT_TWICE:
            return nBody - 1 + nCut;
        case T::PEEL_CUT_ONCE:
            return nCut;
        case T::CUT_CUT:
        case T::CUT_PUSH_ONCE:
            return nBody - 1 + nCut - 1;
        case T::CUT_ONCE_PUSH:
            return 1 + nCut;
        case T::CUT_ROW_ONCE:
            return 1;
    }
    return -1;
}

bool isPeelKind(int cutType) {
    return cutType == T::PEEL_CUT_ONCE || cutType == T::PEEL_CUT_TWICE;
}

}  // namespace

TEST(CutTemplete, KindsWithoutARowRegisterNothing) {
    Board b;
    const size_t children = b.board->numChildren();
    const size_t bodies = b.board->bodyLayer()->numChildren();
    for (int kind : {T::LEMON, 9, -1, 26, 1000}) {
        b.board->addObj(kind, {{Assets::getAtlas2().texture("meat0000")}});
        EXPECT_FALSE(b.board->isRegistered(kind)) << kind;
    }
    EXPECT_EQ(b.board->numChildren(), children);
    EXPECT_EQ(b.board->bodyLayer()->numChildren(), bodies);
    for (const auto& a : cut_test::kindArt()) EXPECT_TRUE(b.board->isRegistered(a.kind)) << a.body;
}

// One pass over every kind: the gestures its frame counts promise, its sounds, what stays on the board.
TEST(CutTemplete, EveryKindPlaysThroughFromItsExpectLines) {
    Board b;
    for (const auto& a : cut_test::kindArt()) {
        const int kind = a.kind;
        SCOPED_TRACE(CutLibrary::kindName(kind));
        const CutRow& row = *CutLibrary::row(kind);
        eng::MovieClip* body = b.board->bodyOf(kind);
        eng::MovieClip* cutBody = b.board->cutBodyOf(kind);
        const int nBody = body->numFrames(), nCut = cutBody ? cutBody->numFrames() : 0;

        const size_t cutsBefore = b.cutCount();
        const size_t ppokBefore = b.h.events("sound").size();
        b.board->showFood(kind);
        EXPECT_EQ(b.h.events("sound").at(ppokBefore).value("name", ""), "SOUND_ppok_LOW");
        EXPECT_EQ(b.board->step(), isPeelKind(row.cutType) ? -1 : 0);

        const int finishedBefore = b.board->finished;
        const int peelStrokes = isPeelKind(row.cutType) ? 1 : 0;
        const std::string name = CutLibrary::kindName(kind);
        const int gestures = b.playToEnd(20, [&](int n) {
            if (n == 2) {
                b.h.advance(0.25);
                b.h.shootIfAsked("cut_" + name + "_mid");
            }
        });
        b.h.advance(0.5);
        b.h.shootIfAsked("cut_" + name + "_end");
        EXPECT_EQ(b.board->finished, finishedBefore + 1) << b.h.dumpTree();
        EXPECT_EQ(gestures, expectedGestures(row.cutType, nBody, nCut) + peelStrokes);
        EXPECT_EQ(static_cast<int>(b.cutCount() - cutsBefore), expectedGestures(row.cutType, nBody, nCut));
        if (peelStrokes) {
            EXPECT_GE(b.board->hitCnt(), row.hitMax);
        }

        // What is left: the last frame of whatever the last cut worked on; a clipped body shows nothing.
        switch (row.cutType) {
            case T::CUT_ONCE:
            case T::CUT_PUSH:
            case T::CUT_ROW_ONCE:
                EXPECT_EQ(body->currentFrame(), nBody - 1);
                EXPECT_TRUE(body->visible());
                break;
            case T::CUT_ROLL_CUT:
            case T::PEEL_CUT_TWICE:
            case T::PEEL_CUT_ONCE:
                EXPECT_EQ(cutBody->currentFrame(), nCut - 1);
                EXPECT_TRUE(cutBody->visible());
                ASSERT_TRUE(b.board->bodyLayer()->clipRect().has_value());
                EXPECT_EQ(b.board->bodyLayer()->clipRect()->width, 0) << "nothing of the body remains";
                break;
            default:
                EXPECT_EQ(cutBody->currentFrame(), nCut - 1);
                EXPECT_TRUE(cutBody->visible());
                break;
        }
        EXPECT_FALSE(b.board->currentLine()->visible());
        EXPECT_EQ(b.board->currentLine()->x(), T::LINE_PARK_X);
        b.h.advance(0.1);
        b.board->destroyObj();
        b.h.advance(0.3);
    }

    // Every cut made its kind's sounds: a knife cut its cut sound, a tap the high pop.
    std::map<std::string, std::set<std::string>> heard;  // cut sound kind -> sounds heard with its cuts
    for (const auto& cut : b.h.events("cut")) {
        const double t = cut.value("t", -1.0);
        const std::string ingredient = cut.value("ingredient", "");
        int kind = -1;
        for (int k = 0; k < T::KIND_COUNT; ++k)
            if (ingredient == CutLibrary::kindName(k)) kind = k;
        ASSERT_GE(kind, 0);
        const CutRow& row = *CutLibrary::row(kind);
        const bool tap = T::isTapStage(row.cutType, cut.value("stage", 0));
        std::set<std::string> at;
        for (const auto& snd : b.h.events("sound"))
            if (std::abs(snd.value("t", -1.0) - t) < 1e-6) at.insert(snd.value("name", ""));
        const std::string key = tap ? "tap" : std::to_string(row.cutSound);
        if (tap) {
            EXPECT_TRUE(at.count("SOUND_ppok_HIGH")) << ingredient;
        } else if (row.cutSound == T::CUT_SOUND_NORMAL) {
            EXPECT_TRUE(at.count("SOUND_MATERIAL_CUT0")) << ingredient;
            EXPECT_NE(at.count("SOUND_DOMA_KNIFE0"), at.count("SOUND_DOMA_KNIFE1")) << ingredient;
        } else if (row.cutSound == T::CUT_SOUND_SMALL) {
            EXPECT_NE(at.count("SOUND_DOMA_KNIFE_LOW0"), at.count("SOUND_DOMA_KNIFE_LOW1")) << ingredient;
        } else if (row.cutSound == T::CUT_SOUND_ROW) {
            EXPECT_TRUE(at.count("SOUND_MATERIAL_CUT0") && at.count("SOUND_DOMA_KNIFE2")) << ingredient;
        }
        heard[key].insert(at.begin(), at.end());
    }
    // Both knife sounds of each pair come up over the run (even odds).
    EXPECT_TRUE(heard["0"].count("SOUND_DOMA_KNIFE0") && heard["0"].count("SOUND_DOMA_KNIFE1"));
    EXPECT_TRUE(heard["1"].count("SOUND_DOMA_KNIFE_LOW0") && heard["1"].count("SOUND_DOMA_KNIFE_LOW1"));
}

// The station's ingredients keep a child busy but not bored: three to six cuts or taps each.
TEST(CutTemplete, EveryStationIngredientTakesThreeToSixCuts) {
    Board b;
    for (int i = 0; i < 15; ++i) {
        const auto& a = cut_test::kindArt()[static_cast<size_t>(i)];
        const CutRow& row = *CutLibrary::row(a.kind);
        eng::MovieClip* cutBody = b.board->cutBodyOf(a.kind);
        const int n = expectedGestures(row.cutType, b.board->bodyOf(a.kind)->numFrames(),
                                       cutBody ? cutBody->numFrames() : 0);
        if (row.cutType == T::CUT_ROW_ONCE) {
            EXPECT_EQ(n, 1) << a.body << ": the row cut is one stroke";
            EXPECT_EQ(b.board->bodyOf(a.kind)->numFrames(), 1);
            continue;
        }
        EXPECT_GE(n, 3) << a.body;
        EXPECT_LE(n, 6) << a.body;
    }
}
