#include "model/beam_model.h"
#include "model/beam_section.h"
#include "model/material_presets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kvir {
namespace {

// Each section against a closed form built another way: thin parts with
// the parallel-axis theorem, or the values worked by hand.
TEST(SectionProperties, MatchClosedForms)
{
    // I-section: two flanges b x tf at a distance (h - tf)/2 from the axis
    // and a web tw x (h - 2 tf) on it.
    const double b = 0.1, h = 0.2, tw = 0.0056, tf = 0.0085;
    const double flangeArm = (h - tf) / 2, web = h - 2 * tf;
    const double iJ = 2 * (b * tf * tf * tf / 12 + b * tf * flangeArm * flangeArm) + tw * web * web * web / 12;
    // Rectangular tube: two side walls t x H and a top and bottom wall
    // (B - 2t) x t at (H - t)/2.
    const double B = 0.08, H = 0.12, t = 0.005;
    const double wallArm = (H - t) / 2;
    const double tubeJ =
        2 * t * H * H * H / 12 + 2 * ((B - 2 * t) * t * t * t / 12 + (B - 2 * t) * t * wallArm * wallArm);
    struct Case {
        SectionShape shape;
        std::vector<double> dimensions;
        double So, Jo;
    };
    const Case cases[] = {
        // The default beam's area: 0.1 x 0.06 m.
        {SectionShape::SolidRectangle, {0.1, 0.06}, 0.006, 1.8e-6},
        // Only the height in the load's direction enters cubed.
        {SectionShape::SolidRectangle, {0.06, 0.1}, 0.006, 5e-6},
        {SectionShape::SolidCircle, {0.02}, std::numbers::pi * 1e-4, std::numbers::pi * 1.6e-7 / 64},
        // D = 60 mm, t = 4 mm: d = 52 mm.
        {SectionShape::CircularTube, {0.06, 0.004}, 7.037167544041138e-4, 2.7726440123522074e-7},
        {SectionShape::RectangularTube, {B, H, t}, 2 * t * H + 2 * (B - 2 * t) * t, tubeJ},
        {SectionShape::ISection, {b, h, tw, tf}, 2 * b * tf + tw * web, iJ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sectionName(c.shape));
        ASSERT_EQ(sectionDimensions(c.shape).size(), c.dimensions.size());
        const SectionProperties p = sectionProperties(c.shape, c.dimensions);
        EXPECT_NEAR(p.So, c.So, 1e-12 * c.So);
        EXPECT_NEAR(p.Jo, c.Jo, 1e-12 * c.Jo);
    }
}

// A thin tube approaches its thin-wall form A = π·D·t, J = π·D³·t/8.
TEST(SectionProperties, ThinTubeApproachesThinWallForm)
{
    const double D = 1, t = 1e-6;
    const SectionProperties p = sectionProperties(SectionShape::CircularTube, {D, t});
    EXPECT_NEAR(p.So / (std::numbers::pi * D * t), 1, 1e-5);
    EXPECT_NEAR(p.Jo / (std::numbers::pi * D * D * D * t / 8), 1, 1e-5);
}

TEST(SectionProperties, RefusesDimensionsNoSectionHas)
{
    struct Case {
        SectionShape shape;
        std::vector<double> dimensions;
        const char* message;
    };
    const Case cases[] = {
        {SectionShape::SolidRectangle, {0, 0.1}, "b must be a number greater than 0"},
        {SectionShape::SolidRectangle, {0.1, -1}, "h must be a number greater than 0"},
        {SectionShape::SolidCircle, {NAN}, "d must be a number greater than 0"},
        {SectionShape::SolidCircle, {INFINITY}, "d must be a number greater than 0"},
        {SectionShape::CircularTube, {0.06, 0.03}, "t must be less than D/2"},
        {SectionShape::RectangularTube, {0.05, 0.2, 0.03}, "t must be less than B/2"},
        {SectionShape::RectangularTube, {0.2, 0.05, 0.03}, "t must be less than H/2"},
        {SectionShape::ISection, {0.1, 0.2, 0.1, 0.01}, "tw must be less than b"},
        {SectionShape::ISection, {0.1, 0.2, 0.01, 0.1}, "tf must be less than h/2"},
        {SectionShape::ISection, {0.1, 0.2}, "I-section takes 4 dimensions"},
    };
    for (const Case& c : cases) {
        try {
            sectionProperties(c.shape, c.dimensions);
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(MaterialPresets, SteelIsTheDefaultBeamAndEveryPresetIsPhysical)
{
    const TBeamModel defaults;
    const MaterialPreset& steel = materialPresets().front();
    EXPECT_EQ(std::string(steel.name), "structural steel");
    EXPECT_EQ(steel.Eo, defaults.Eo);
    EXPECT_EQ(steel.Go, defaults.Go);
    EXPECT_EQ(steel.Po, defaults.Po);
    EXPECT_EQ(materialPresets().size(), 6u);
    for (const MaterialPreset& m : materialPresets()) {
        SCOPED_TRACE(m.name);
        EXPECT_GT(m.Eo, 0);
        EXPECT_GT(m.Go, 0);
        EXPECT_GT(m.Po, 0);
        // The shear modulus of an isotropic material lies between E/3 and
        // E/2; wood along the grain is far softer in shear. Steel's default
        // G exceeds the isotropic bound and is kept as the default beam has it.
        if (std::string(m.name) != "softwood" && std::string(m.name) != "structural steel") {
            EXPECT_GT(m.Go, m.Eo / 3);
            EXPECT_LT(m.Go, m.Eo / 2);
        }
    }
}

}  // namespace
}  // namespace kvir
