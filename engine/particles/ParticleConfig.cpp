// Reads the particle-designer XML into ParticleConfig with pugixml; names are matched without regard to
// case because the files in the wild spell some of them differently ("FinishParticleSizeVariance").
#include "engine/particles/ParticleConfig.h"

#include <pugixml.hpp>

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "engine/app/AssetPath.h"
#include "engine/app/NumberText.h"

namespace eng {

// Fills a ParticleConfig from XML on top of its built-in defaults and derives the birth rate and
// blend mode from the result. fromAsset finds and reads the file, then hands the bytes to fromXml,
// which checks the root element and lets one Reader copy the settings in. An absent element or
// attribute leaves its default standing, while a value that is present but unreadable throws. The
// limits on lifespan and particle count are tested last, so they hold for the final values, and
// emissionRate relies on them when it divides by the lifespan.
float ParticleConfig::emissionRate() const {
    // 101 particles living 2 s give 50 births per second. A cap of 1 would give 0 without the
    // inner max, and ParticleEmitter divides by this rate.
    return static_cast<float>(std::max(maxParticles - 1, 1)) / particleLifespan;
}

bool ParticleConfig::isAdditive() const {
    return blendFuncDestination == GL_ONE && (blendFuncSource == GL_SRC_ALPHA || blendFuncSource == GL_ONE);
}

namespace {

// Looks settings up by name among the direct children of the root. It holds a node of the document
// and a reference to the source name, so it must not outlive either.
class Reader {
public:
    Reader(pugi::xml_node root, const std::string& source) : _root(root), _source(source) {}

    // The first child element whose name is one of `names` (case-insensitive), or an empty node.
    pugi::xml_node element(std::initializer_list<const char*> names) const {
        // The first match in document order wins, whichever of the names it carries; later
        // duplicates are ignored.
        for (pugi::xml_node child : _root.children()) {
            if (child.type() != pugi::node_element) continue;
            for (const char* name : names)
                if (strcasecmp(child.name(), name) == 0) return child;
        }
        return {};
    }

    void number(std::initializer_list<const char*> names, const char* attribute, float& out) const {
        pugi::xml_node node = element(names);
        if (!node) return;
        // Unlike element names, attribute names must match in case: VALUE="3" is treated as absent
        // and leaves the default.
        pugi::xml_attribute attr = node.attribute(attribute);
        if (!attr) return;
        out = parse(node.name(), attribute, attr.value());
    }
    void value(std::initializer_list<const char*> names, float& out) const { number(names, "value", out); }
    void value(std::initializer_list<const char*> names, int& out) const {
        // Starting from the current value lets a missing element pass the default through
        // unchanged: 100 becomes 100.0 and rounds back to 100.
        float f = static_cast<float>(out);
        value(names, f);
        // Checked before rounding, so the result fits an int. Up to this bound a float also holds
        // whole numbers exactly.
        if (std::fabs(f) > 1e6f)
            fail(std::string(*names.begin()) + " " + std::to_string(f) + " is out of range");
        // Rounds to nearest, halves away from zero: 99.6 becomes 100 and 0.5 becomes 1.
        out = static_cast<int>(std::lround(f));
    }
    // The axes are independent: an element with only x keeps the default y.
    void xy(const char* name, float& x, float& y) const {
        number({name}, "x", x);
        number({name}, "y", y);
    }
    // Channels are stored as written, without clamping to 0..1; one that is missing keeps its
    // default.
    void color(const char* name, ParticleColor& c) const {
        number({name}, "red", c.r);
        number({name}, "green", c.g);
        number({name}, "blue", c.b);
        number({name}, "alpha", c.a);
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("particle config \"" + _source + "\": " + what);
    }

private:
    float parse(const char* element, const char* attribute, const char* text) const {
        // Trimming moves only the view, so the error below can still quote the attribute text as
        // it stands in the file.
        std::string_view s(text);
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        // One leading plus is dropped, so "+1.5" reads the same as "1.5".
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        float v = 0;
        if (!NumberText::parse(s, v) || !std::isfinite(v))
            fail(std::string("<") + element + "> " + attribute + "=\"" + text + "\" is not a number");
        return v;
    }

    pugi::xml_node _root;
    const std::string& _source;
};

}  // namespace

ParticleConfig ParticleConfig::fromXml(std::string_view xml, const std::string& sourceName) {
    pugi::xml_document doc;
    // load_buffer parses its own copy, so xml needs no terminating zero and is not changed.
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        throw std::runtime_error("particle config \"" + sourceName + "\": malformed XML at offset " +
                                 std::to_string(parsed.offset) + ": " + parsed.description());
    }
    pugi::xml_node root = doc.document_element();
    if (!root || strcasecmp(root.name(), "particleEmitterConfig") != 0) {
        throw std::runtime_error("particle config \"" + sourceName + "\": root element is <" +
                                 std::string(root ? root.name() : "") +
                                 ">, expected <particleEmitterConfig>");
    }
    Reader in(root, sourceName);
    ParticleConfig c;

