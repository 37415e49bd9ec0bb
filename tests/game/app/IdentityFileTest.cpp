// The identity file's AMF 3 object: exact bytes, round trips, what other AMF 3 encoders write, and refusal
// of malformed bytes.
#include "game/app/IdentityFile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/fake/FakeStorage.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

// Checks the identity encoder and decoder against AMF 3 bytes assembled by hand, then reading and
// writing through a fake storage. The small helpers join byte pieces and turn text into bytes, so
// a case can mix markers, lengths and readable names. Tables pair each input with a label that is
// printed on failure. Decoding reports refusal as an empty optional, while encoding broken text
// throws.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Copies the bytes without a length, so the caller writes the U29 prefix itself: "abc" needs 0x07
// before it, which is 3 << 1 | 1.
Bytes text(const std::string& s) {
    return {s.begin(), s.end()};
}

// The valid object around a given id value: 0A 0B 01 05 "id" 06 <len> <id> 01
Bytes valid(const std::string& id) {
    // 0x0A marks an object and 0x0B says that its traits are inline and dynamic, with no sealed
    // members. 0x01 is the empty class name, 0x05 the length of "id", and 0x06 marks a string
    // value. The last 0x01 is the empty name that ends the dynamic members. The id's length is
    // cast to one byte, so this helper fits ids of up to 63 bytes: 63 gives 127, but 64 gives 129,
    // which takes two U29 bytes.
    return concat({{0x0A, 0x0B, 0x01, 0x05},
                   text("id"),
                   {0x06, static_cast<std::uint8_t>(id.size() << 1 | 1)},
                   text(id),
                   {0x01}});
}

}  // namespace

TEST(IdentityFileTest, EncodesTheExactObject) {
    EXPECT_EQ(IdentityFile::encode("abc"), valid("abc"));
    // An empty id is still a string value: its length 0 becomes 0x01, and the second 0x01 ends the
    // members.
    EXPECT_EQ(IdentityFile::encode(""), (Bytes{0x0A, 0x0B, 0x01, 0x05, 'i', 'd', 0x06, 0x01, 0x01}));
}

TEST(IdentityFileTest, RoundTrips) {
    // Lengths 63 and 64 lie on either side of the step from one U29 byte to two, and 9000 gives
    // 18001, which takes three. The Korean id has 6 characters but 18 UTF-8 bytes, so a length
    // counted in characters would cut it short.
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
    // Seven bytes come before the length: the four header bytes, the two of "id" and the string
    // marker. The first length byte is 401 >> 7 = 3 with the continuation bit set, the second is
    // 401 & 0x7F = 17.
    EXPECT_EQ(b[7], 0x83);
    EXPECT_EQ(b[8], 0x11);
    EXPECT_EQ(b.size(), 7u + 2u + 200u + 1u);
    Bytes big = IdentityFile::encode(std::string(70000, 'x'));  // 140001 needs three bytes
    // Two U29 bytes reach only 16383 and three reach 2097151, so 140001 falls in the three-byte
    // range.
    EXPECT_EQ(big.size(), 7u + 3u + 70000u + 1u);
}

TEST(IdentityFileTest, AcceptsNonShortestLengthsLikeAnyAmfReader) {
    // The string length 3 written in two U29 bytes (0x80 0x07) is still a proper U29.
    Bytes b = concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x06, 0x80, 0x07}, text("abc"), {0x01}});
    // 0x80 adds nothing but announces another byte, so the value is 7, the same as the one-byte
    // form.
    EXPECT_EQ(IdentityFile::decode(b), "abc");
}

TEST(IdentityFileTest, RefusesEveryOtherShape) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Many cases alter one thing in the valid object, so a refusal points at that change. Length
    // 0x21 promises 16 bytes where 4 remain, and FF FF FF FF promises 268435455, so a length must
    // be compared with the data left before it is used. The UTF-8 cases have correct lengths and
    // can fail only on their text: C3 lacks a continuation byte, C0 AF spells "/" in two bytes,
    // and ED A0 80 is the surrogate U+D800.
    const Case cases[] = {
        {"empty", {}},
        {"not an object", concat({{0x06, 0x07}, text("abc")})},
        {"object reference", {0x0A, 0x00}},
        {"traits reference", {0x0A, 0x01, 0x05}},
        {"externalizable", concat({{0x0A, 0x07, 0x01}, text("x")})},
        {"not dynamic", concat({{0x0A, 0x03, 0x01, 0x05}, text("id"), {0x06, 0x07}, text("abc"), {0x01}})},
        {"class name reference",
         concat({{0x0A, 0x0B, 0x00, 0x05}, text("id"), {0x06, 0x07}, text("abc"), {0x01}})},
        {"no members", {0x0A, 0x0B, 0x01, 0x01}},
        {"other member", concat({{0x0A, 0x0B, 0x01, 0x05}, text("ix"), {0x06, 0x07}, text("abc"), {0x01}})},
        {"member name reference", concat({{0x0A, 0x0B, 0x01, 0x00, 0x06, 0x07}, text("abc"), {0x01}})},
        {"integer value", concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x04, 0x05, 0x01}})},
        {"null value", concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x01, 0x01}})},
        {"nested object", concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x0A, 0x0B, 0x01, 0x01, 0x01}})},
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

