// Skeleton description reader: pugixml DOM walked element by element, with every attribute checked.
#include "engine/skeleton/SkeletonXml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <utility>

namespace eng {

namespace {

// Since it never returns, the readers can treat everything after a failed check as unreachable and
// need no error results.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("skeleton description: " + where + ": " + what);
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Rejects attributes outside `allowed`, so a misspelt "rotaton" is an error instead of a silent 0.
void checkAttributes(const pugi::xml_node& node, const std::string& where,
                     std::initializer_list<const char*> allowed) {
    for (const pugi::xml_attribute& a : node.attributes()) {
        bool ok = false;
        // The std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        for (const char* name : allowed) ok = ok || std::string(name) == a.name();
        if (!ok) fail(where, "unknown attribute " + quoted(a.name()) + " on <" + node.name() + ">");
    }
}

// Tells whether the attribute is there at all, whatever its text: x="" counts as present. The
// readers need this to tell a stated 0 or empty value from an omitted one.
bool has(const pugi::xml_node& node, const char* attr) {
    return !node.attribute(attr).empty();
}

// The fallback applies only when the attribute is absent; an empty value is an error. "12 " reads
// as 12, while "12px" stops at the p and fails, as do "nan" and a value too large for a double.
float number(const pugi::xml_node& node, const char* attr, const std::string& where, float fallback) {
    pugi::xml_attribute a = node.attribute(attr);
    if (a.empty()) return fallback;
    const char* text = a.value();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        fail(where, "attribute " + quoted(attr) + " is not a number: " + quoted(text));
    return static_cast<float>(v);
}

// Goes through number(), so "3.0" is accepted as 3 and "2.5" fails. The limit of one million lies
// well inside the range where a float holds whole numbers exactly, so the cast loses nothing.
int integer(const pugi::xml_node& node, const char* attr, const std::string& where, int fallback) {
    float v = number(node, attr, where, static_cast<float>(fallback));
    if (v != std::floor(v) || std::fabs(v) > 1e6f)
        fail(where, "attribute " + quoted(attr) +
                        " must be a whole number: " + quoted(node.attribute(attr).value()));
    return static_cast<int>(v);
}

std::string text(const pugi::xml_node& node, const char* attr) {
    return node.attribute(attr).value();
}

// pugixml gives an empty text for a missing attribute, so name="" and no name at all fail alike.
std::string requiredName(const pugi::xml_node& node, const std::string& where) {
    std::string name = text(node, "name");
    if (name.empty()) fail(where, std::string("<") + node.name() + "> without a name");
    return name;
}

void checkChildren(const pugi::xml_node& node, const std::string& where,
                   std::initializer_list<const char*> allowed) {
    for (const pugi::xml_node& child : node.children()) {
        // Text and other non-element nodes are passed over. With an empty `allowed` list, as for
        // bones, any child element is an error.
        if (child.type() != pugi::node_element) continue;
        bool ok = false;
        for (const char* name : allowed) ok = ok || std::string(name) == child.name();
        if (!ok) fail(where, "unexpected element <" + std::string(child.name()) + ">");
    }
}

// Reads the pose attributes present on `node` over `base` (rest: absolute values; key: offsets).
BonePose readPose(const pugi::xml_node& node, const std::string& where, BonePose base) {
    base.x = number(node, "x", where, base.x);
    base.y = number(node, "y", where, base.y);
    base.rotation = number(node, "rotation", where, base.rotation);
    base.scaleX = number(node, "scaleX", where, base.scaleX);
    base.scaleY = number(node, "scaleY", where, base.scaleY);
    // "scale" is read after the two single factors and wins over them: scaleX="3" with scale="2"
    // gives 2 on both axes.
    if (has(node, "scale")) base.scaleX = base.scaleY = number(node, "scale", where, 1);
    base.alpha = number(node, "alpha", where, base.alpha);
    if (base.alpha < 0 || base.alpha > 1) fail(where, "alpha must lie in 0..1");
    return base;
}

struct Timing {
    float fps = 0;  // frames per second for "frames"/"frame" attributes; 0: none stated
};

// A time given either as "t" (seconds) or as "frame" (at the stated frame rate).
float readTime(const pugi::xml_node& node, const std::string& where, const Timing& timing) {
    bool seconds = has(node, "t"), frames = has(node, "frame");
    // The two flags are equal when both are given and when neither is, so one test catches both
    // mistakes.
    if (seconds == frames) fail(where, "give exactly one of \"t\" (seconds) and \"frame\"");
    if (seconds) return number(node, "t", where, 0);
    if (timing.fps <= 0)
        fail(where, "\"frame\" needs a frame rate (\"fps\" on <animation> or \"frameRate\" on <skeleton>)");
    // Frame 15 at 30 frames per second is 0.5 s. Fractional frames are allowed.
    return number(node, "frame", where, 0) / timing.fps;
}

// The bone is appended only at the end, so the look-ups for duplicates and parents see just the
// bones before it. A bone naming itself as parent therefore fails as unknown, and every parent
// index is lower than the bone's own, which Armature::buildBones depends on.
void readBone(const pugi::xml_node& node, ArmatureData& arm, const std::string& armWhere) {
    std::string where = armWhere + ", bone " + quoted(text(node, "name"));
    checkAttributes(node, where,
                    {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "scale", "alpha", "pivotX",
                     "pivotY", "z", "picture", "armature", "play"});
    checkChildren(node, where, {});
    BoneData bone;
    bone.name = requiredName(node, armWhere);
    if (arm.boneIndex(bone.name) >= 0) fail(where, "defined twice");
    std::string parent = text(node, "parent");
    if (!parent.empty()) {
        bone.parent = arm.boneIndex(parent);
        if (bone.parent < 0) fail(where, "unknown parent bone " + quoted(parent) + " (parents come first)");
    }
    bone.rest = readPose(node, where, BonePose{});
    // One coordinate is enough to switch off the centring, and the other one is then 0:
    // pivotX="10" alone gives 10, 0.
    bone.hasPivot = has(node, "pivotX") || has(node, "pivotY");
    bone.pivotX = number(node, "pivotX", where, 0);
    bone.pivotY = number(node, "pivotY", where, 0);
    bone.z = integer(node, "z", where, 0);
    bone.picture = text(node, "picture");
    bone.armature = text(node, "armature");
    bone.childAnimation = text(node, "play");
    if (!bone.picture.empty() && !bone.armature.empty()) fail(where, "shows both a picture and an armature");
    if (!bone.childAnimation.empty() && bone.armature.empty()) fail(where, "\"play\" needs a child armature");
    // armature="" would otherwise look the same as a bone without the attribute and pass
    // unnoticed.
    if (bone.armature.empty() && has(node, "armature")) fail(where, "empty armature name");
    arm.bones.push_back(std::move(bone));
}

// Expects all bones of the armature to be read already, since the track is tied to its bone by
// index. The track joins the animation only once all its keys have passed.
void readTrack(const pugi::xml_node& node, const ArmatureData& arm, AnimationData& anim,
               const std::string& animWhere, const Timing& timing) {
    std::string boneName = text(node, "bone");
    std::string where = animWhere + ", track " + quoted(boneName);
    checkAttributes(node, where, {"bone"});
    checkChildren(node, where, {"key"});
    BoneTrack track;
    track.bone = arm.boneIndex(boneName);
    if (track.bone < 0) fail(where, "unknown bone " + quoted(boneName));
    // One track per bone keeps the result clear: Armature::tracksOf holds a single track for each.
    for (const BoneTrack& other : anim.tracks)
        if (other.bone == track.bone) fail(where, "two tracks for one bone");
    const BoneData& bone = arm.bones[static_cast<size_t>(track.bone)];
    // An omitted attribute holds the previous key's value; before the first key: no offset, and the bone's
    // rest opacity (a key's alpha is absolute, so a bone hidden at rest can be faded in).
    BonePose held;
    held.alpha = bone.rest.alpha;
    for (const pugi::xml_node& k : node.children("key")) {
        std::string keyWhere = where + ", key " + std::to_string(track.keys.size());
        checkAttributes(
            k, keyWhere,
            {"t", "frame", "x", "y", "rotation", "scaleX", "scaleY", "scale", "alpha", "picture", "ease"});
        KeyFrame key;
        key.time = readTime(k, keyWhere, timing);
        // The small allowance lets through a time that rounding pushed just past the end; the next
        // step pulls it back, so 1.000005 in an animation of 1 s is stored as 1.
        if (key.time < 0 || key.time > anim.duration + 1e-5f)
            fail(keyWhere, "time " + std::to_string(key.time) + " s lies outside the animation (0.." +
                               std::to_string(anim.duration) + " s)");
        key.time = std::min(key.time, anim.duration);
        // Compared after the clamping, so two keys that both end up at the duration are refused as
        // well. Equal times are not allowed.
        if (!track.keys.empty() && key.time <= track.keys.back().time)
            fail(keyWhere, "keys must be in increasing time order");
        // `held` carries the merged pose to the next key: x="5" on key 0 and no x on key 1 gives 5
        // on both.
        key.pose = held = readPose(k, keyWhere, held);
        key.picture = text(k, "picture");
        // buildBones creates an Image only for a bone that has its own picture, so such a switch
        // would have nothing to act on.
        if (!key.picture.empty() && bone.picture.empty())
            fail(keyWhere, "picture switch on a bone without a picture");
        std::string ease = has(k, "ease") ? text(k, "ease") : "linear";
        // "step" is not an easing curve and easeByName does not know it; it sets the flag and
        // leaves `ease` at its default.
        if (ease == "step") {
            key.step = true;
        } else {
            // The error from easeByName does not say where the name stood, so it is replaced by
            // one that names the key.
            try {
                key.ease = SkeletonXml::easeByName(ease);
            } catch (const std::runtime_error&) {
                fail(keyWhere, "unknown ease " + quoted(ease));
            }
        }
        track.keys.push_back(std::move(key));
    }
    if (track.keys.empty()) fail(where, "a track needs at least one <key>");
    anim.tracks.push_back(std::move(track));
}

// Settles the frame rate and the duration first, because readTrack and the event loop need both to
// convert and limit their times. The animation is added to the armature only when everything in it
// has passed.
void readAnimation(const pugi::xml_node& node, ArmatureData& arm, const std::string& armWhere,
                   float skeletonFps) {
    AnimationData anim;
    anim.name = requiredName(node, armWhere);
    std::string where = armWhere + ", animation " + quoted(anim.name);
    checkAttributes(node, where, {"name", "duration", "frames", "fps", "playTimes"});
    checkChildren(node, where, {"track", "event"});
    if (arm.animation(anim.name)) fail(where, "defined twice");
    // The animation's own rate goes before the skeleton's; 0 means that neither states one.
    Timing timing{number(node, "fps", where, skeletonFps)};
    // Tested only when stated, because the 0 that stands for "no rate" is fine as long as all
    // times are in seconds.
    if (has(node, "fps") && timing.fps <= 0) fail(where, "\"fps\" must be above 0");
    bool seconds = has(node, "duration"), frames = has(node, "frames");
    if (seconds == frames) fail(where, "give exactly one of \"duration\" (seconds) and \"frames\"");
    if (frames && timing.fps <= 0) fail(where, "\"frames\" needs a frame rate (\"fps\")");
    // 45 frames at 30 per second make 1.5 s. The checks above make sure that the rate is above 0
    // before the division.
    anim.duration =
        seconds ? number(node, "duration", where, 0) : number(node, "frames", where, 0) / timing.fps;
    if (!(anim.duration > 0)) fail(where, "the duration must be above 0");
    anim.playTimes = integer(node, "playTimes", where, 1);
    // -1 has a meaning only as an argument of Animation::play, where it asks for the count stored
    // here.
    if (anim.playTimes < 0) fail(where, "\"playTimes\" must be 0 (loop) or more");
    for (const pugi::xml_node& t : node.children("track")) readTrack(t, arm, anim, where, timing);
    for (const pugi::xml_node& e : node.children("event")) {
        std::string eventWhere = where + ", event " + quoted(text(e, "label"));
        checkAttributes(e, eventWhere, {"t", "frame", "label"});
        FrameEventData ev;
        ev.time = readTime(e, eventWhere, timing);
        ev.label = text(e, "label");
        if (ev.label.empty()) fail(eventWhere, "an event needs a label");
        if (ev.time < 0 || ev.time > anim.duration + 1e-5f)
            fail(eventWhere, "time lies outside the animation");
        ev.time = std::min(ev.time, anim.duration);
        anim.events.push_back(std::move(ev));
    }
    // Unlike keys, events may be written in any order. The stable sort keeps the written order for
    // equal times: "b" at 0.5, "a" at 0.2 and "c" at 0.5 become a, b, c.
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const FrameEventData& a, const FrameEventData& b) { return a.time < b.time; });
    arm.animations.push_back(std::move(anim));
}

