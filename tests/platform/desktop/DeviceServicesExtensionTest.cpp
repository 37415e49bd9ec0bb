// The desktop device-services extension, called the way the game calls it: by function name with texts.
#include "platform/desktop/DeviceServicesExtension.h"

#include <gtest/gtest.h>

#include "platform/desktop/DesktopStorage.h"
#include "platform/fake/FakeToasts.h"
#include "platform/fake/FakeUrlOpener.h"
#include "tests/platform/desktop/TempFolder.h"

using plat::DeviceServicesExtension;
using plat::NativeValue;

namespace {

// Drives the extension through call() and reads the effects back from the two fakes, the storage
// and the extension's own records of shares and media scans. Fixture declares storage, toasts and
// opener before ext because members are built in that order and ext takes the other three. The
// storage is a real one in a temporary folder, so the tests set up the app registry and the
// pictures by writing files with writeText.
struct Fixture {
    TempFolder tmp;
    plat::DesktopStorage storage{plat::DesktopStorage::defaultFolders(tmp.path(), "P", "C")};
    plat::FakeToasts toasts;
    plat::FakeUrlOpener opener;
    DeviceServicesExtension ext{storage, toasts, opener, 800};

    void writeText(const std::filesystem::path& p, const std::string& s) {
        ASSERT_TRUE(storage.writeFile(p, {s.begin(), s.end()}));
    }
};

NativeValue text(const std::string& s) {
    return s;
}

}  // namespace

TEST(DeviceServicesExtensionTest, GetDpAnswersAnIntegerAndCanBeFixed) {
    Fixture f;
    EXPECT_EQ(f.ext.call("GetDp", {}), NativeValue(800));  // video not started: 160 dpi assumed
    f.ext.setDp(360);
    EXPECT_EQ(f.ext.call("GetDp", {}), NativeValue(360));
    // Pixels times 160 over the density: 1600 * 160 / 320 = 800, and 800 * 160 / 96 = 1333.3,
    // which comes out as 1333. A density of 0 is taken as 160, so 800 stays 800.
    EXPECT_EQ(DeviceServicesExtension::dpFromPixels(1600, 320.0f), 800);
    EXPECT_EQ(DeviceServicesExtension::dpFromPixels(800, 96.0f), 1333);
    EXPECT_EQ(DeviceServicesExtension::dpFromPixels(800, 0.0f), 800);
}

TEST(DeviceServicesExtensionTest, AppsComeFromTheRegistryFile) {
    Fixture f;
    // No registry file yet, which answers false rather than nothing. The file written next is seen
    // by the same extension object, so the registry is not fixed when the object is built.
    EXPECT_EQ(f.ext.call("isInstalledApp", {text("com.plindo.a")}), NativeValue(false));
    f.writeText(f.storage.privateDir() / "apps.json", R"({"installed": ["com.plindo.a"], "running": []})");
    EXPECT_EQ(f.ext.call("isInstalledApp", {text("com.plindo.a")}), NativeValue(true));
    EXPECT_EQ(f.ext.call("isRunningApp", {text("com.plindo.a")}), NativeValue(false));
    EXPECT_EQ(f.ext.call("startApp", {text("com.plindo.a")}), NativeValue(true));
    EXPECT_EQ(f.ext.call("isRunningApp", {text("com.plindo.a")}), NativeValue(true));
    EXPECT_EQ(f.ext.call("startApp", {text("com.plindo.b")}), NativeValue(false));
}

TEST(DeviceServicesExtensionTest, BadCallsAnswerNothing) {
    Fixture f;
    EXPECT_EQ(f.ext.call("Unknown", {}), NativeValue());
    EXPECT_EQ(f.ext.call("isInstalledApp", {}), NativeValue());
    // The count is right but an integer stands where a text belongs; the lines around it give too
    // few or too many arguments.
    EXPECT_EQ(f.ext.call("isInstalledApp", {NativeValue(3)}), NativeValue());
    EXPECT_EQ(f.ext.call("ShareImage", {text("a"), text("b")}), NativeValue());
    EXPECT_EQ(f.ext.call("GetDp", {text("x")}), NativeValue());
}

TEST(DeviceServicesExtensionTest, ToastAndMediaScan) {
    Fixture f;
    EXPECT_EQ(f.ext.call("ToastMsg", {text("저장되었습니다")}), NativeValue(std::string()));
    EXPECT_EQ(f.toasts.shown, std::vector<std::string>{"저장되었습니다"});
    EXPECT_EQ(f.ext.call("MediaScan", {text("/sdcard/DEZEZARIDUDO/1.png")}), NativeValue(std::string()));
    EXPECT_EQ(f.ext.mediaScans(), std::vector<std::string>{"/sdcard/DEZEZARIDUDO/1.png"});
}

TEST(DeviceServicesExtensionTest, ShareOpensOnlySavedPictures) {
    Fixture f;
    auto saved = *f.storage.mapPhonePath("/sdcard/DEZEZARIDUDO/1.png");
    f.writeText(saved, std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a picture");
    f.writeText(f.storage.privateDir() / "com.plindo.kq.data1", "secret");
    f.writeText(f.storage.picturesDir() / "fake.png", "<html>not a picture</html>");
    f.writeText(f.storage.picturesDir() / "run.desktop", std::string("\x89PNG\r\n\x1a\n", 8));

    auto share = [&](const std::string& path) {
        return f.ext.call("ShareImage", {text(path), text("Share"), text(""), text("")});
    };
    EXPECT_EQ(share("/sdcard/DEZEZARIDUDO/1.png"), NativeValue(std::string()));
    share(saved.string());
    share("/sdcard/DEZEZARIDUDO/missing.png");
    share("/sdcard/../private/com.plindo.kq.data1");
    // Begins with the pictures folder as text, so only resolving the .. shows that it leads out.
    share((f.storage.picturesDir() / ".." / "private" / "com.plindo.kq.data1").string());
    share("/etc/passwd");
    share("/sdcard/DEZEZARIDUDO/fake.png");     // named like a picture, but it is not one
    share("/sdcard/DEZEZARIDUDO/run.desktop");  // starts like a picture, but is not named as one

    EXPECT_EQ(f.opener.files, (std::vector<std::filesystem::path>{saved, saved}));
    // Refused shares are recorded too: of the 8 calls, entries 0 and 1 opened the same file, once
    // by phone path and once by real path.
    ASSERT_EQ(f.ext.shares().size(), 8u);
    EXPECT_TRUE(f.ext.shares()[0].opened);
    EXPECT_EQ(f.ext.shares()[0].title, "Share");
    for (size_t i = 2; i < 8; ++i) EXPECT_FALSE(f.ext.shares()[i].opened) << f.ext.shares()[i].path;
}
