// The tongs' states: open and empty, or closed around one of the pieces.
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/objects/TongsObj.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

// A single pair of tongs is taken through all the types without `destroy()` in between, so each
// `init()` must replace whatever the one before it set.
TEST(TongsObjTest, EachTypeShowsItsArmsAndPiece) {
    GameHarness h({.scene = 0});  // the kitchen opens at the choice at once
    auto* tongs = &h.get<TongsObj>("Game/InGame/tongsLayer/TongsObj");
    ASSERT_TRUE(tongs);
    EXPECT_FALSE(tongs->visible());
    auto* lower = &h.get<eng::MovieClip>("Game/InGame/tongsLayer/TongsObj/tongsB");
    auto* upper = &h.get<eng::MovieClip>("Game/InGame/tongsLayer/TongsObj/tongsT");
    auto* piece = &h.get<eng::Image>("Game/InGame/tongsLayer/TongsObj/piece");
    ASSERT_TRUE(lower && upper && piece);
    // The arms' places are checked once, before the first `init()`; the cases below look only at
    // their frames.
    EXPECT_FLOAT_EQ(lower->x(), -7);
    EXPECT_FLOAT_EQ(lower->y(), -170);
    EXPECT_FLOAT_EQ(upper->x(), -58);
    EXPECT_FLOAT_EQ(upper->y(), -160);

    struct Case {
        int type;
        const char* picture;  // nullptr: none
        float x, y, scale;
    };
    // The order matters. Type 0 follows a held piece, so the piece must be hidden again, and type
    // 1 follows the 0.8 scale of type 2, so the scale must return to 1.
    const Case cases[] = {
        {7, "fryDishPotato0000", -60, -20, 1}, {0, nullptr, 0, 0, 1},
        {2, "ccMeat0002", -160, -30, 0.8f},    {1, "cMeat0002", -130, -30, 1},
        {6, "fryDishMat0002", -130, -30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        tongs->init(c.type);
        EXPECT_TRUE(tongs->visible());
        const int armFrame = c.picture ? 1 : 0;  // 0 open, 1 closed
        EXPECT_EQ(lower->currentFrame(), armFrame);
        EXPECT_EQ(upper->currentFrame(), armFrame);
        EXPECT_EQ(piece->visible(), c.picture != nullptr);
        // With no picture there is no texture to look up, and the zeros in that case are only
        // fillers that are not compared.
        if (!c.picture) continue;
        const eng::Texture* tex = Assets::getAtlas().texture(c.picture);
        EXPECT_EQ(piece->texture(), tex);
        EXPECT_FLOAT_EQ(piece->textureWidth(), tex->width());  // the piece takes its picture's size
        EXPECT_FLOAT_EQ(piece->x(), c.x);
        EXPECT_FLOAT_EQ(piece->y(), c.y);
        EXPECT_FLOAT_EQ(piece->scaleX(), c.scale);
    }
    // Drawn lower arm, piece, upper arm: the piece lies between the arms.
    auto* c = static_cast<eng::Container*>(tongs);
    // Children with a lower index are drawn first, so the order of the indices is the order of the
    // layers.
    EXPECT_LT(c->indexOf(lower), c->indexOf(piece));
    EXPECT_LT(c->indexOf(piece), c->indexOf(upper));
    // The last case left the tongs visible and holding a piece, so this shows that `destroy()`
    // hides them even when they are closed.
    tongs->destroy();
    EXPECT_FALSE(tongs->visible());
}