// Child armatures must exist and must not contain themselves (directly or deeper): building one would
// never end.
void checkChildArmatures(const SkeletonData& parsed, const SkeletonData& known) {
    // Children may come from this description or from one read earlier; the order does not matter,
    // since parse refuses a name found in both.
    auto find = [&](const std::string& name) -> const ArmatureData* {
        if (auto it = parsed.armatures.find(name); it != parsed.armatures.end()) return &it->second;
        if (auto it = known.armatures.find(name); it != known.armatures.end()) return &it->second;
        return nullptr;
    };
    for (const auto& [name, arm] : parsed.armatures) {
        for (const BoneData& bone : arm.bones) {
            if (bone.armature.empty()) continue;
            std::string where = "armature " + quoted(name) + ", bone " + quoted(bone.name);
            const ArmatureData* child = find(bone.armature);
            if (!child) fail(where, "unknown child armature " + quoted(bone.armature));
            // Checked here and not in readBone, because the child may be written after the
            // armature that uses it.
            if (!bone.childAnimation.empty() && !child->animation(bone.childAnimation))
                fail(where, "child armature " + quoted(bone.armature) + " has no animation " +
                                quoted(bone.childAnimation));
        }
    }
    // Depth-first walk per armature; `path` holds the chain being built.
    std::function<void(const ArmatureData&, std::vector<std::string>&)> walk =
        [&](const ArmatureData& arm, std::vector<std::string>& path) {
            // The check comes before the push, so meeting a name already on the chain stops the
            // walk. If A holds B and B holds A, the message ends in "A > B > A".
            for (const std::string& p : path)
                if (p == arm.name) {
                    std::string chain;
                    for (const std::string& q : path) chain += q + " > ";
                    fail("armature " + quoted(path.front()), "contains itself: " + chain + arm.name);
                }
            path.push_back(arm.name);
            for (const BoneData& bone : arm.bones)
                if (const ArmatureData* child = bone.armature.empty() ? nullptr : find(bone.armature))
                    walk(*child, path);
            // Taking the name off again allows the same child on several bones: only a repeat
            // along one chain is an error, not one beside it.
            path.pop_back();
        };
    // Starting from the new armatures is enough when `known` comes from earlier parses, as in
    // SkeletonFactory: those had to find all their children then, so they cannot refer to anything
    // new.
    for (const auto& [name, arm] : parsed.armatures) {
        std::vector<std::string> path;
        walk(arm, path);
    }
}

}  // namespace

