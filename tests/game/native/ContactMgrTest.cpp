// ContactMgr: one lazily made instance; operations reach the extension by name; without it, neutral answers.
#include "game/native/ContactMgr.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/fake/FakeServices.h"

using plat::NativeValue;

namespace {

// Starts each test without an instance and collects the log lines. Services are left unset on
// purpose: each test supplies them, or leaves them out, before the first getInstance.
class ContactMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContactMgr::resetForTests();
        plat::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed. A
    // later log line would otherwise write into a vector that no longer exists.
    void TearDown() override {
        ContactMgr::resetForTests();
        plat::setLogSink(nullptr);
    }
    // Tests seed answers in this fake context by function name and read back the calls it
    // recorded.
    plat::FakeNativeContext& context() { return fakes.nativeExtensions.context("com.plindo.ContactMgr"); }

    plat::FakeServices fakes;
    std::vector<std::string> logLines;
};

}  // namespace

// Setting the services opens nothing. The first getInstance opens the extension and later ones
// reuse it. A refused direct construction must neither replace the instance nor log anything.
TEST_F(ContactMgrTest, LazySingletonRefusesDirectConstruction) {
    ContactMgr::setServices(fakes.services());
    EXPECT_TRUE(fakes.nativeExtensions.opened.empty());
    ContactMgr* first = ContactMgr::getInstance();
    EXPECT_EQ(fakes.nativeExtensions.opened, std::vector<std::string>{"com.plindo.ContactMgr"});
    EXPECT_EQ(ContactMgr::getInstance(), first);
    EXPECT_EQ(fakes.nativeExtensions.opened.size(), 1u);

    try {
        ContactMgr second;
        FAIL() << "a second ContactMgr was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This is a singleton, use getInstance, do not call the constructor directly");
    }
    EXPECT_EQ(ContactMgr::getInstance(), first);
    EXPECT_TRUE(logLines.empty());
}

// The constructor refuses even while no instance exists, so being first is no way round
// getInstance. The failed attempt must not stop getInstance from working afterwards.
TEST_F(ContactMgrTest, DirectConstructionBeforeGetInstanceIsRefusedToo) {
    EXPECT_THROW(ContactMgr(), std::logic_error);
    ContactMgr::setServices(fakes.services());
    EXPECT_TRUE(ContactMgr::getInstance()->hasContext());
}

TEST_F(ContactMgrTest, OperationsCallTheExtensionByName) {
    ContactMgr::setServices(fakes.services());
    // The function names mix capital and small first letters, as in GetDp and isInstalledApp. They
    // are compared exactly, so their spelling has to stay as it is.
    context().answers["GetDp"] = 540;
    context().answers["isInstalledApp"] = true;
    context().answers["isRunningApp"] = false;
    context().answers["startApp"] = true;
    context().answers["ToastMsg"] = std::string("ok");
    ContactMgr* mgr = ContactMgr::getInstance();

    EXPECT_EQ(mgr->getDp(), 540);
    EXPECT_TRUE(mgr->isInstalledApp("com.plindo.a"));
    EXPECT_FALSE(mgr->isRunningApp("com.plindo.a"));
    EXPECT_TRUE(mgr->startApp("com.plindo.a"));
    EXPECT_EQ(mgr->toastMsg("hello"), "ok");
    // No answer is seeded for MediaScan or ShareImage, so both come back as an empty string,
    // though the calls are still recorded.
    EXPECT_EQ(mgr->mediaScan("/sdcard/DEZEZARIDUDO/1.png"), "");
    EXPECT_EQ(mgr->shareImage("/sdcard/DEZEZARIDUDO/1.png", "Share"), "");

    const auto& calls = context().calls;
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].function, "GetDp");
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[1].function, "isInstalledApp");
    EXPECT_EQ(calls[1].args, std::vector<NativeValue>{std::string("com.plindo.a")});
    EXPECT_EQ(calls[3].function, "startApp");
    EXPECT_EQ(calls[4].function, "ToastMsg");
    EXPECT_EQ(calls[5].function, "MediaScan");
    EXPECT_EQ(calls[6].function, "ShareImage");
    // The call above gives two arguments, but four reach the extension: the two left out are sent
    // as empty strings.
    EXPECT_EQ(calls[6].args,
              (std::vector<NativeValue>{std::string("/sdcard/DEZEZARIDUDO/1.png"), std::string("Share"),
                                        std::string(""), std::string("")}));
}

// Answers are not converted between types. The text "540" does not become 540, the integer 1 does
// not count as true, and a boolean does not turn into text; each gives 0, false or an empty
// string.
TEST_F(ContactMgrTest, AnswersOfTheWrongTypeAreNeutral) {
    ContactMgr::setServices(fakes.services());
    context().answers["GetDp"] = std::string("540");
    context().answers["isInstalledApp"] = 1;
    context().answers["ToastMsg"] = true;
    ContactMgr* mgr = ContactMgr::getInstance();
    EXPECT_EQ(mgr->getDp(), 0);
    EXPECT_FALSE(mgr->isInstalledApp("com.plindo.a"));
    EXPECT_EQ(mgr->toastMsg("x"), "");
}

// getInstance is called twice but the log holds one line, so the absence is reported when the
// instance is made and not on each use. The operations then answer 0, false or an empty string.
TEST_F(ContactMgrTest, MissingExtensionLogsOnceAndAnswersNeutrally) {
    fakes.nativeExtensions.setMissing("com.plindo.ContactMgr");
    ContactMgr::setServices(fakes.services());
    ContactMgr* mgr = ContactMgr::getInstance();
    ContactMgr::getInstance();
    EXPECT_EQ(logLines, std::vector<std::string>{"[ContactMgr] context is null."});
    EXPECT_FALSE(mgr->hasContext());
    EXPECT_EQ(mgr->getDp(), 0);
    EXPECT_FALSE(mgr->isInstalledApp("com.plindo.a"));
    EXPECT_FALSE(mgr->isRunningApp("com.plindo.a"));
    EXPECT_FALSE(mgr->startApp("com.plindo.a"));
    EXPECT_EQ(mgr->toastMsg("hello"), "");
    EXPECT_EQ(mgr->mediaScan("/sdcard/x.png"), "");
    EXPECT_EQ(mgr->shareImage("/sdcard/x.png", "Share"), "");
    // Without the extension toastMsg does not fall back on the platform's own toast service.
    EXPECT_TRUE(fakes.toasts.shown.empty());
}

// With setServices never called, getInstance must still return a usable object. It takes the same
// path as an absent extension, down to the log line.
TEST_F(ContactMgrTest, NoServicesAtAllIsTheSameAsNoExtension) {
    ContactMgr* mgr = ContactMgr::getInstance();
    EXPECT_EQ(logLines, std::vector<std::string>{"[ContactMgr] context is null."});
    EXPECT_FALSE(mgr->startApp("com.plindo.a"));
}
