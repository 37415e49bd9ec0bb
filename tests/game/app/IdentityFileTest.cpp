// The identity file's AMF 3 object: exact bytes, round trips, and refusal of every other shape.
#include "game/app/IdentityFile.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeStorage.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes text(const std::string& s) {
    return {s.begin(), s.end()};
}

// The valid object around a given id value: 0A 0B 01 05 "id" 06 <len> <id> 01
Bytes valid(const std::string& id) {
    return concat({{0x0A, 0x0B, 0x01, 0x05},
                   text("id"),
                   {0x06, static_cast<std::uint8_t>(id.size() << 1 | 1)},
                   text(id),
                   {0x01}});
}

}  // namespace

TEST(IdentityFileTest, EncodesTheExactObject) {
    EXPECT_EQ(IdentityFile::encode("abc"), valid("abc"));
    EXPECT_EQ(IdentityFile::encode(""), (Bytes{0x0A, 0x0B, 0x01, 0x05, 'i', 'd', 0x06, 0x01, 0x01}));
}

TEST(IdentityFileTest, RoundTrips) {
    const std::string ids[] = {"",
                               "none4312097853314411",
                               "a1b2c3d4e5f6",
                               "한국어아이디",
                               std::string(200, 'x'),
                               std::string(63, 'y'),
                               std::string(64, 'z'),
                               std::string(9000, 'q')};
    for (const std::string& id : ids)
        EXPECT_EQ(IdentityFile::decode(IdentityFile::encode(id)), id) << id.size();
}

TEST(IdentityFileTest, LongIdsUseMultiByteLengths) {
    Bytes b = IdentityFile::encode(std::string(200, 'x'));
    // 200 << 1 | 1 = 401 = 0x191: two U29 bytes, 0x83 0x11.
    ASSERT_GT(b.size(), 9u);
    EXPECT_EQ(b[7], 0x83);
    EXPECT_EQ(b[8], 0x11);
    EXPECT_EQ(b.size(), 7u + 2u + 200u + 1u);
    Bytes big = IdentityFile::encode(std::string(70000, 'x'));  // 140001 needs three bytes
    EXPECT_EQ(big.size(), 7u + 3u + 70000u + 1u);
}

TEST(IdentityFileTest, AcceptsNonShortestLengthsLikeAnyAmfReader) {
    // The string length 3 written in two U29 bytes (0x80 0x07) is still a proper U29.
    Bytes b = concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x06, 0x80, 0x07}, text("abc"), {0x01}});
    EXPECT_EQ(IdentityFile::decode(b), "abc");
}

TEST(IdentityFileTest, RefusesEveryOtherShape) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not an object", concat({{0x06, 0x07}, text("abc")})},
        {"object reference", {0x0A, 0x00}},
        {"traits reference", {0x0A, 0x01, 0x05}},
        {"externalizable", concat({{0x0A, 0x07, 0x01}, text("x")})},
        {"not dynamic", concat({{0x0A, 0x03, 0x01, 0x05}, text("id"), {0x06, 0x07}, text("abc"), {0x01}})},
        {"sealed member", concat({{0x0A, 0x1B, 0x01, 0x05}, text("id"), {0x06, 0x07}, text("abc"), {0x01}})},
        {"typed object",
         concat({{0x0A, 0x0B, 0x07}, text("Foo"), {0x05}, text("id"), {0x06, 0x07}, text("abc"), {0x01}})},
        {"class name reference",
         concat({{0x0A, 0x0B, 0x00, 0x05}, text("id"), {0x06, 0x07}, text("abc"), {0x01}})},
        {"no members", {0x0A, 0x0B, 0x01, 0x01}},
        {"other member", concat({{0x0A, 0x0B, 0x01, 0x05}, text("ix"), {0x06, 0x07}, text("abc"), {0x01}})},
        {"member name reference", concat({{0x0A, 0x0B, 0x01, 0x00, 0x06, 0x07}, text("abc"), {0x01}})},
        {"integer value", concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x04, 0x05, 0x01}})},
        {"null value", concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x01, 0x01}})},
        {"nested object", concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x0A, 0x0B, 0x01, 0x01, 0x01}})},
        {"value string reference", concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x06, 0x00, 0x01}})},
        {"extra member", concat({{0x0A, 0x0B, 0x01, 0x05},
                                 text("id"),
                                 {0x06, 0x07},
                                 text("abc"),
                                 {0x05},
                                 text("id"),
                                 {0x06, 0x07},
                                 text("def"),
                                 {0x01}})},
        {"missing end", concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x06, 0x07}, text("abc")})},
        {"trailing byte", concat({valid("abc"), {0x00}})},
        {"length beyond data",
         concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x06, 0x21}, text("abc"), {0x01}})},
        {"huge 4-byte length",
         concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x06, 0xFF, 0xFF, 0xFF, 0xFF}, text("abc"), {0x01}})},
        {"unfinished U29", {0x0A, 0x0B, 0x01, 0x05, 'i', 'd', 0x06, 0x80, 0x80}},
        {"invalid UTF-8", concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x06, 0x05, 0xC3, 0x28}, {0x01}})},
        {"overlong UTF-8", concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x06, 0x05, 0xC0, 0xAF}, {0x01}})},
        {"surrogate in UTF-8",
         concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x06, 0x07, 0xED, 0xA0, 0x80}, {0x01}})},
    };
    for (const Case& c : cases) EXPECT_FALSE(IdentityFile::decode(c.bytes).has_value()) << c.what;
}

TEST(IdentityFileTest, EveryTruncationIsRefused) {
    for (const std::string& id : {std::string("한국어"), std::string(200, 'x')}) {
        Bytes b = IdentityFile::encode(id);
        for (size_t n = 0; n < b.size(); ++n)
            EXPECT_FALSE(IdentityFile::decode(Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n))))
                << "length " << n;
    }
}

TEST(IdentityFileTest, EverySingleByteChangeIsRefusedOrStillAnId) {
    // Flipping any one byte must never crash; whatever decodes is a well-formed id.
    Bytes b = IdentityFile::encode("none1234");
    for (size_t i = 0; i < b.size(); ++i) {
        for (int v = 0; v < 256; ++v) {
            Bytes m = b;
            m[i] = static_cast<std::uint8_t>(v);
            if (auto id = IdentityFile::decode(m)) {
                EXPECT_EQ(IdentityFile::encode(*id).size(), m.size());
            }
        }
    }
}

TEST(IdentityFileTest, EncodeRefusesBrokenText) {
    EXPECT_THROW(IdentityFile::encode("\xff"), std::invalid_argument);
}

TEST(IdentityFileTest, ReadsAndWritesThroughStorage) {
    plat::FakeStorage storage;
    EXPECT_FALSE(IdentityFile::read(storage).has_value());
    ASSERT_TRUE(IdentityFile::write(storage, "none42"));
    EXPECT_EQ(storage.writes.back(), std::filesystem::path("/fake/private/com.plindo.kq.data1"));
    EXPECT_EQ(IdentityFile::read(storage), "none42");
    storage.putText("/fake/private/com.plindo.kq.data1", "garbage");
    EXPECT_FALSE(IdentityFile::read(storage).has_value());
    storage.failWrites = true;
    EXPECT_FALSE(IdentityFile::write(storage, "other"));
}