TEST(IdentityFileTest, RefusesHostileNestingWithoutCrashing) {
    Bytes deep;
    // Each triple is an array marker, an inline count of 1 and the end of the named part, so the
    // next triple is its single element. Unbounded recursion over 10000 levels could exhaust the
    // stack.
    for (int i = 0; i < 10000; ++i) deep.insert(deep.end(), {0x09, 0x03, 0x01});  // arrays in arrays
    EXPECT_FALSE(IdentityFile::decode(deep));
    // BF FF FF FF reads as 268435455, and dropping the inline bit leaves 134217727 elements.
    // Reserving room for them before looking at the data left could take over a gigabyte.
    Bytes wide = {0x09, 0xBF, 0xFF,
                  0xFF, 0xFF, 0x01};  // hundreds of millions of elements promised, none there
    EXPECT_FALSE(IdentityFile::decode(wide));
    // The count is the same as above, the final 0x00 is the vector's fixed-length flag, and not
    // one double follows.
    Bytes vec = {0x0F, 0xBF, 0xFF, 0xFF, 0xFF, 0x00};  // a vector of doubles past the data
    EXPECT_FALSE(IdentityFile::decode(vec));
}

// Objects as other AMF 3 writers lay them out (member order, references, nested values, typed classes),
// assembled byte by byte from the format: each is read for its id.
TEST(IdentityFileTest, ReadsWhatOtherAmfEncodersWrite) {
    // Shifting the bits out of an integer gives the big-endian order whatever the host's own order
    // is. 1.5 becomes 3F F8 followed by six zero bytes.
    auto d = [](double v) {
        Bytes b(8);
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i) b[size_t(i)] = std::uint8_t(bits >> (56 - 8 * i));  // big-endian
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        std::optional<std::string> id;
    };
    // The traits byte holds the sealed count above its low four bits: 0x1B is 0x0B with one sealed
    // member, whose value then follows without a name. 0x43 and 0x23 have four and two sealed
    // members and no dynamic bit, so those objects have no closing 0x01. A string reference has
    // its low bit clear: 0x00 is entry 0 of the string table and 0x02 is entry 1.
    const Case cases[] = {
        {"id as a sealed member",
         concat({{0x0A, 0x1B, 0x01, 0x05}, text("id"), {0x06, 0x07}, text("abc"), {0x01}}), "abc"},
        {"typed object",
         concat({{0x0A, 0x0B, 0x07}, text("Foo"), {0x05}, text("id"), {0x06, 0x07}, text("abc"), {0x01}}),
         "abc"},
        {"id by string reference (member names join the table)",
         concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x06, 0x00, 0x01}}), "id"},
        {"id repeated: the last wins",
         concat({{0x0A, 0x0B, 0x01, 0x05},
                 text("id"),
                 {0x06, 0x07},
                 text("abc"),
                 {0x00, 0x06, 0x07},
                 text("def"),
                 {0x01}}),
         "def"},
        // {n: 3, name: "Kim", o: {a: 1.5}, arr: [1, "b"], when: Date, id: "dev-7"}: the nested object reuses
        // the outer traits by reference.
        {"further members of every kind, id last",
         concat({{0x0A, 0x0B, 0x01},
                 {0x03},
                 text("n"),
                 {0x04, 0x03},
                 {0x09},
                 text("name"),
                 {0x06, 0x07},
                 text("Kim"),
                 {0x03},
                 text("o"),
                 {0x0A, 0x01, 0x03},
                 text("a"),
                 {0x05},
                 d(1.5),
                 {0x01},
                 {0x07},
                 text("arr"),
                 {0x09, 0x05, 0x01, 0x04, 0x01, 0x06, 0x03},
                 text("b"),
                 {0x09},
                 text("when"),
                 {0x08, 0x01},
                 d(1.7e12),
                 {0x05},
                 text("id"),
                 {0x06, 0x0B},
                 text("dev-7"),
                 {0x01}}),
         "dev-7"},
        // {other: "dev", list: <the same array twice by reference>, id: <"dev" by reference>}
        {"object and string references",
         concat({{0x0A, 0x0B, 0x01},
                 {0x0B},
                 text("other"),
                 {0x06, 0x07},
                 text("dev"),
                 {0x09},
                 text("list"),
                 {0x09, 0x03, 0x01, 0x02},
                 {0x09},
                 text("copy"),
                 {0x09, 0x02},  // object reference 1: the array above
                 {0x05},
                 text("id"),
                 {0x06, 0x02},  // string reference 1: "dev"
                 {0x01}}),
         "dev"},
        // Written by an independent AMF 3 encoder (@astronautlabs/amf 0.0.6, JavaScript) from
        // {n: 7, name: "Kim", id: "dev-7", nested: {a: 1.5, b: "x"}} and {big: 3.25, id: "dev-8"}.
        {"independent encoder, nested object",
         {0x0A, 0x43, 0x01, 0x03, 0x6E, 0x09, 0x6E, 0x61, 0x6D, 0x65, 0x05, 0x69, 0x64, 0x0D, 0x6E,
          0x65, 0x73, 0x74, 0x65, 0x64, 0x05, 0x40, 0x1C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06,
          0x07, 0x4B, 0x69, 0x6D, 0x06, 0x0B, 0x64, 0x65, 0x76, 0x2D, 0x37, 0x0A, 0x23, 0x01, 0x03,
          0x61, 0x03, 0x62, 0x05, 0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x03, 0x78},
         "dev-7"},
        {"independent encoder, id second",
         {0x0A, 0x23, 0x01, 0x07, 0x62, 0x69, 0x67, 0x05, 0x69, 0x64, 0x05, 0x40, 0x0A,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x0B, 0x64, 0x65, 0x76, 0x2D, 0x38},
         "dev-8"},
        {"id that is a number", concat({{0x0A, 0x0B, 0x01, 0x05}, text("id"), {0x04, 0x05, 0x01}}),
         std::nullopt},
        {"a typed class whose sealed traits come by reference",
         concat({{0x09, 0x05, 0x01},  // an array of two objects of one class
                 {0x0A, 0x13, 0x07},
                 text("Foo"),
                 {0x05},
                 text("id"),
                 {0x06, 0x03},
                 text("a"),
                 {0x0A, 0x01, 0x06, 0x03},
                 text("b")}),
         std::nullopt},  // the top value is an array, not an object
    };
    // Comparing optionals covers both outcomes: a wrong id fails, and so does any id where nullopt
    // is expected.
    for (const Case& c : cases) EXPECT_EQ(IdentityFile::decode(c.bytes), c.id) << c.what;
}

