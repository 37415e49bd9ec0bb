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

// Each kind's cut kind, cut sound and peel target as the game's design gives them (not read from the
// game's own library, so a wrong row there shows).
struct Given {
    int cutType, cutSound, peelTarget;
};
const std::map<int, Given>& given() {
    static const std::map<int, Given> table = {
        {T::STRAWBERRY, {T::CUT_ONCE, T::CUT_SOUND_SMALL, 0}},
        {T::MEAT, {T::CUT_ROLL_CUT, T::CUT_SOUND_NORMAL, 0}},
        {T::GONION, {T::CUT_ONCE, T::CUT_SOUND_NORMAL, 0}},
        {T::MUSHROOM, {T::CUT_ONCE, T::CUT_SOUND_SMALL, 0}},
        {T::ONION, {T::CUT_ROLL_CUT, T::CUT_SOUND_NORMAL, 0}},
        {T::CABBAGE, {T::CUT_ONCE, T::CUT_SOUND_NORMAL, 0}},
        {T::PUMPKIN, {T::CUT_ROLL_CUT, T::CUT_SOUND_NORMAL, 0}},
        {T::CARROT, {T::CUT_ROLL_CUT, T::CUT_SOUND_NORMAL, 0}},
        {T::POTATO, {T::PEEL_CUT_TWICE, T::CUT_SOUND_NORMAL, 54}},
        {T::GARLIC, {T::CUT_PUSH, T::CUT_SOUND_SMALL, 0}},
        {T::CUCUMBER, {T::CUT_CUT, T::CUT_SOUND_NORMAL, 0}},
        {T::JULIENNE_CUCUMBER, {T::CUT_CUT, T::CUT_SOUND_NORMAL, 0}},
        {T::EGG, {T::CUT_PUSH_ONCE, T::CUT_SOUND_NORMAL, 0}},
        {T::PEA, {T::CUT_ONCE_PUSH, T::CUT_SOUND_NORMAL, 0}},
        {T::PINEAPPLE, {T::PEEL_CUT_ONCE, T::CUT_SOUND_NORMAL, 54}},
        {T::CUT_PINEAPPLE, {T::CUT_CUT, T::CUT_SOUND_NORMAL, 0}},
        {T::SLICE_MEAT, {T::CUT_ONCE, T::CUT_SOUND_NORMAL, 0}},
        {T::MINI_TOMATO, {T::CUT_PUSH_ONCE, T::CUT_SOUND_SMALL, 0}},
        {T::HERB, {T::CUT_ONCE, T::CUT_SOUND_SMALL, 0}},
        {T::POTATO_FRY, {T::PEEL_CUT_ONCE, T::CUT_SOUND_NORMAL, 54}},
        {T::SLICE_CMEAT, {T::CUT_ROW_ONCE, T::CUT_SOUND_ROW, 0}},
        {T::SLICE_FMEAT, {T::CUT_ROW_ONCE, T::CUT_SOUND_ROW, 0}},
        {T::CRUSH_EGG, {T::CUT_CUT, T::CUT_SOUND_NORMAL, 0}},
        {T::CRUSH_CUCUMBER, {T::CUT_ONCE, T::CUT_SOUND_SMALL, 0}},
    };
    return table;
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
    // Presenting a kind that is not there shows nothing and says nothing.
    const size_t sounds = b.h.events("sound").size();
    b.board->showFood(T::LEMON);
    b.board->showFood(9);
    b.h.advance(0.5);
    EXPECT_EQ(b.h.events("sound").size(), sounds);
    EXPECT_TRUE(b.h.events("cut_present").empty());
    EXPECT_EQ(b.board->nowType(), -1);
}

// Bottom to top: board, body layer, the cut bodies in registration order, skin, peeler, the four lines,
// hint arrow, cut flash, knife; every body in the body layer, hidden.
TEST(CutTemplete, DisplayOrderFollowsTheSetUp) {
    Board b;
    std::vector<std::string> expected = {"cutBoard", "bodyLayer"};
    for (const auto& a : cut_test::kindArt())
        if (b.board->cutBodyOf(a.kind))
            expected.push_back("cutBody_" + std::string(CutLibrary::kindName(a.kind)));
    for (const char* n :
         {"skin", "peeler", "lineS", "lineM", "lineB", "lineBB", "ArrowObj", "cutAni", "knife"})
        expected.push_back(n);
    std::vector<std::string> names;
    for (size_t i = 0; i < b.board->numChildren(); ++i) names.push_back(b.board->childAt(i)->name());
    EXPECT_EQ(names, expected);
    for (const auto& a : cut_test::kindArt())
        EXPECT_TRUE(b.board->bodyLayer()->contains(b.board->bodyOf(a.kind)));
    for (size_t i = 0; i < b.board->bodyLayer()->numChildren(); ++i)
        EXPECT_FALSE(b.board->bodyLayer()->childAt(i)->visible());
    EXPECT_FLOAT_EQ(b.h.get("TestBoard/cutBoard").x(), 5);
    EXPECT_FLOAT_EQ(b.h.get("TestBoard/cutBoard").y(), 345);
    EXPECT_EQ(b.h.get<eng::MovieClip>("TestBoard/cutAni").currentFrame(), 4) << "the flash rests on frame 4";
    EXPECT_FLOAT_EQ(b.knife().pivotX(), 30);
    EXPECT_FLOAT_EQ(b.knife().pivotY(), 80);
}

// One pass over every kind: the gestures its frame counts promise, its sounds, what stays on the board.
TEST(CutTemplete, EveryKindPlaysThroughFromItsExpectLines) {
    Board b;
    for (const auto& a : cut_test::kindArt()) {
        const int kind = a.kind;
        SCOPED_TRACE(CutLibrary::kindName(kind));
        ASSERT_TRUE(given().count(kind));
        const Given& row = given().at(kind);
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
            EXPECT_GE(b.board->hitCnt(), row.peelTarget);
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
        const Given& row = given().at(kind);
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
        const Given& row = given().at(a.kind);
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
