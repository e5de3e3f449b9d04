// The default node is formed with the arithmetic every solver has always
// used for it; the options halve what the ends carry and scale the rotary
// terms by the section's squared radius of gyration Jo/So.
#include "model/node_lumping.h"

#include "numerics/K_VIR.h"

namespace kvir {

namespace {

// The node with length share l [m] when the options lump by length.
NodeLumping lumpedNode(const TBeamModel& model, Extended share)
{
    const BeamOptions& o = model.Options;
    const Extended gyration = Extended(model.Jo) / model.So;  // Jo/So [m²]
    NodeLumping x;
    if (o.halvedEndMasses)
        x.mass = double(share * model.So * model.Po);
    else
        x.mass = double(Extended(model.L) * model.So * model.Po / (model.kE + 1));
    x.rotaryFactor = o.physicalRotaryInertia ? double(gyration) : model.Jo;
    if (o.dampingPerLength) {
        x.damping = double(Extended(model.bM) * share);
        x.rotaryDamping = double(Extended(model.bM) * share * gyration);
    } else {
        x.damping = model.bM;
        x.rotaryDamping = model.bM;
    }
    return x;
}

}  // namespace

NodeLumping InteriorNode(const TBeamModel& model)
{
    return lumpedNode(model, Extended(model.L) / model.kE);
}

NodeLumping EndNode(const TBeamModel& model)
{
    return lumpedNode(model, Extended(model.L) / model.kE / 2);
}

}  // namespace kvir
