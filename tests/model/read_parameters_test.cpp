#include "model/beam_model.h"
#include "model/errors.h"

#include <gtest/gtest.h>

#include <map>

namespace kvir {
namespace {

// The six input fields as plain texts.
class Edits : public ParameterEdits {
public:
    Edits(std::string u1, std::string u2, std::string u3, std::string bE = "0,75e-5", std::string bM = "0,5e-2",
          std::string w = "0")
        : m_texts{{ParameterEdit::eU1, u1},  {ParameterEdit::eU2, u2},  {ParameterEdit::eU3, u3},
                  {ParameterEdit::e_bE, bE}, {ParameterEdit::e_bM, bM}, {ParameterEdit::Ew, w}}
    {
    }
    std::string text(ParameterEdit edit) const override { return m_texts.at(edit); }
    void setText(ParameterEdit edit, const std::string& text) override { m_texts[edit] = text; }

private:
    std::map<ParameterEdit, std::string> m_texts;
};

const NumberText comma(",");

TEST(ReadParameters, DefaultTextsGiveTheDefaults)
{
    TBeamModel model;
    Edits edits("0,5", "1,5", "1,0", "0,75e-5", "0,5e-2", "100");
    model.ReadParameters(edits, comma);
    EXPECT_EQ(model.u1, 0.5);
    EXPECT_EQ(model.u2, 1.5);
    EXPECT_EQ(model.u3, 1.0);
    EXPECT_EQ(model.bE, 7.5e-6);
    EXPECT_EQ(model.bM, 0.005);
    EXPECT_EQ(model.f, 100.0);
    EXPECT_EQ(edits.text(ParameterEdit::eU1), "0,5");  // nothing to correct, nothing rewritten
}

TEST(ReadParameters, Corrections)
{
    struct Case {
        const char *u1, *u2, *u3, *bE, *bM;
        double wantU1, wantU2, wantU3, wantBE, wantBM;
        const char *shownU1, *shownU2, *shownU3, *shownBE, *shownBM;
    };
    const Case cases[] = {
        // Coinciding supports: the first moves one element (0.0125 m) left.
        {"1,5", "1,5", "1", "0", "0", 1.4875, 1.5, 1, 0, 0, "1,49", "1,5", "1", "0", "0"},
        // Beyond the beam end: clipped to L.
        {"0,5", "2,5", "3", "0", "0", 0.5, 2, 2, 0, 0, "0,5", "2,00", "2,00", "0", "0"},
        // Supports in the wrong order are exchanged.
        {"1,8", "1,2", "1", "0", "0", 1.2, 1.8, 1, 0, 0, "1,20", "1,80", "1", "0", "0"},
        // u2 is clipped only when it exceeds L itself; the exchange may then move a
        // position beyond the beam into u2.
        {"3", "1,5", "1", "0", "0", 1.5, 3, 1, 0, 0, "1,50", "3,00", "1", "0", "0"},
        {"2,5", "2,5", "1", "0", "0", 2, 2.4875, 1, 0, 0, "2,00", "2,49", "1", "0", "0"},
        // Negative damping becomes zero.
        {"0,5", "1,5", "1", "-1e-5", "-2", 0.5, 1.5, 1, 0, 0, "0,5", "1,5", "1", "0,00e+00", "0,00e+00"},
    };
    for (const Case& c : cases) {
        TBeamModel model;
        Edits edits(c.u1, c.u2, c.u3, c.bE, c.bM);
        model.ReadParameters(edits, comma);
        EXPECT_DOUBLE_EQ(model.u1, c.wantU1) << c.u1 << " " << c.u2;
        EXPECT_DOUBLE_EQ(model.u2, c.wantU2) << c.u1 << " " << c.u2;
        EXPECT_EQ(model.u3, c.wantU3);
        EXPECT_EQ(model.bE, c.wantBE);
        EXPECT_EQ(model.bM, c.wantBM);
        EXPECT_EQ(edits.text(ParameterEdit::eU1), c.shownU1);
        EXPECT_EQ(edits.text(ParameterEdit::eU2), c.shownU2);
        EXPECT_EQ(edits.text(ParameterEdit::eU3), c.shownU3);
        EXPECT_EQ(edits.text(ParameterEdit::e_bE), c.shownBE);
        EXPECT_EQ(edits.text(ParameterEdit::e_bM), c.shownBM);
    }
}

TEST(ReadParameters, CorrectedValueIsUsedOnceThenTheShownOne)
{
    TBeamModel model;
    Edits edits("1,5", "1,5", "1");
    model.ReadParameters(edits, comma);
    EXPECT_DOUBLE_EQ(model.u1, 1.4875);
    model.ReadParameters(edits, comma);
    EXPECT_EQ(model.u1, 1.49);
}

TEST(ReadParameters, BoundFollowsTheBeamLength)
{
    TBeamModel model;
    model.L = 3;
    Edits edits("0,5", "2,5", "3,5");
    model.ReadParameters(edits, comma);
    EXPECT_EQ(model.u2, 2.5);
    EXPECT_EQ(model.u3, 3.0);
    EXPECT_EQ(edits.text(ParameterEdit::eU3), "3,00");
}

TEST(ReadParameters, ConversionErrorStopsAtTheFailingField)
{
    // eU3 fails: u1 and u2 take their new values, u3, bE, bM and f keep the
    // old ones, and no correction runs (u1 = u2 stays uncorrected).
    TBeamModel model;
    model.f = 7;
    Edits edits("1,2", "1,2", "x", "-1", "-1", "50");
    try {
        model.ReadParameters(edits, comma);
        FAIL() << "no conversion error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'x' ist kein gültiger Gleitkommawert");
    }
    EXPECT_EQ(model.u1, 1.2);
    EXPECT_EQ(model.u2, 1.2);
    EXPECT_EQ(model.u3, 1.0);
    EXPECT_EQ(model.bE, 7.5e-6);
    EXPECT_EQ(model.bM, 0.005);
    EXPECT_EQ(model.f, 7.0);
    EXPECT_EQ(edits.text(ParameterEdit::eU1), "1,2");
    EXPECT_EQ(edits.text(ParameterEdit::e_bE), "-1");

    // Ew fails last: every correction has been applied and written back.
    Edits late("1,2", "1,2", "1", "-1", "0", "");
    EXPECT_THROW(model.ReadParameters(late, comma), ConversionError);
    EXPECT_EQ(model.bE, 0.0);
    EXPECT_EQ(late.text(ParameterEdit::eU1), "1,19");
    EXPECT_EQ(model.f, 7.0);
}

TEST(IsNearNode, WindowEdgesBelongToNoNode)
{
    EXPECT_FALSE(IsNearNode(0.25, 0.5, 0.625));
    EXPECT_FALSE(IsNearNode(0.25, 0.5, 0.375));
    EXPECT_TRUE(IsNearNode(0.25, 0.5, 0.6));
    EXPECT_FALSE(IsNearNode(0.00625, 0.5, 0.504));
    EXPECT_TRUE(IsNearNode(0.00625, 0.5, 0.503));
}

}  // namespace
}  // namespace kvir
