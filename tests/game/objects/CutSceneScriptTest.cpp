// The sample touch script of the first cutting scene, played by the program as a script runner would:
// the meat is cut, tapped along, salted and peppered, and the kitchen moves on to the flour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform/desktop/TempFolder.h"

namespace fs = std::filesystem;

TEST(CutSceneScript, TheSampleScriptPlaysSceneOneToItsClear) {
    const fs::path script = fs::path(CRUMBELO_SOURCE_DIR) / "docs/scripts/scene1.txt";
    ASSERT_TRUE(fs::exists(script)) << script;
    TempFolder tmp;
    const std::string command = "cd '" + tmp.path().string() +
                                "' && '" CRUMBELO_PATH
                                "' --headless --scene 1 --seed 1 --seconds 22 --storage store --touches '" +
                                fs::absolute(script).string() + "' --events events.jsonl > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(tmp.path() / "events.jsonl");
    std::vector<std::string> steps;
    double clear = -1, next = -1;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        const std::string ev = e.value("ev", "");
        if (ev == "cut_step") steps.push_back(e.value("step", ""));
        if (ev == "cut_clear" && e.value("scene", -1) == 1) clear = e.value("t", -1.0);
        if (ev == "scene" && e.value("n", -1) == 2) next = e.value("t", -1.0);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"SLICE_MEAT", "ANI_MEAT", "ANI_SOLT", "ANI_PEPPER"}));
    ASSERT_GT(clear, 0) << "scene 1 was not cleared; if the board changed, write the script again with "
                           "scripts/play-scene.py 1 docs/scripts/scene1.txt";
    EXPECT_NEAR(next - clear, 2.2, 0.02);
}
