// The description reader: every kind of malformed or inconsistent data gives an error naming it, and
// frame times, held attributes and child references read as documented.
#include "engine/skeleton/SkeletonXml.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using eng::SkeletonData;
using eng::SkeletonXml;

namespace {

// Feeds small XML strings to the description parser and checks either the error text or the data
// that comes back. Faulty descriptions run through one table: errorOf turns the exception into its
// message, and the loop looks in it for the words each case requires. The remaining tests parse
// valid input and compare times, held key values and references between armatures. This helper
// adds the root element, without a frame rate, so that cases hold only what matters to them.
std::string wrap(const std::string& armatures) {
    return "<skeleton version=\"1\">" + armatures + "</skeleton>";
}

// Only std::runtime_error is turned into text; an exception of another type escapes and fails the
// test that called.
std::string errorOf(const std::string& xml) {
    try {
        SkeletonXml::parse(xml);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // Contains none of the words the cases look for, so input that is wrongly accepted fails its
    // checks and the output shows why.
    return "(no error)";
}

struct BadCase {
    // Used only in the failure output, to tell which row went wrong.
    const char* what;
    std::string xml;
    std::vector<std::string> mustName;  // every one of these appears in the message
};

}  // namespace

TEST(SkeletonXmlTest, MalformedDescriptionsGiveErrorsNamingTheFault) {
    // The smallest valid bone. Cases that are about something else use it, so that their one fault
    // is the only thing to report.
    const std::string bone = "<bone name=\"b\"/>";
    // A row should hold a single fault, since parsing ends at the first exception and another
    // fault could hide the one meant. Names are searched with their quotes where a bare letter
    // such as b would match almost any message. The row with frames but no rate relies on wrap
    // giving the root no frameRate, and the row with the picture switch relies on the shared bone
    // having no picture of its own.
    const BadCase cases[] = {
        {"broken XML", "<skeleton><armature name=\"a\">", {"XML"}},
        {"wrong root", "<atlas/>", {"<skeleton>", "atlas"}},
        {"unknown parent",
         wrap("<armature name=\"cook\"><bone name=\"head\" parent=\"neck\"/></armature>"),
         {"cook", "head", "neck"}},
        {"parent declared later",
         wrap("<armature name=\"a\"><bone name=\"c\" parent=\"p\"/><bone name=\"p\"/></armature>"),
         {"\"p\""}},
        {"duplicate bone", wrap("<armature name=\"a\">" + bone + bone + "</armature>"), {"\"b\"", "twice"}},
        {"duplicate armature",
         wrap("<armature name=\"a\">" + bone + "</armature><armature name=\"a\">" + bone + "</armature>"),
         {"\"a\"", "twice"}},
        {"unknown child armature",
         wrap("<armature name=\"a\"><bone name=\"hat\" armature=\"hatAni\"/></armature>"),
         {"hat", "hatAni"}},
        {"armature containing itself",
         wrap("<armature name=\"a\"><bone name=\"x\" armature=\"b\"/></armature>"
              "<armature name=\"b\"><bone name=\"y\" armature=\"a\"/></armature>"),
         {"contains itself"}},
        {"unknown play animation of a child",
         wrap("<armature name=\"a\"><bone name=\"x\" armature=\"b\" play=\"spin\"/></armature>"
              "<armature name=\"b\">" +
              bone + "</armature>"),
         {"\"b\"", "spin"}},
        {"picture and armature on one bone",
         wrap("<armature name=\"a\"><bone name=\"x\" picture=\"p0000\" armature=\"a\"/></armature>"),
         {"\"x\"", "both"}},
        {"misspelt attribute",
         wrap("<armature name=\"a\"><bone name=\"x\" rotaton=\"3\"/></armature>"),
         {"rotaton"}},
        {"not a number",
         wrap("<armature name=\"a\"><bone name=\"x\" y=\"12px\"/></armature>"),
         {"\"y\"", "12px"}},
        {"track of unknown bone",
         wrap("<armature name=\"a\">" + bone +
              "<animation name=\"d\" duration=\"1\"><track bone=\"arm\"><key "
              "t=\"0\"/></track></animation></armature>"),
         {"\"d\"", "arm"}},
        {"keys out of order",
         wrap("<armature name=\"a\">" + bone +
              "<animation name=\"d\" duration=\"1\"><track bone=\"b\"><key t=\"0.5\"/><key "
              "t=\"0.2\"/></track></animation></armature>"),
         {"\"d\"", "key 1", "order"}},
        {"key after the end",
         wrap("<armature name=\"a\">" + bone +
              "<animation name=\"d\" duration=\"1\"><track bone=\"b\"><key "
              "t=\"1.5\"/></track></animation></armature>"),
         {"key 0", "outside"}},
        {"unknown ease",
         wrap("<armature name=\"a\">" + bone +
              "<animation name=\"d\" duration=\"1\"><track bone=\"b\"><key t=\"0\" "
              "ease=\"wobbly\"/></track></animation></armature>"),
         {"wobbly"}},
        {"no duration",
         wrap("<armature name=\"a\">" + bone + "<animation name=\"d\"/></armature>"),
         {"\"d\"", "duration"}},
        {"frames without a frame rate",
         wrap("<armature name=\"a\">" + bone + "<animation name=\"d\" frames=\"10\"/></armature>"),
         {"\"d\"", "fps"}},
        {"negative play count",
         wrap("<armature name=\"a\">" + bone +
              "<animation name=\"d\" duration=\"1\" playTimes=\"-2\"/></armature>"),
         {"playTimes"}},
        {"picture switch without picture",
         wrap("<armature name=\"a\">" + bone +
              "<animation name=\"d\" duration=\"1\"><track bone=\"b\"><key t=\"0\" "
              "picture=\"p0000\"/></track></animation></armature>"),
         {"picture switch"}},
        {"event without label",
         wrap("<armature name=\"a\">" + bone +
              "<animation name=\"d\" duration=\"1\"><event t=\"0.5\"/></animation></armature>"),
         {"label"}},
        {"alpha out of range",
         wrap("<armature name=\"a\"><bone name=\"x\" alpha=\"2\"/></armature>"),
         {"alpha"}},
    };
    // The checks inside do not abort, so one run reports all rows that fail and all words they
    // lack.
    for (const BadCase& c : cases) {
        std::string message = errorOf(c.xml);
        for (const std::string& part : c.mustName)
            EXPECT_NE(message.find(part), std::string::npos)
                << c.what << ": \"" << message << "\" lacks " << part;
    }
}

TEST(SkeletonXmlTest, FrameTimesUseTheAnimationsOrTheSkeletonsRate) {
    // The first animation has its own rate of 60, the second has none and falls back on the
    // skeleton's 20.
    SkeletonData data = SkeletonXml::parse(
        "<skeleton frameRate=\"20\"><armature name=\"a\"><bone name=\"b\"/>"
        "<animation name=\"own\" frames=\"30\" fps=\"60\"><event frame=\"15\" label=\"half\"/></animation>"
        "<animation name=\"shared\" frames=\"10\"><track bone=\"b\"><key frame=\"5\" "
        "x=\"1\"/></track></animation>"
        "</armature></skeleton>");
    // A reference into data, which therefore has to stay alive until the last check.
    const eng::ArmatureData& arm = data.armatures.at("a");
    // 30 frames / 60 = 0.5 s; at the skeleton's rate it would be 1.5 s.
    EXPECT_FLOAT_EQ(arm.animation("own")->duration, 0.5f);
    // Event frames use the same rate as the duration: 15 / 60 = 0.25 s.
    EXPECT_FLOAT_EQ(arm.animation("own")->events[0].time, 0.25f);
    // 10 frames / 20 = 0.5 s, and the key at frame 5 below gives 5 / 20 = 0.25 s.
    EXPECT_FLOAT_EQ(arm.animation("shared")->duration, 0.5f);
    EXPECT_FLOAT_EQ(arm.animation("shared")->tracks[0].keys[0].time, 0.25f);
}

TEST(SkeletonXmlTest, AnOmittedKeyAttributeHoldsThePreviousKeysValue) {
    // y is given at the first and last key and rotation only at the middle one, so each has a key
    // at which it must be carried over.
    SkeletonData data = SkeletonXml::parse(
        wrap("<armature name=\"a\"><bone name=\"b\"/><animation name=\"d\" duration=\"1\"><track bone=\"b\">"
             "<key t=\"0\" y=\"-4\"/><key t=\"0.5\" rotation=\"10\"/><key t=\"1\" "
             "y=\"0\"/></track></animation></armature>"));
    const auto& keys = data.armatures.at("a").animation("d")->tracks[0].keys;
    // There is no earlier key to hold from, so the default of 0 applies.
    EXPECT_FLOAT_EQ(keys[0].pose.rotation, 0);
    // The middle key gives only a rotation and takes y from the key before it.
    EXPECT_FLOAT_EQ(keys[1].pose.y, -4);
    EXPECT_FLOAT_EQ(keys[2].pose.rotation, 10);
    // A written 0 counts as a value and ends the held −4; it is not treated as an omitted
    // attribute.
    EXPECT_FLOAT_EQ(keys[2].pose.y, 0);
    // Never keyed in this track, so it stays at the default, which for scale is 1 and not 0.
    EXPECT_FLOAT_EQ(keys[2].pose.scaleX, 1);
}

TEST(SkeletonXmlTest, ChildArmaturesMayBeDeclaredLaterOrInAnEarlierDescription) {
    SkeletonData first = SkeletonXml::parse(wrap("<armature name=\"hat\"><bone name=\"h\"/></armature>"));
    // The second argument supplies armatures that are already known; "hat" is not declared in this
    // text, and without that argument it would be an unknown child armature.
    EXPECT_NO_THROW(SkeletonXml::parse(
        wrap("<armature name=\"cook\"><bone name=\"acc\" armature=\"hat\"/></armature>"), first));
    // Here "hat" follows its user in the same text. References to armatures may point forward,
    // unlike a bone's parent, which has to be declared first.
    EXPECT_NO_THROW(
        SkeletonXml::parse(wrap("<armature name=\"cook\"><bone name=\"acc\" armature=\"hat\"/></armature>"
                                "<armature name=\"hat\"><bone name=\"h\"/></armature>")));
}
