// The command line: every option, and the errors that name what was wrong.
#include <gtest/gtest.h>

#include "game/app/CommandLine.h"

// Hands argument lists straight to CommandLine::parse and inspects the result it returns: the
// filled options, an error text and a help flag. Success shows as an empty error text, so the
// tests of valid input look at that before or along with the options. Rejected input is judged by
// the error text alone. The tests share no state and can run in any order.
TEST(CommandLine, ParsesEveryOption) {
    auto r = CommandLine::parse({"--headless",
                                 "--seconds",
                                 "2.5",
                                 "--screenshot",
                                 "s.png",
                                 "--touches",
                                 "t.txt",
                                 "--events",
                                 "e.jsonl",
                                 "--lang",
                                 "ko",
                                 "--size",
                                 "720x1280",
                                 "--storage",
                                 "/tmp/x",
                                 "--service",
                                 "http://127.0.0.1:9000/",
                                 "--seed",
                                 "77",
                                 "--scene",
                                 "18",
                                 "--photo",
                                 "/tmp/cat.jpg"});
    // Stops the test here if parsing failed, since the option checks below would then only add
    // misleading failures.
    ASSERT_EQ(r.error, "");
    const GameOptions& o = r.options;
    EXPECT_TRUE(o.app.headless);
    EXPECT_DOUBLE_EQ(o.app.seconds, 2.5);
    EXPECT_EQ(o.app.screenshotPath, "s.png");
    EXPECT_EQ(o.app.touchScriptPath, "t.txt");
    EXPECT_EQ(o.eventsPath, "e.jsonl");
    EXPECT_EQ(o.lang, "ko");
    // One argument fills two fields, split at the x: 720x1280 gives width 720 and height 1280.
    EXPECT_EQ(o.app.width, 720);
    EXPECT_EQ(o.app.height, 1280);
    EXPECT_EQ(o.storage, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o.service, "http://127.0.0.1:9000/");
    EXPECT_EQ(o.seed, 77u);
    EXPECT_EQ(o.scene, 18);
    EXPECT_EQ(o.photo, std::filesystem::path("/tmp/cat.jpg"));
}

TEST(CommandLine, DefaultsAndHelp) {
    auto r = CommandLine::parse({});
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(r.options.app.headless);
    EXPECT_EQ(r.options.app.width, 480);
    EXPECT_EQ(r.options.app.height, 800);
    EXPECT_EQ(r.options.service, "embedded");
    EXPECT_TRUE(CommandLine::parse({"--help"}).showHelp);
    // The list is kept by hand, so a new option goes unchecked in the help text until it is added
    // here or to the similar loop in the last test.
    for (const char* option : {"--headless", "--seconds", "--screenshot", "--touches", "--events", "--lang",
                               "--size", "--storage", "--service", "--seed", "--scene", "--photo"})
        EXPECT_NE(CommandLine::help().find(option), std::string::npos) << option;
}

TEST(CommandLine, ErrorsNameTheOption) {
    // Each row pairs the arguments with text the error must contain. Rows such as 7a and 480x800x2
    // begin with a valid value, so a parser that stops at the first unexpected character would
    // wrongly accept them.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "soon"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--lang", "ja"}, "--lang"},
        {{"--size", "480"}, "--size"},
        {{"--size", "0x800"}, "--size"},
        {{"--size", "480x800x2"}, "--size"},
        {{"--seed", "x"}, "--seed"},
        {{"--scene", "30"}, "--scene"},
        {{"--scene", "-1"}, "--scene"},
        {{"--scene", "7a"}, "--scene"},
        {{"--bogus"}, "--bogus"},
        {{"--service", "file:///etc/passwd"}, "--service"},
        {{"--service", "127.0.0.1:8787"}, "--service"},
        {{"--service", ""}, "--service"},
        {{"--aspect", "wide"}, "--aspect"},
        {{"--aspect"}, "--aspect"},
        {{"--art-scale", "3"}, "--art-scale"},
        {{"--art-scale", "1.5"}, "--art-scale"},
    };
    for (const auto& [args, needle] : cases) {
        auto r = CommandLine::parse(args);
        // Only a substring is required, so the wording may change freely. Wrongly accepted input
        // fails too, because an empty error cannot contain the option. Every row needs at least
        // one argument, as args[0] labels the failure.
        EXPECT_NE(r.error.find(needle), std::string::npos) << args[0] << " -> " << r.error;
    }
}

TEST(CommandLine, TheWindowsSizeShapeAndPictureScale) {
    const struct {
        std::vector<std::string> args;
        bool fitScreen, keepAspect;
        // Zero stands for automatic: leaving out --art-scale and passing auto both give it.
        int contentScale;
    } cases[] = {
        {{}, true, true, 0},  // a window as large as the screen allows, the stage kept in its shape
        {{"--size", "1080x2400"}, false, true, 0},  // --size still forces the size
        {{"--headless"}, false, true, 0},           // headless: 480 x 800 unless told
        {{"--aspect", "stretch"}, true, false, 0},
        {{"--aspect", "keep", "--art-scale", "2"}, true, true, 2},
        {{"--art-scale", "1"}, true, true, 1},
        {{"--art-scale", "auto"}, true, true, 0},
    };
    for (const auto& c : cases) {
        auto r = CommandLine::parse(c.args);
        // A parse error ends the whole test, leaving later rows unchecked, while a mismatch below
        // lets the loop go on.
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.app.fitScreen, c.fitScreen) << testing::PrintToString(c.args);
        EXPECT_EQ(r.options.app.keepAspect, c.keepAspect) << testing::PrintToString(c.args);
        EXPECT_EQ(r.options.app.contentScale, c.contentScale) << testing::PrintToString(c.args);
    }
    for (const char* option : {"--aspect", "--art-scale"})
        EXPECT_NE(CommandLine::help().find(option), std::string::npos) << option;
}
