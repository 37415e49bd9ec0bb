// The plating scripts in docs/scripts played by the program as a script runner would: in each plating
// scene the ladle pours, a dish, a sauce drawing and two stickers are chosen, both stickers are dragged
// somewhere else, and the next button leads to the recipe's ending scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform/desktop/TempFolder.h"

namespace fs = std::filesystem;

TEST(PlatingScript, EachPlatingScriptDecoratesThePlateAndReachesTheEnding) {
    for (int scene : {10, 19, 28}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        const fs::path script =
            fs::path(CRUMBELO_SOURCE_DIR) / ("docs/scripts/plating" + std::to_string(scene) + ".txt");
        ASSERT_TRUE(fs::exists(script)) << script;
        TempFolder tmp;
        const std::string command =
            "cd '" + tmp.path().string() + "' && '" CRUMBELO_PATH "' --headless --scene " +
            std::to_string(scene) + " --seed 1 --seconds 20 --storage store --touches '" +
            fs::absolute(script).string() + "' --events events.jsonl > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(tmp.path() / "events.jsonl");
        std::vector<std::string> decos;
        std::map<std::string, nlohmann::json> placed, last;  // sticker -> where it was put, its last offer
        int stickers = 0;
        bool ending = false;
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json e = nlohmann::json::parse(line);
            const std::string ev = e.value("ev", "");
            if (ev == "plateDeco") {
                decos.push_back(e.value("what", ""));
                if (e["what"] == "sticker") placed["sticker" + std::to_string(1 + stickers++)] = e;
            }
            if (ev == "expect" && e.value("what", "") == "drag") last[e.value("target", "")] = e;
            if (ev == "scene" && e.value("n", -1) == scene + 1) ending = true;
        }
        EXPECT_EQ(decos, (std::vector<std::string>{"dish", "sauce", "sticker", "sticker"}));
        // Both stickers lie far from where they were put (the sauce drawing is deco 0 of the layer).
        for (const char* s : {"sticker1", "sticker2"}) {
            ASSERT_TRUE(last.count(s)) << s << " was never offered as a drag";
            const float px = placed[s]["x"].get<float>() + 45, py = placed[s]["y"].get<float>() + 45;
            const float x = last[s]["path"][0][0].get<float>(), y = last[s]["path"][0][1].get<float>();
            EXPECT_GT(std::hypot(x - px, y - py), 100) << s;
        }
        EXPECT_TRUE(ending)
            << "the next button did not lead to the ending; if the plate or the ladle changed, "
               "write the script again";
    }
}
