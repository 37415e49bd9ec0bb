// The touch-script format: every kind of line, ordering, and errors naming the line.
#include "engine/input/TouchScript.h"

#include <gtest/gtest.h>

using eng::InputEvent;
using eng::TouchPhase;
using eng::TouchScript;

// The input is out of order on purpose: the entry at 2.5 stands before the one at 1, so script[0]
// comes from the fourth line of the text. Of the ten lines, two comments and one blank give no
// entry, which leaves seven.
TEST(TouchScript, ParsesEveryKindOfLineSortedByTime) {
    auto script = TouchScript::parse(
        "# a comment\n"
        "\n"
        "2.5 touch 1 moved 100 200.5\r\n"
        "1 touch 0 began 10 20\n"
        "  # indented comment\n"
        "3 touch 1 ended 0 0\n"
        "4 key back\n"
        "5 app background\n"
        "5 app foreground\n"
        "6.25 alert 1\n");
    // ASSERT rather than EXPECT, since the checks below index up to script[6] and would read past
    // the end of a shorter script.
    ASSERT_EQ(script.size(), 7u);
    EXPECT_DOUBLE_EQ(script[0].time, 1);
    EXPECT_EQ(script[0].event.kind, InputEvent::Kind::Touch);
    EXPECT_EQ(script[0].event.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(script[0].event.x, 10);
    EXPECT_EQ(script[1].event.touchId, 1);
    EXPECT_EQ(script[1].event.phase, TouchPhase::Moved);
    // This line ends in \r\n, so the carriage return must not spoil the last number.
    EXPECT_FLOAT_EQ(script[1].event.y, 200.5f);
    EXPECT_EQ(script[2].event.phase, TouchPhase::Ended);
    EXPECT_EQ(script[3].event.kind, InputEvent::Kind::KeyBack);
    EXPECT_EQ(script[4].event.kind, InputEvent::Kind::AppBackground);  // equal times keep file order
    EXPECT_EQ(script[5].event.kind, InputEvent::Kind::AppForeground);
    EXPECT_EQ(script[6].event.kind, InputEvent::Kind::Alert);
    EXPECT_EQ(script[6].event.alertButton, 1);
}

TEST(TouchScript, BadLinesAreReportedWithTheirNumber) {
    // Each row pairs one bad line with a piece of text its error must contain, usually the
    // offending word or the name of the field at fault.
    const std::pair<const char*, const char*> table[] = {
        {"soon touch 0 began 1 2", "time"},
        {"1 touch 0 pressed 1 2", "pressed"},
        {"1 touch 0 began 1", "X Y"},
        {"1 touch x began 1 2", "touch id"},
        {"1 key home", "home"},
        {"1 app sleep", "sleep"},
        {"1 alert", "alert"},
        {"1 shake", "shake"},
        {"1 touch 0 began 1 2 3", "\"3\""},
        {"-1 key back", "time"},
        // Ids and button numbers become ints: larger ones would wrap onto other touches.
        {"1 touch 4294967296 began 1 2", "touch id"},
        {"1 touch 1099511627776 ended 1 2", "touch id"},
        {"1 touch 2147483648 began 1 2", "touch id"},
        {"1 alert 1099511627776", "alert button"},
        {"1 shot", "file name"},
        {"1 wait now", "\"now\""},
    };
    for (auto [line, mention] : table) {
        SCOPED_TRACE(line);
        // The bad line is always the third: a comment and a valid entry come first, so the
        // expected number 3 also shows that comment lines are counted.
        std::string text = std::string("# header\n0 key back\n") + line + "\n";
        try {
            // If parse returns, the failure is recorded without leaving the test, so the remaining
            // rows still run.
            TouchScript::parse(text);
            ADD_FAILURE() << "accepted";
        } catch (const eng::TouchScriptError& e) {
            EXPECT_EQ(e.line(), 3);
            EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
        }
    }
}

TEST(TouchScript, MissingFileIsAClearError) {
    EXPECT_THROW(TouchScript::load("/nonexistent/touches.txt"), std::runtime_error);
}

TEST(TouchScript, ShotAndWaitLinesAreKeptInTimeOrder) {
    // A shot's path is the rest of its line: the inner spaces stay and the two trailing ones are
    // dropped. The touch id is the largest 32-bit int, the last value accepted before the
    // 2147483648 refused above.
    auto script =
        TouchScript::parse("2 wait\n1.5 shot out dir/first shot.png  \n2 touch 2147483647 began 0 0\n");
    ASSERT_EQ(script.size(), 3u);
    EXPECT_EQ(script[0].action, eng::ScriptedInput::Action::Shot);
    EXPECT_EQ(script[0].path, "out dir/first shot.png");
    EXPECT_EQ(script[1].action, eng::ScriptedInput::Action::Wait);
    EXPECT_DOUBLE_EQ(script[1].time, 2);
    // The wait and this touch share time 2, so they stay in file order, behind the shot at 1.5.
    EXPECT_EQ(script[2].action, eng::ScriptedInput::Action::Input);
    EXPECT_EQ(script[2].event.touchId, 2147483647);
}

TEST(TouchScript, HostileInputIsRefusedWithAShortEscapedExcerpt) {
    // A huge line: the error quotes only its start, control bytes escaped.
    std::string huge = "1 touch \x01\x1b[2J" + std::string(1 << 20, 'A');
    try {
        TouchScript::parse("0 key back\n" + huge + "\n");
        ADD_FAILURE() << "accepted";
    } catch (const eng::TouchScriptError& e) {
        std::string what = e.what();
        EXPECT_EQ(e.line(), 2);
        // The bad line holds over a million characters, so a message under 200 can't be quoting it
        // whole.
        EXPECT_LT(what.size(), 200u);
        EXPECT_EQ(what.find('\x1b'), std::string::npos);
        // The doubled backslash makes this a search for four visible characters, not for the
        // escape byte ruled out just above.
        EXPECT_NE(what.find("\\x1b"), std::string::npos) << what;
    }
    const std::pair<const char*, const char*> files[] = {
        {"/", "folder"},                     // a folder is not an empty script
        {"/dev/zero", "larger than 16 MB"},  // read up to the limit, never without end
    };
    for (auto [path, mention] : files) {
        SCOPED_TRACE(path);
        try {
            // The type caught below is std::runtime_error, as neither fault belongs to a numbered
            // line of a script.
            TouchScript::load(path);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
        }
    }
}
