// The harness's own promises: a path names exactly one object or the test fails listing what it matched,
// and the tree a failure prints shows what is on screen first.
#include "tests/harness/GameHarness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "tests/harness/DisplayPath.h"

namespace {

// stage/ boxA/twin, boxB/twin, twin (direct), boxB/hiddenBox (hidden)/deep
struct Tree {
    eng::Stage stage{480, 800};
    eng::DisplayObject *twinA, *twinB, *direct;
    Tree() {
        auto* a = stage.addChild(std::make_unique<eng::Container>());
        a->setName("boxA");
        twinA = a->addChild(std::make_unique<eng::Quad>(10, 10));
        twinA->setName("twin");
        auto* b = stage.addChild(std::make_unique<eng::Container>());
        b->setName("boxB");
        auto* hidden = b->addChild(std::make_unique<eng::Container>());
        hidden->setName("hiddenBox");
        hidden->setVisible(false);
        hidden->addChild(std::make_unique<eng::Quad>(5, 5))->setName("deep");
        twinB = b->addChild(std::make_unique<eng::Quad>(10, 10));
        twinB->setName("twin");
        direct = stage.addChild(std::make_unique<eng::Quad>(10, 10));
        direct->setName("twin");
    }
};

}  // namespace

TEST(DisplayPathTest, ASegmentNamesADirectChildOrTheOneObjectBelow) {
    Tree t;
    EXPECT_EQ(DisplayPath::resolve(t.stage, "twin").object, t.direct) << "a direct child comes first";
    EXPECT_EQ(DisplayPath::resolve(t.stage, "boxA/twin").object, t.twinA);
    EXPECT_EQ(DisplayPath::resolve(t.stage, "boxB/twin").object, t.twinB);
    EXPECT_EQ(DisplayPath::resolve(t.stage, "deep").object->name(), "deep");
    EXPECT_EQ(DisplayPath::pathOf(t.twinB), "boxB/twin");
    auto missing = DisplayPath::resolve(t.stage, "boxA/deep");
    EXPECT_EQ(missing.object, nullptr);
    EXPECT_NE(missing.why.find("\"deep\" is nowhere below boxA"), std::string::npos) << missing.why;
}

TEST(DisplayPathTest, ASegmentMatchingSeveralObjectsListsThem) {
    Tree t;
    t.stage.removeChild(t.direct);
    auto r = DisplayPath::resolve(t.stage, "twin");
    EXPECT_EQ(r.object, nullptr);
    EXPECT_EQ(r.matches, (std::vector<eng::DisplayObject*>{t.twinA, t.twinB}));
    EXPECT_NE(r.why.find("names several objects"), std::string::npos) << r.why;
}

TEST(DisplayPathTest, TheDumpShowsVisibleObjectsFirstAndFoldsHiddenSubtrees) {
    Tree t;
    std::string dump = DisplayPath::dump(t.stage);
    EXPECT_EQ(dump.find("deep"), std::string::npos) << dump;
    EXPECT_NE(dump.find("hiddenBox (Container) x=0.0 y=0.0 hidden {1 inside, folded}"), std::string::npos)
        << dump;
    EXPECT_LT(dump.find("    twin"), dump.find("hiddenBox")) << "boxB's visible twin before its hidden box\n"
                                                             << dump;
}

// In a running game, get() fails the test with the path and what it matched, instead of crashing.
TEST(GameHarnessTest, GetFailsTheTestWithThePathInsteadOfCrashing) {
    GameHarness h({.boot = false});
    auto* twin1 = h.app().stage().addChild(std::make_unique<eng::Container>());
    twin1->setName("box1");
    twin1->addChild(std::make_unique<eng::Quad>(4, 4))->setName("twin");
    auto* twin2 = h.app().stage().addChild(std::make_unique<eng::Container>());
    twin2->setName("box2");
    twin2->addChild(std::make_unique<eng::Quad>(4, 4))->setName("twin");
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                h.get("twin");
            } catch (const std::runtime_error&) {
            }
        },
        "box1/twin\n      box2/twin");
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                h.get("Game/NoSuchThing");
            } catch (const std::runtime_error&) {
            }
        },
        "\"Game/NoSuchThing\"");
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                h.get<eng::Container>("box1/twin");
            } catch (const std::runtime_error&) {
            }
        },
        "is not of the type the test expects");
    EXPECT_EQ(&h.get<eng::Quad>("box2/twin"), twin2->childAt(0));
}

// A kill (SIGTERM: a test runner's time-out, a shell's kill) ends a test process while it plays the game:
// nothing in it catches the signal only to queue a quit event that a test stepping frames never reads. The
// test runs itself again as that process, which plays until it is killed.
TEST(GameHarnessTest, SigtermEndsATestProcessThatPlays) {
    if (std::getenv("CRUMBELO_SIGTERM_CHILD")) {
        GameHarness h;
        std::puts("playing");
        std::fflush(stdout);
        // Minutes of play; the parent's signal comes long before the end (which a caught signal reaches at
        // once: its frames no longer run).
        for (int i = 0; i < 60 * 600; ++i) h.frames(1);
        return;
    }
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string filter = "--gtest_filter=GameHarnessTest.SigtermEndsATestProcessThatPlays";
    char* argv[] = {const_cast<char*>("game_tests"), filter.data(), nullptr};
    std::vector<std::string> env{"CRUMBELO_SIGTERM_CHILD=1"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ASSERT_EQ(spawned, 0);
    std::string seen;
    char buffer[4096];
    ssize_t n = 0;
    while (seen.find("playing\n") == std::string::npos && (n = ::read(out[0], buffer, sizeof buffer)) > 0)
        seen.append(buffer, size_t(n));
    ASSERT_NE(seen.find("playing\n"), std::string::npos) << seen;
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) seen.append(buffer, size_t(n));
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
        << "the process went on after SIGTERM and ended by itself (status " << status << "):\n"
        << seen.substr(seen.size() > 2000 ? seen.size() - 2000 : 0);
}
