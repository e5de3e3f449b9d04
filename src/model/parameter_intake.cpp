#include "model/parameter_intake.h"

#include "model/beam_values.h"
#include "model/number_text.h"
#include "model/support_placement.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace kvir {

namespace {

// The intake fields as texts, remembering which ones were rewritten.
class NumberEdits : public ParameterEdits {
public:
    std::string text(ParameterEdit edit) const override { return m_texts.at(edit); }
    void setText(ParameterEdit edit, const std::string& text) override
    {
        m_texts[edit] = text;
        m_corrected[edit] = true;
    }
    // A text with a decimal point that reads back to exactly the value
    // given, whatever the process locale says.
    void set(ParameterEdit edit, double value) { m_texts[edit] = roundTrip(value); }
    bool corrected(ParameterEdit edit) const { return m_corrected.count(edit) > 0; }

private:
    std::map<ParameterEdit, std::string> m_texts;
    std::map<ParameterEdit, bool> m_corrected;
};

struct IntakeField {
    ParameterEdit edit;
    const char* name;
    double TBeamModel::*field;
};

const IntakeField intakeFields[] = {
    {ParameterEdit::eU1, "u1", &TBeamModel::u1},  {ParameterEdit::eU2, "u2", &TBeamModel::u2},
    {ParameterEdit::eU3, "u3", &TBeamModel::u3},  {ParameterEdit::e_bE, "bE", &TBeamModel::bE},
    {ParameterEdit::e_bM, "bM", &TBeamModel::bM}, {ParameterEdit::Ew, "f", &TBeamModel::f},
};

}  // namespace

void placeOnNodes(TBeamModel& model, SolverVariant variant, ParameterEdits& edits, const NumberText& numbers)
{
    const struct {
        ParameterEdit edit;
        double TBeamModel::*field;
    } positions[] = {{ParameterEdit::eU1, &TBeamModel::u1},
                     {ParameterEdit::eU2, &TBeamModel::u2},
                     {ParameterEdit::eU3, &TBeamModel::u3}};
    for (const auto& position : positions) {
        const double placed = carriedPosition(model, variant, model.*position.field);
        if (placed != model.*position.field) {
            model.*position.field = placed;
            edits.setText(position.edit, numbers.general(placed));
        }
    }
    // A support beyond the end placed onto the end node (a beam shorter
    // than the supports' positions) may now stand where the other one
    // stands, or left of it. The intake never leaves either, and the next
    // intake would change the beam between two runs of the same values:
    // its rules are applied here once more, two supports at one point
    // moving the first one element to the left, and u1 <= u2.
    if (model.u1 == model.u2) {
        model.u1 = carriedPosition(model, variant, double(Extended(model.u1) - Extended(model.L) / model.kE));
        edits.setText(ParameterEdit::eU1, numbers.general(model.u1));
    }
    if (model.u2 < model.u1) {
        std::swap(model.u1, model.u2);
        edits.setText(ParameterEdit::eU1, numbers.general(model.u1));
        edits.setText(ParameterEdit::eU2, numbers.general(model.u2));
    }
}

std::vector<IntakeCorrection> correctIntake(TBeamModel& model, SolverVariant variant)
{
    checkBeamValues(model);

    NumberEdits edits;
    std::map<ParameterEdit, double> given;
    for (const IntakeField& field : intakeFields) {
        given[field.edit] = model.*field.field;
        edits.set(field.edit, model.*field.field);
    }
    const NumberText numbers(".");
    model.ReadParameters(edits, numbers);
    placeOnNodes(model, variant, edits, numbers);
    std::vector<IntakeCorrection> corrections;
    for (const IntakeField& field : intakeFields)
        if (edits.corrected(field.edit))
            corrections.push_back({field.name, given[field.edit], model.*field.field});
    return corrections;
}

}  // namespace kvir