TEST(IdentityFileTest, EveryTruncationIsRefused) {
    // Cuts in the Korean id can fall inside a three-byte character, and cuts in the long id can
    // fall between its two length bytes.
    for (const std::string& id : {std::string("한국어"), std::string(200, 'x')}) {
        Bytes b = IdentityFile::encode(id);
        // The loop starts with no bytes at all and stops one short of the full size, since the
        // whole object is valid. The longest prefix lacks only the closing 0x01.
        for (size_t n = 0; n < b.size(); ++n)
            EXPECT_FALSE(IdentityFile::decode(Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n))))
                << "length " << n;
    }
}

TEST(IdentityFileTest, EverySingleByteChangeIsRefusedOrStillAnId) {
    // Changing any one byte must never crash; whatever decodes is well-formed text.
    Bytes b = IdentityFile::encode("none1234");
    for (size_t i = 0; i < b.size(); ++i) {
        for (int v = 0; v < 256; ++v) {
            // A fresh copy each time keeps the change to one byte; the 17 bytes with 256 values
            // each give 4352 inputs, the unchanged object among them.
            Bytes m = b;
            m[i] = static_cast<std::uint8_t>(v);
            if (auto id = IdentityFile::decode(m)) {
                // Encoding throws on text that is not UTF-8, so it serves here as the check that
                // the decoded id is well formed.
                EXPECT_NO_THROW(IdentityFile::encode(*id));
            }
        }
    }
}

TEST(IdentityFileTest, EncodeRefusesBrokenText) {
    // The byte FF occurs nowhere in UTF-8. Callers that pass on outside text have to expect this
    // exception.
    EXPECT_THROW(IdentityFile::encode("\xff"), std::invalid_argument);
}

TEST(IdentityFileTest, ReadsAndWritesThroughStorage) {
    plat::FakeStorage storage;
    EXPECT_FALSE(IdentityFile::read(storage).has_value());
    ASSERT_TRUE(IdentityFile::write(storage, "none42"));
    EXPECT_EQ(storage.writes.back(), std::filesystem::path("/fake/private/com.plindo.kq.data1"));
    EXPECT_EQ(IdentityFile::read(storage), "none42");
    // The text starts with "g" rather than the object marker 0x0A, so a damaged file gives the
    // same empty result as a missing one.
    storage.putText("/fake/private/com.plindo.kq.data1", "garbage");
    EXPECT_FALSE(IdentityFile::read(storage).has_value());
    storage.failWrites = true;
    // A failed write is reported by the return value, not by an exception.
    EXPECT_FALSE(IdentityFile::write(storage, "other"));
}
