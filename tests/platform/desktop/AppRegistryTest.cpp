// The app registry file: missing or broken means no apps; only installed apps can be started.
#include "platform/desktop/AppRegistry.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeStorage.h"

using plat::AppRegistry;
using plat::FakeStorage;

namespace {
// Runs AppRegistry over a FakeStorage whose registry file the tests write themselves at this path.
// Questions about installed and running apps are answered from that file, and startApp() adds to
// the running ones. The path has to be the one the registry reads, or the tests with a valid file
// would find no apps.
const std::filesystem::path FILE_PATH = std::filesystem::path("/fake/private") / AppRegistry::FILE_NAME;
}

TEST(AppRegistryTest, MissingOrBrokenFileIsAnEmptyRegistry) {
    // The null entry stands for no file at all. The others are empty, cut off, valid JSON of the
    // wrong shape, or bytes that are not UTF-8.
    const char* broken[] = {nullptr,
                            "",
                            "{\"installed\": [\"com.a\"",
                            "[\"com.a\"]",
                            "\"com.a\"",
                            "{\"installed\": \"com.a\"}",
                            "{\"installed\": {\"com.a\": true}}",
                            "\xff\xfe{}"};
    for (const char* text : broken) {
        FakeStorage storage;
        if (text) storage.putText(FILE_PATH, text);
        AppRegistry apps(storage);
        EXPECT_FALSE(apps.isInstalled("com.a")) << (text ? text : "(missing)");
        EXPECT_FALSE(apps.isRunning("com.a"));
        EXPECT_FALSE(apps.startApp("com.a"));
        // Asked again because a refused start must not leave the app marked as running.
        EXPECT_FALSE(apps.isRunning("com.a"));
    }
}

TEST(AppRegistryTest, ValidFileAndStartingApps) {
    FakeStorage storage;
    // The 7 and the null are skipped without losing "com.a" and "com.b" around them, and the
    // unknown key "x" does no harm.
    storage.putText(FILE_PATH, R"({"installed": ["com.a", 7, null, "com.b"], "running": ["com.b"], "x": 1})");
    AppRegistry apps(storage);
    EXPECT_TRUE(apps.isInstalled("com.a"));
    EXPECT_TRUE(apps.isInstalled("com.b"));
    EXPECT_FALSE(apps.isInstalled("com.c"));
    EXPECT_FALSE(apps.isRunning("com.a"));
    EXPECT_TRUE(apps.isRunning("com.b"));

    EXPECT_TRUE(apps.startApp("com.a"));
    EXPECT_TRUE(apps.isRunning("com.a"));
    EXPECT_FALSE(apps.startApp("com.c"));
    EXPECT_FALSE(apps.isRunning("com.c"));
}

TEST(AppRegistryTest, EditsWhileRunningAreSeen) {
    FakeStorage storage;
    AppRegistry apps(storage);
    // Asking before the file exists matters: a registry that kept this first empty result would
    // fail the last check.
    EXPECT_FALSE(apps.isInstalled("com.a"));
    storage.putText(FILE_PATH, R"({"installed": ["com.a"]})");  // "installed" while the game was away
    EXPECT_TRUE(apps.isInstalled("com.a"));
}
