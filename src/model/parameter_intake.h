// The intake of values that come as numbers rather than as texts in edit
// fields (keywords of the Python package, options of scripts). They pass
// the calculator's own intake step ReadParameters, so that they are checked
// and corrected exactly as in the windows.
#pragma once

#include "model/beam_model.h"
#include "model/beam_values.h"
#include "model/response_case.h"

#include <string>
#include <vector>

namespace kvir {

// One value the intake changed: no negative damping, distinct supports,
// positions not beyond the beam end, u1 <= u2, positions on nodes.
struct IntakeCorrection {
    std::string name;  // "u1", "u2", "u3", "bE", "bM", a part's position ("support 2 position",
                       // "mass 1 position") or a load's ("load 2 position", loadName)
    double given;      // as given, in the parameter's unit
    double corrected;  // as the solvers use it
};

// After ReadParameters: moves each of u1, u2, u3 that no node of the
// variant carries to the nearest node (carriedPosition), a position beyond
// the end to the end node, and writes the new position back into its edit
// in the general number format, which reads back to the node's abscissa
// (two decimals would not: 0.525 shown as 0.53 lies between nodes again).
// Positions a node carries are left exactly as they are. Supports that
// end on one node, or in the wrong order, are separated and ordered as
// ReadParameters does, so that a second intake of the values it leaves
// changes nothing. Throws InvalidBeamValue when a position's node lies
// beyond the largest number.
void placeOnNodes(TBeamModel& model, SolverVariant variant, ParameterEdits& edits, const NumberText& numbers);

// Moves the position of every part of the beam (model/beam_parts.h) that
// no node of the variant carries onto the nearest node, as placeOnNodes
// moves u3, and lists each move ("support 2 position"). Throws
// InvalidBeamValue when a position's node lies beyond the largest number.
std::vector<IntakeCorrection> placePartsOnNodes(TBeamModel& model, SolverVariant variant);

// Places the position of each point load of the load set as placeOnNodes
// places u3: beyond the end at the end, otherwise where a node of the
// variant carries it (carriedPosition). Lists each position it moved.
// Throws InvalidBeamValue ("loads") when a position's node lies beyond the
// largest number.
std::vector<IntakeCorrection> placeLoadsOnNodes(TBeamModel& model, SolverVariant variant);

// Puts model.u1, u2, u3, bE, bM and f, holding the values given, through
// ReadParameters and placeOnNodes for the variant and leaves the corrected
// values in them (but u3 of a beam with a load set, which acts nowhere and
// keeps its value), then places the parts (placePartsOnNodes) and the load
// set's point loads (placeLoadsOnNodes). A beam whose supports are a list
// does not read u1, u2, c1 and c2: u1 and u2 stay as given and are not
// listed. Checks first that the beam is physical (checkBeamValues;
// throws InvalidBeamValue naming the parameter, "length must be greater
// than 0, not 0"). Lists each value that ends other than it was given; of
// the values it leaves, a second intake lists none and changes none.
std::vector<IntakeCorrection> correctIntake(TBeamModel& model, SolverVariant variant);

}  // namespace kvir