// The match is exact, including case: "inOut" is found, "inout" throws.
Ease SkeletonXml::easeByName(const std::string& name) {
    static const std::pair<const char*, Ease> NAMES[] = {
        {"linear", Ease::Linear},
        {"in", Ease::In},
        {"out", Ease::Out},
        {"inOut", Ease::InOut},
        {"inBack", Ease::InBack},
        {"outBack", Ease::OutBack},
        {"inOutBack", Ease::InOutBack},
        {"outElastic", Ease::OutElastic},
        {"outBounce", Ease::OutBounce},
        {"inCirc", Ease::InCirc},
        {"outCirc", Ease::OutCirc},
        {"inOutCirc", Ease::InOutCirc},
    };
    for (const auto& [n, e] : NAMES)
        if (name == n) return e;
    throw std::runtime_error("skeleton description: unknown ease " + quoted(name));
}

// Works on its own result and only reads `known`, so the caller's data is untouched when anything
// throws. Armatures are read in written order, and references between them are checked at the end.
SkeletonData SkeletonXml::parse(const std::string& xml, const SkeletonData& known) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result)
        fail("XML", std::string(result.description()) + " at offset " + std::to_string(result.offset));
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "skeleton")
        fail("XML", "the root element must be <skeleton>, not <" + std::string(root.name()) + ">");
    checkAttributes(root, "<skeleton>", {"name", "version", "frameRate"});
    checkChildren(root, "<skeleton>", {"armature"});
    // A missing version counts as 1.
    int version = integer(root, "version", "<skeleton>", 1);
    if (version != 1) fail("<skeleton>", "unsupported version " + std::to_string(version));
    float fps = number(root, "frameRate", "<skeleton>", 0);
    // The 0 used when no rate is given must pass, so only a stated rate is tested.
    if (has(root, "frameRate") && fps <= 0) fail("<skeleton>", "\"frameRate\" must be above 0");

    SkeletonData parsed;
    for (const pugi::xml_node& a : root.children("armature")) {
        ArmatureData arm;
        arm.name = requiredName(a, "<skeleton>");
        std::string where = "armature " + quoted(arm.name);
        checkAttributes(a, where, {"name"});
        checkChildren(a, where, {"bone", "animation"});
        if (parsed.armatures.count(arm.name) || known.armatures.count(arm.name)) fail(where, "defined twice");
        // All bones are read before any animation, wherever they stand in the element, so a track
        // can name a bone written further down.
        for (const pugi::xml_node& b : a.children("bone")) readBone(b, arm, where);
        if (arm.bones.empty()) fail(where, "an armature needs at least one bone");
        for (const pugi::xml_node& n : a.children("animation")) readAnimation(n, arm, where, fps);
        // The key is copied from `arm.name` before the move empties it, because a pair builds its
        // first member before its second.
        parsed.armatures.emplace(arm.name, std::move(arm));
    }
    // This has to wait until all armatures are in `parsed`; a check inside the loop would refuse
    // children written later.
    checkChildArmatures(parsed, known);
    return parsed;
}

}  // namespace eng
