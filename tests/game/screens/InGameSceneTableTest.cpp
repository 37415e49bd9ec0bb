// The kitchen's whole scene table, recipe by recipe: each recipe is cooked from the choice to its ending
// the way its stations end their scenes, and every scene entered must start its station with its argument,
// stop the one before, set the board and bring out the plate or the ending; then replay goes back to the
// choice.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

namespace {

enum class Board { Leave, Shown, Hidden };
enum class Ends { Clear, Next, Ending };

struct Row {
    int n;
    std::string stops, starts;  // station names ("": none)
    int arg;
    Board board;
    std::string extra;  // the plate shown with the decoration, or "EndingScreen"
    Ends ends;          // how the station ends the scene
};

const std::vector<std::vector<Row>> RECIPES = {
    {
        {1, "", "MenuObjCut", 1, Board::Leave, "", Ends::Clear},
        {2, "MenuObjCut", "MenuObjBatter", 0, Board::Shown, "", Ends::Next},
        {3, "MenuObjBatter", "MenuObjMixMeat", 1, Board::Shown, "", Ends::Next},
        {4, "MenuObjMixMeat", "MenuObjBatter", 2, Board::Shown, "", Ends::Clear},
        {5, "MenuObjBatter", "MenuObjRange", 5, Board::Hidden, "", Ends::Clear},
        {6, "MenuObjRange", "MenuObjCut", 6, Board::Leave, "", Ends::Clear},
        {7, "MenuObjCut", "MenuObjBowl", 7, Board::Leave, "", Ends::Clear},
        {8, "MenuObjBowl", "MenuObjCut", 8, Board::Leave, "", Ends::Clear},
        {9, "MenuObjCut", "MenuObjRange", 9, Board::Hidden, "", Ends::Clear},
        {10, "MenuObjRange", "MenuObjDeco", 10, Board::Leave, "MeatObj", Ends::Clear},
        {11, "MenuObjDeco", "", 0, Board::Leave, "EndingScreen", Ends::Ending},
    },
    {
        {12, "", "MenuObjCut", 12, Board::Leave, "", Ends::Clear},
        {13, "MenuObjCut", "MenuObjBatter", 3, Board::Shown, "", Ends::Next},
        {14, "MenuObjBatter", "MenuObjMixMeat", 2, Board::Shown, "", Ends::Next},
        {15, "MenuObjMixMeat", "MenuObjBatter", 5, Board::Shown, "", Ends::Clear},
        {16, "MenuObjBatter", "MenuObjRange", 16, Board::Hidden, "", Ends::Clear},
        {17, "MenuObjRange", "MenuObjCut", 17, Board::Leave, "", Ends::Clear},
        {18, "MenuObjCut", "MenuObjRange", 18, Board::Hidden, "", Ends::Clear},
        {19, "MenuObjRange", "MenuObjDeco", 19, Board::Leave, "CMeatObj", Ends::Clear},
        {20, "MenuObjDeco", "", 0, Board::Leave, "EndingScreen", Ends::Ending},
    },
    {
        {21, "", "MenuObjCut", 21, Board::Leave, "", Ends::Clear},
        {22, "MenuObjCut", "MenuObjBatter", 6, Board::Shown, "", Ends::Next},
        {23, "MenuObjBatter", "MenuObjMixMeat", 3, Board::Shown, "", Ends::Next},
        {24, "MenuObjMixMeat", "MenuObjBatter", 8, Board::Shown, "", Ends::Clear},
        {25, "MenuObjBatter", "MenuObjRange", 25, Board::Hidden, "", Ends::Clear},
        {26, "MenuObjRange", "MenuObjCut", 26, Board::Leave, "", Ends::Clear},
        {27, "MenuObjCut", "MenuObjBowl", 27, Board::Leave, "", Ends::Clear},
        {28, "MenuObjBowl", "MenuObjDeco", 28, Board::Leave, "FMeatObj", Ends::Clear},
        {29, "MenuObjDeco", "", 0, Board::Leave, "EndingScreen", Ends::Ending},
    },
};

const std::array<std::string, 6> STATIONS = {"MenuObjCut",   "MenuObjBatter", "MenuObjMixMeat",
                                             "MenuObjRange", "MenuObjBowl",   "MenuObjDeco"};

class InGameSceneTable : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(InGameSceneTable, EachSceneOfTheRecipeDoesWhatItsRowSays) {
    const int recipe = GetParam();
    GameHarness::Options o;
    o.scene = 0;
    GameHarness h(o);
    InGame& k = h.inGame();
    auto visible = [&](const std::string& name) { return h.get("Game/InGame/" + name).visible(); };
    bool board = visible("board");
    const size_t mark = h.events("scene").size();

    k.select(recipe);
    for (const Row& row : RECIPES[static_cast<size_t>(recipe)]) {
        SCOPED_TRACE("scene " + std::to_string(row.n));
        ASSERT_TRUE(h.advanceUntil([&] { return k.cScene() == row.n; }, 4)) << "now in " << k.cScene();
        const double enteredAt = h.events("scene").back()["t"];
        EXPECT_TRUE(visible("YoppaObj"));
        // The decoration menu waits for the plate: the ladle's end shows it (done here as it does).
        const bool decorating = row.starts == "MenuObjDeco";
        for (const std::string& station : STATIONS)
            EXPECT_EQ(visible(station), station == row.starts && !decorating)
                << station << (station == row.stops ? " (the station this scene stops)" : "");
        if (decorating) {
            k.showDecoMenu();
            EXPECT_TRUE(visible("MenuObjDeco"));
        }
        if (row.board != Board::Leave) board = row.board == Board::Shown;
        EXPECT_EQ(visible("board"), board) << "the board";
        if (!row.extra.empty()) {
            EXPECT_TRUE(visible(row.extra));
        }
        if (row.ends == Ends::Ending) {
            auto sounds = h.events("sound");
            EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const nlohmann::json& s) {
                return s["name"] == "csound8" && s["t"] == enteredAt;
            })) << "the ending's fanfare";
        }
        if (row.ends == Ends::Clear) k.clearScene();
        if (row.ends == Ends::Next) k.nextScene();
    }

    // The scene log of the whole chain, in order, with each station and its argument.
    auto scenes = h.events("scene");
    const auto& rows = RECIPES[static_cast<size_t>(recipe)];
    ASSERT_EQ(scenes.size() - mark, rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& e = scenes[mark + i];
        EXPECT_EQ(e["n"], rows[i].n);
        if (rows[i].starts.empty()) {
            EXPECT_FALSE(e.contains("station")) << e;
        } else {
            EXPECT_EQ(e.value("station", ""), rows[i].starts) << e;
            EXPECT_EQ(e.value("arg", -1), rows[i].arg) << e;
        }
    }

    // Replay: back to the choice, with the wall and the table.
    k.disposeTemporarily();
    k.initialize();
    EXPECT_EQ(k.cScene(), 0);
    EXPECT_TRUE(visible("bgT"));
    EXPECT_TRUE(visible("table"));
    EXPECT_FALSE(visible("YoppaObj"));
}

INSTANTIATE_TEST_SUITE_P(Recipes, InGameSceneTable, ::testing::Values(0, 1, 2));
