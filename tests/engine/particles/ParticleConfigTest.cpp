// Reading particle-designer XML: broken files give errors that name the file and the fault, missing
// elements keep defaults, and the blend functions pick the system's blend mode.
#include "engine/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/app/Random.h"
#include "engine/particles/ParticleSystem.h"

namespace eng {
namespace {

// Covers XML that doesn't parse, a wrong root element, text that is not a number, and numbers
// outside what a setting accepts. "1e" starts like a number but lacks its exponent, so reading
// only the leading digits would wrongly let it through.
TEST(ParticleConfigTest, BrokenSettingsGiveAClearError) {
    struct Case {
        const char* xml;
        const char* message;  // part of the error's text
    };
    const Case cases[] = {
        {"<particleEmitterConfig><speed value=\"1\"></particleEmitterConfig>", "malformed XML"},
        {"", "malformed XML"},
        {"<emitter><speed value=\"1\"/></emitter>", "<emitter>, expected <particleEmitterConfig>"},
        {"<particleEmitterConfig><speed value=\"fast\"/></particleEmitterConfig>", "<speed> value=\"fast\""},
        {"<particleEmitterConfig><gravity x=\"0\" y=\"1e\"/></particleEmitterConfig>", "<gravity> y=\"1e\""},
        {"<particleEmitterConfig><particleLifeSpan value=\"0\"/></particleEmitterConfig>",
         "particleLifeSpan"},
        {"<particleEmitterConfig><maxParticles value=\"0\"/></particleEmitterConfig>", "maxParticles"},
        {"<particleEmitterConfig><maxParticles value=\"1e12\"/></particleEmitterConfig>", "maxParticles"},
        {"<particleEmitterConfig><emitterType value=\"2\"/></particleEmitterConfig>", "emitterType"},
    };
    for (const Case& k : cases) {
        try {
            // The second argument is the name the error must quote, which lets a reader tell which
            // config is broken when the XML comes from memory.
            ParticleConfig::fromXml(k.xml, "TestFx");
            ADD_FAILURE() << "no error for: " << k.xml;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // The quotes are part of the search, so the name has to appear quoted in the message.
            EXPECT_NE(what.find("\"TestFx\""), std::string::npos) << what;
            EXPECT_NE(what.find(k.message), std::string::npos) << what;
        }
    }
}

TEST(ParticleConfigTest, MissingElementsKeepDefaultsAndKnownSpellingsAreRead) {
    // Expected values come from a default-constructed config, so changing a default in the struct
    // doesn't break these checks.
    const ParticleConfig defaults;
    // A root element with no children is valid; without the name argument the call still works.
    const ParticleConfig empty = ParticleConfig::fromXml("<particleEmitterConfig/>");
    EXPECT_EQ(empty.maxParticles, defaults.maxParticles);
    EXPECT_EQ(empty.particleLifespan, defaults.particleLifespan);
    EXPECT_EQ(empty.emitterType, ParticleConfig::EmitterType::GRAVITY);
    EXPECT_FALSE(empty.isAdditive());

    // Element names as designer tools write them, including their odd capitals and short forms; a
    // colour with some channels missing keeps the others' defaults.
    const ParticleConfig c = ParticleConfig::fromXml(R"(<?xml version="1.0"?>
        <particleEmitterConfig>
          <texture name="anything.png"/>
          <emitterType value="1"/> <maxParticles value="64.0"/> <particleLifeSpan value=" 2.5 "/>
          <FinishParticleSizeVariance value="3"/> <radialAccelVariance value="4"/>
          <tangentialAccelerationVariance value="5"/> <gravity x="-1.5" y="+300"/>
          <startColor red="0.5" alpha="0.25"/> <unknownThing value="x"/>
        </particleEmitterConfig>)");
    EXPECT_EQ(c.emitterType, ParticleConfig::EmitterType::RADIAL);
    // The file says "64.0": a count written with a decimal point is still read as a whole number.
    EXPECT_EQ(c.maxParticles, 64);
    // The value is written with spaces around it, which are skipped.
    EXPECT_FLOAT_EQ(c.particleLifespan, 2.5f);
    EXPECT_FLOAT_EQ(c.finishSizeVariance, 3);
    EXPECT_FLOAT_EQ(c.radialAccelerationVariance, 4);
    EXPECT_FLOAT_EQ(c.tangentialAccelerationVariance, 5);
    EXPECT_FLOAT_EQ(c.gravityX, -1.5f);
    // An explicit plus sign is accepted too.
    EXPECT_FLOAT_EQ(c.gravityY, 300);
    EXPECT_FLOAT_EQ(c.startColor.r, 0.5f);
    // Green is absent from the startColor element, so it must equal the default, while red and
    // alpha take the values given.
    EXPECT_FLOAT_EQ(c.startColor.g, defaults.startColor.g);
    EXPECT_FLOAT_EQ(c.startColor.a, 0.25f);
    // The rate is (maxParticles - 1) / lifespan, here (64 - 1) / 2.5 = 25.2 particles per second.
    EXPECT_FLOAT_EQ(c.emissionRate(), 63 / 2.5f);
}

TEST(ParticleConfigTest, BlendFunctionsChooseAdditiveOrNormal) {
    struct Case {
        int source, destination;
        bool additive;
    };
    // Destination 1 alone is not enough for additive: with source 0 the result is normal. Source 1
    // alone isn't either, as it is normal with destination 771.
    const Case cases[] = {{770, 1, true}, {1, 1, true}, {770, 771, false}, {1, 771, false}, {0, 1, false}};
    for (const Case& k : cases) {
        const std::string xml = "<particleEmitterConfig><blendFuncSource value=\"" +
                                std::to_string(k.source) + "\"/><blendFuncDestination value=\"" +
                                std::to_string(k.destination) + "\"/></particleEmitterConfig>";
        const ParticleConfig c = ParticleConfig::fromXml(xml);
        EXPECT_EQ(c.isAdditive(), k.additive) << k.source << "," << k.destination;
        // The system is handed a pointer to this generator, so it is declared first and destroyed
        // last.
        Random random(1);
        // No texture is needed, because the blend mode is read without drawing anything.
        ParticleSystem system(c, nullptr, &random);
        // Checks that the system takes its mode from the config, so the two can't disagree about
        // the same pair of values.
        EXPECT_EQ(system.blendMode(), k.additive ? BlendMode::Add : BlendMode::Normal);
    }
}

TEST(ParticleConfigTest, MissingAssetNamesTheAsset) {
    try {
        // Relies on no asset having this name. The error must repeat it, since the name is all the
        // caller passed in.
        ParticleConfig::fromAsset("NoSuchParticleConfig");
        // FAIL leaves the test at once, which loses nothing here because no further cases follow.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchParticleConfig"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace eng
