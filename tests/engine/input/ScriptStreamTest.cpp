// Script lines read from a pipe as they arrive: partial lines, the horizon, the end of input, bad lines.
#include "engine/input/ScriptStream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    void write(const std::string& text) {
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), ssize_t(text.size()));
    }
    void closeWriter() {
        ::close(fds[1]);
        fds[1] = -1;
    }
};
}  // namespace

TEST(ScriptStream, LinesArriveAsTheyAreWrittenAndMoveTheHorizon) {
    Pipe pipe;
    eng::ScriptStream stream(pipe.fds[0]);
    std::vector<eng::ScriptedInput> got;
    stream.read(false, got);  // nothing yet: returns at once
    EXPECT_TRUE(got.empty());
    EXPECT_DOUBLE_EQ(stream.horizon(), -1);
    pipe.write("# driver\n1.5 touch 0 began 10 20\n2 wa");
    stream.read(true, got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_DOUBLE_EQ(stream.horizon(), 1.5);  // the half line counts only once it is whole
    pipe.write("it\n");
    stream.read(true, got);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].action, eng::ScriptedInput::Action::Wait);
    EXPECT_DOUBLE_EQ(stream.horizon(), 2);
    pipe.write("3 key back");  // the last line needs no line break
    pipe.closeWriter();
    stream.read(true, got);
    EXPECT_TRUE(stream.ended());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].event.kind, eng::InputEvent::Kind::KeyBack);
}

TEST(ScriptStream, BadOrEndlessLinesNameTheirNumber) {
    const std::pair<std::string, int> table[] = {
        {"1 wait\n2 touch 4294967296 began 0 0\n", 2},
        {"1 wait\n" + std::string(eng::TouchScript::MAX_LINE_BYTES + 10, '7'), 2},  // never ends its line
    };
    for (const auto& [text, line] : table) {
        Pipe pipe;
        eng::ScriptStream stream(pipe.fds[0]);
        pipe.write(text);
        std::vector<eng::ScriptedInput> got;
        try {
            while (!stream.ended()) stream.read(true, got);
            ADD_FAILURE() << "accepted";
        } catch (const eng::TouchScriptError& e) {
            EXPECT_EQ(e.line(), line) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 200u);
        }
    }
}
