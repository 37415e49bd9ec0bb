// The desktop bundle: every service present, the device-services extension open, bad options refused.
#include "platform/desktop/DesktopServices.h"

#include <gtest/gtest.h>

#include "platform/desktop/DesktopToasts.h"
#include "platform/desktop/DeviceServicesExtension.h"
#include "tests/platform/desktop/TempFolder.h"

using plat::DesktopOptions;

namespace {
// Builds the bundle with makeDesktopServices and looks at it from outside, through the pointers
// services() hands out. optionsIn gives a set of options that works: headless, with storage in the
// test's own TempFolder and a machine id path where no file exists. The refusal and photo tests
// then change one field of it. The post callback keeps a reference to the caller's vector, so the
// vector must outlive the bundle, as it does here by being declared first.
DesktopOptions optionsIn(const TempFolder& tmp, std::vector<std::function<void()>>& posted) {
    DesktopOptions o;
    o.headless = true;
    o.storageDir = tmp.path();
    o.lang = "ko";
    o.post = [&posted](std::function<void()> f) { posted.push_back(std::move(f)); };
    o.machineIdPath = tmp.path() / "no-machine-id";
    return o;
}
}  // namespace

TEST(DesktopServicesTest, BundleWiresEveryService) {
    TempFolder tmp;
    std::vector<std::function<void()>> posted;
    auto desktop = plat::makeDesktopServices(optionsIn(tmp, posted));
    plat::PlatformServices* s = desktop->services();
    ASSERT_TRUE(s->storage && s->locale && s->deviceIdentifier && s->advertisingIdentifier && s->lifecycle &&
                s->toasts && s->urlOpener && s->alerts && s->nativeExtensions);
    EXPECT_EQ(s->locale->localeName(), "ko_KR");
    // The machine id path names no file, so there is no value at all, rather than an empty one.
    EXPECT_FALSE(s->deviceIdentifier->deviceId().has_value());
    EXPECT_EQ(s->storage->privateDir(), tmp.path() / "private");

    plat::NativeContext* context = s->nativeExtensions->openContext("com.plindo.ContactMgr");
    ASSERT_NE(context, nullptr);
    // The context is the bundle's own extension object, so a call made through it shows in
    // desktop->toasts() below.
    EXPECT_EQ(context, &desktop->deviceServices());
    EXPECT_EQ(s->nativeExtensions->openContext("com.plindo.Unknown"), nullptr);

    context->call("ToastMsg", {std::string("hello")});
    EXPECT_EQ(desktop->toasts().active(0.0), std::vector<std::string>{"hello"});
}

TEST(DesktopServicesTest, BadOptionsAreRefusedWithAReason) {
    TempFolder tmp;
    std::vector<std::function<void()>> posted;
    DesktopOptions noPost = optionsIn(tmp, posted);
    noPost.post = nullptr;
    EXPECT_THROW(plat::makeDesktopServices(noPost), std::invalid_argument);
    DesktopOptions badLang = optionsIn(tmp, posted);
    badLang.lang = "fr";
    EXPECT_THROW(plat::makeDesktopServices(badLang), std::invalid_argument);
}

TEST(DesktopServicesTest, APhotoLibraryOnlyWhenThereIsAPictureToOffer) {
    TempFolder tmp;
    std::vector<std::function<void()>> posted;
    DesktopOptions o = optionsIn(tmp, posted);
    EXPECT_EQ(plat::makeDesktopServices(o)->services()->photoLibrary, nullptr);  // headless, nothing set
    // The file is never made: setting the path is enough for the library to be present and
    // available.
    o.photoPicture = tmp.path() / "photo.png";
    auto desktop = plat::makeDesktopServices(o);
    ASSERT_NE(desktop->services()->photoLibrary, nullptr);
    EXPECT_TRUE(desktop->services()->photoLibrary->available());
}
