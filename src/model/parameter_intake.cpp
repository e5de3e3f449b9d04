#include "model/parameter_intake.h"

#include "model/beam_values.h"
#include "model/number_text.h"
#include "model/support_placement.h"

#include "numerics/K_VIR.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The fields of the intake, the three positions first.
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

// The position u [m] where the variant's nodes carry it, no further than
// the end L; `name` names it in the refusal of a beam whose last node lies
// beyond the largest number.
double placedPosition(const TBeamModel& model, SolverVariant variant, double u, const std::string& name)
{
    const double carried = carriedPosition(model, variant, std::min(u, model.L));
    if (!std::isfinite(carried))
        throw InvalidBeamValue(name, name
                                         + " cannot be placed on a node: the beam's last node lies beyond the "
                                           "largest number");
    return std::min(carried, model.L);
}

}  // namespace

void placeOnNodes(TBeamModel& model, SolverVariant variant, ParameterEdits& edits, const NumberText& numbers)
{
    const IntakeField& U1 = intakeFields[0];
    const IntakeField& U2 = intakeFields[1];
    const IntakeField& U3 = intakeFields[2];
    // The end node's abscissa, formed from the element length, may round
    // beyond L: the end is L itself, which that node carries. A beam so
    // long that its last node lies beyond the largest number has no node
    // for a position there: refused, as no file could hold it.
    const auto place = [&](const IntakeField& position, double u) {
        const double placed = placedPosition(model, variant, u, position.name);
        if (placed != model.*position.field) {
            model.*position.field = placed;
            edits.setText(position.edit, numbers.general(placed));
        }
    };
    // ReadParameters clamps u2 and u3 to the end before it swaps the
    // supports, so a first support beyond the end arrives here as u2:
    // it goes to the end as well, or the next intake would move it there
    // and change the beam between two runs of the same values.
    for (const IntakeField& position : {U1, U2, U3})
        place(position, model.*position.field);
    // The supports may now stand on one node, or in the wrong order. The
    // intake's rules once more, so that a second intake of what this one
    // leaves changes nothing: two supports at one point move the first one
    // element to the left, or, at the left end, the second one element to
    // the right; and u1 <= u2.
    const Extended element = Extended(model.L) / model.kE;
    if (model.u1 == model.u2)
        place(U1, double(Extended(model.u1) - element));
    if (model.u1 == model.u2)
        place(U2, double(Extended(model.u2) + element));
    if (model.u2 < model.u1) {
        std::swap(model.u1, model.u2);
        edits.setText(U1.edit, numbers.general(model.u1));
        edits.setText(U2.edit, numbers.general(model.u2));
    }
}

std::vector<IntakeCorrection> placePartsOnNodes(TBeamModel& model, SolverVariant variant)
{
    std::vector<IntakeCorrection> corrections;
    const auto place = [&](double& x, const std::string& name) {
        const double placed = placedPosition(model, variant, x, name);
        if (!sameBits(placed, x))
            corrections.push_back({name, x, placed});
        x = placed;
    };
    BeamParts& parts = model.Parts;
    for (std::size_t i = 0; i < parts.supports.size(); ++i)
        place(parts.supports[i].x, "support " + std::to_string(i + 1) + " position");
    for (std::size_t i = 0; i < parts.masses.size(); ++i)
        place(parts.masses[i].x, "mass " + std::to_string(i + 1) + " position");
    for (std::size_t i = 0; i < parts.absorbers.size(); ++i)
        place(parts.absorbers[i].x, "absorber " + std::to_string(i + 1) + " position");
    return corrections;
}

std::vector<IntakeCorrection> placeLoadsOnNodes(TBeamModel& model, SolverVariant variant)
{
    std::vector<IntakeCorrection> corrections;
    for (std::size_t i = 0; i < model.loads.size(); ++i) {
        BeamLoad& load = model.loads[i];
        if (!load.isPoint())
            continue;
        const double carried = carriedPosition(model, variant, std::min(load.position, model.L));
        if (!std::isfinite(carried))
            throw InvalidBeamValue("loads", loadName(i)
                                                + " cannot be placed on a node: the beam's last node lies beyond the "
                                                  "largest number");
        const double placed = std::min(carried, model.L);
        if (!sameBits(placed, load.position)) {
            corrections.push_back({loadName(i) + " position", load.position, placed});
            load.position = placed;
        }
    }
    return corrections;
}

std::vector<IntakeCorrection> correctIntake(TBeamModel& model, SolverVariant variant)
{
    checkBeamValues(model);
    // A support list takes the place of u1, u2, c1 and c2.
    const bool listedSupports = !model.Parts.supports.empty();
    const double u1 = model.u1, u2 = model.u2;

    NumberEdits edits;
    std::map<ParameterEdit, double> given;
    for (const IntakeField& field : intakeFields) {
        given[field.edit] = model.*field.field;
        edits.set(field.edit, model.*field.field);
    }
    const NumberText numbers(".");
    model.ReadParameters(edits, numbers);
    placeOnNodes(model, variant, edits, numbers);
    // A value rewritten to what it was (a support moved off the end node
    // and back) is no correction.
    if (listedSupports) {
        model.u1 = u1;
        model.u2 = u2;
    }
    // With a load set, u3 acts nowhere: it keeps its value unnoted.
    std::vector<IntakeCorrection> corrections;
    const bool loadSet = !model.loads.empty();
    for (const IntakeField& field : intakeFields) {
        if (loadSet && field.field == &TBeamModel::u3)
            model.u3 = given[field.edit];
        else if (edits.corrected(field.edit) && !sameBits(model.*field.field, given[field.edit]))
            corrections.push_back({field.name, given[field.edit], model.*field.field});
    }
    for (IntakeCorrection& c : placePartsOnNodes(model, variant))
        corrections.push_back(std::move(c));
    for (IntakeCorrection& c : placeLoadsOnNodes(model, variant))
        corrections.push_back(std::move(c));
    return corrections;
}

}  // namespace kvir
