// Device identity: a salted hash of the machine id, never the machine id itself; none without one.
#include "platform/desktop/DesktopDeviceIdentifier.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/desktop/Sha256.h"
#include "tests/platform/desktop/TempFolder.h"

using plat::DesktopDeviceIdentifier;

// Checks DesktopDeviceIdentifier on machine-id files written to a temporary folder, and the Sha256
// helper on its own. The identifier is read through a path given at construction, so the tests can
// offer a good, a different, a missing or a blank file without touching the machine's own.
TEST(DesktopDeviceIdentifierTest, HashOfTheMachineIdStableAndNotTheIdItself) {
    TempFolder tmp;
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    std::ofstream(tmp.path() / "machine-id") << machineId << "\n";
    DesktopDeviceIdentifier ids(tmp.path() / "machine-id");
    auto id = ids.deviceId();
    ASSERT_TRUE(id.has_value());
    // SHA-256 gives 32 bytes, written as 64 hex digits.
    EXPECT_EQ(id->size(), 64u);
    EXPECT_EQ(id->find(machineId), std::string::npos);
    EXPECT_NE(*id, plat::Sha256::hex(machineId));  // salted
    EXPECT_EQ(ids.deviceId(), id);

    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is read.
    std::ofstream(tmp.path() / "other-id") << "fedcba9876543210fedcba9876543210\n";
    EXPECT_NE(DesktopDeviceIdentifier(tmp.path() / "other-id").deviceId(), id);
}

TEST(DesktopDeviceIdentifierTest, NoneWithoutAMachineId) {
    TempFolder tmp;
    EXPECT_FALSE(DesktopDeviceIdentifier(tmp.path() / "missing").deviceId().has_value());
    // The file exists but holds nothing except white space, which counts as having no machine id.
    std::ofstream(tmp.path() / "blank") << " \n";
    EXPECT_FALSE(DesktopDeviceIdentifier(tmp.path() / "blank").deviceId().has_value());
}

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(plat::Sha256::hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(plat::Sha256::hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks of padding.
    EXPECT_EQ(plat::Sha256::hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // One million bytes fill 15625 blocks of 64 exactly, so this runs many blocks and leaves the
    // padding a block of its own.
    EXPECT_EQ(plat::Sha256::hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}