    // Read as a float and compared exactly, so that 0.5 is refused; the int overload would round
    // it to 1 and silently choose RADIAL.
    float type = static_cast<float>(c.emitterType);
    in.value({"emitterType"}, type);
    if (type != 0.0f && type != 1.0f) in.fail("emitterType " + std::to_string(type) + " is neither 0 nor 1");
    c.emitterType = type == 1.0f ? EmitterType::RADIAL : EmitterType::GRAVITY;

    in.value({"maxParticles"}, c.maxParticles);
    in.value({"duration"}, c.duration);
    in.xy("sourcePositionVariance", c.sourcePositionVarianceX, c.sourcePositionVarianceY);
    in.value({"particleLifeSpan"}, c.particleLifespan);
    in.value({"particleLifespanVariance"}, c.particleLifespanVariance);
    // Angles stay in degrees here; ParticleEmitter converts them to radians when it spawns a
    // particle.
    in.value({"angle"}, c.angle);
    in.value({"angleVariance"}, c.angleVariance);
    in.value({"startParticleSize"}, c.startSize);
    in.value({"startParticleSizeVariance"}, c.startSizeVariance);
    in.value({"finishParticleSize"}, c.finishSize);
    in.value({"finishParticleSizeVariance"}, c.finishSizeVariance);
    in.value({"rotationStart"}, c.rotationStart);
    in.value({"rotationStartVariance"}, c.rotationStartVariance);
    in.value({"rotationEnd"}, c.rotationEnd);
    in.value({"rotationEndVariance"}, c.rotationEndVariance);

    // The gravity settings here and the radius settings below are read for both emitter types. A
    // spawned particle gets values from both groups, and the emitter type decides which ones move
    // it.
    in.value({"speed"}, c.speed);
    in.value({"speedVariance"}, c.speedVariance);
    in.xy("gravity", c.gravityX, c.gravityY);
    in.value({"radialAcceleration"}, c.radialAcceleration);
    // Two spellings are accepted for this variance; a file holding both uses the one that comes
    // first.
    in.value({"radialAccelVariance", "radialAccelerationVariance"}, c.radialAccelerationVariance);
    in.value({"tangentialAcceleration"}, c.tangentialAcceleration);
    in.value({"tangentialAccelVariance", "tangentialAccelerationVariance"}, c.tangentialAccelerationVariance);

    in.value({"maxRadius"}, c.maxRadius);
    in.value({"maxRadiusVariance"}, c.maxRadiusVariance);
    in.value({"minRadius"}, c.minRadius);
    in.value({"minRadiusVariance"}, c.minRadiusVariance);
    in.value({"rotatePerSecond"}, c.rotatePerSecond);
    in.value({"rotatePerSecondVariance"}, c.rotatePerSecondVariance);

    in.color("startColor", c.startColor);
    in.color("startColorVariance", c.startColorVariance);
    in.color("finishColor", c.finishColor);
    in.color("finishColorVariance", c.finishColorVariance);

    // Other factor numbers are not refused; isAdditive answers false for pairs it does not list.
    in.value({"blendFuncSource"}, c.blendFuncSource);
    in.value({"blendFuncDestination"}, c.blendFuncDestination);

    // A lifespan of 0 would make the emission rate infinite; a cap below 1 makes an emitter that can
    // never show anything. Both are authoring mistakes worth stopping on.
    if (!(c.particleLifespan > 0)) in.fail("particleLifeSpan must be above 0");
    // Tests the rounded count: 0.4 has become 0 and fails, 0.5 has become 1 and passes.
    if (c.maxParticles < 1) in.fail("maxParticles must be at least 1");
    // Exactly 10000 passes. 20000 is stopped here, while 2000000 already failed the range check in
    // value. ParticleEmitter reserves room for this many particles at construction.
    if (c.maxParticles > MAX_PARTICLES_LIMIT)
        in.fail("maxParticles " + std::to_string(c.maxParticles) + " is above " +
                std::to_string(MAX_PARTICLES_LIMIT));
    return c;
}

ParticleConfig ParticleConfig::fromAsset(const std::string& name) {
    std::optional<std::string> path = AssetPath::find(name, {"xml", "pex"});
    if (!path)
        throw std::runtime_error("particle config \"" + name + "\": asset not found in " + AssetPath::root());
    std::optional<std::vector<std::uint8_t>> data = AssetPath::readFile(*path);
    if (!data) throw std::runtime_error("particle config \"" + name + "\": cannot read " + *path);
    // Errors from the parse name the asset, not its path. The view into data is needed only during
    // the call, since the returned config keeps no pointer into the text.
    return fromXml(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()), name);
}

}  // namespace eng
