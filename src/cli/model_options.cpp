#include "cli/model_options.h"

#include "modal/beam_stability.h"
#include "model/errors.h"
#include "model/number_text.h"

#include <ostream>
#include <stdexcept>

namespace kvir::cli {

namespace {

const NumberText pointNumbers(".");

double number(const std::string& option, const std::string& text)
{
    try {
        return pointNumbers.toDouble(text);
    } catch (const ConversionError&) {
        throw UsageError("--" + option + ": " + quoted(text) + " is not a number");
    }
}

void readNumber(CommandLine& options, const std::string& name, double& target)
{
    if (const auto text = options.take(name))
        target = number(name, *text);
}

int readElementCount(CommandLine& options, int fallback)
{
    const auto text = options.take("elements");
    return text ? int(wholeNumber("elements", *text, 1, MaxElements)) : fallback;
}

int readChoice(CommandLine& options, const std::string& name, const std::string& first,
               const std::string& second)
{
    const auto text = options.take(name);
    if (!text || *text == first)
        return 0;
    if (*text == second)
        return 1;
    throw UsageError("--" + name + " must be " + first + " or " + second);
}

}  // namespace

ModelOptions readModelOptions(CommandLine& options, std::ostream& notes)
{
    ModelOptions out;
    TBeamModel& model = out.model;
    out.variant = readChoice(options, "variant", "A", "B");
    out.qm = readChoice(options, "load", "Q", "M");
    readNumber(options, "T", out.T);
    model.kE = readElementCount(options, model.kE);
    readNumber(options, "length", model.L);
    readNumber(options, "c1", model.c1);
    readNumber(options, "c2", model.c2);
    readNumber(options, "amp", model.LoadAmp);
    readNumber(options, "So", model.So);
    readNumber(options, "Jo", model.Jo);
    readNumber(options, "Eo", model.Eo);
    readNumber(options, "Go", model.Go);
    readNumber(options, "Po", model.Po);
    readNumber(options, "u1", model.u1);
    readNumber(options, "u2", model.u2);
    readNumber(options, "u3", model.u3);
    readNumber(options, "bE", model.bE);
    readNumber(options, "bM", model.bM);
    readNumber(options, "f", model.f);
    model.Options.halvedEndMasses = readChoice(options, "end-masses", "specified", "halved") == 1;
    model.Options.physicalRotaryInertia = readChoice(options, "rotary-inertia", "specified", "physical") == 1;
    model.Options.dampingPerLength = readChoice(options, "damping", "per-node", "per-length") == 1;
    // A negative frequency adds nothing: the response at -f is the complex
    // conjugate of the response at f.
    if (model.f < 0)
        throw UsageError("--f must not be negative: the response at -f is the complex conjugate of the response "
                         "at f");

    // Positions, dampings and f go through the calculator's own intake
    // step, so that they are checked and corrected exactly as in the
    // windows.
    try {
        for (const IntakeCorrection& c : correctIntake(model, out.variant == 0 ? SolverVariant::A : SolverVariant::BPlus))
            notes << "kvir-cli: --" << c.name << " " << roundTrip(c.given) << " corrected to " << roundTrip(c.corrected)
                  << "\n";
    } catch (const std::invalid_argument& e) {
        throw UsageError(std::string("--") + e.what());
    }
    return out;
}

void noteInstability(const ResponseCase& c, std::ostream& notes)
{
    if (const auto instability = beamInstability(c.model, c.variant, c.T))
        notes << "kvir-cli: warning: " << unstableBeamWarning(*instability) << "\n";
}

const char* const ModelOptionsHelp =
    "  --variant A|B   solver: A planar compliance march, B six-direction compliance sweep (A)\n"
    "  --load Q|M      load kind: Q transverse force, M bending moment (Q)\n"
    "  --f F           excitation frequency, circular [rad/s] >= 0, no factor 2 pi (0)\n"
    "  --T T           axial force [N], tension positive (0)\n"
    "  --u1 U          position of support c1 [m] (0.5)\n"
    "  --u2 U          position of support c2 [m] (1.5)\n"
    "  --u3 U          position of the load [m] (1)\n"
    "  --bE X          stiffness damping factor [s], element stiffness times (1 + i bE f) (7.5e-6)\n"
    "  --bM X          node damping coefficient [N s/m], node stiffness plus i bM f (0.005)\n"
    "  --elements N    number of elements n, 1 to 10000000 (160)\n"
    "  --length L      beam length [m], > 0 (2)\n"
    "  --c1 C          stiffness of support c1 [N/m] (1e8)\n"
    "  --c2 C          stiffness of support c2 [N/m] (1e8)\n"
    "  --amp A         load amplitude [N] or [N m] (999)\n"
    "  --So A          cross-section area [m^2] (0.006)\n"
    "  --Jo J          second moment of area [m^4] (4.5e-8)\n"
    "  --Eo E          Young's modulus [N/m^2] (2.1e11)\n"
    "  --Go G          shear modulus [N/m^2] (1.6e11)\n"
    "  --Po P          density [kg/m^3] (7800)\n"
    "  --end-masses specified|halved\n"
    "                  node masses: specified, L So Po/(n+1) at every node; halved, L So Po/n\n"
    "                  inside and half of it at the two end nodes (specified)\n"
    "  --rotary-inertia specified|physical\n"
    "                  rotary inertia of a node: specified, its mass times Jo; physical, its\n"
    "                  mass times Jo/So (specified)\n"
    "  --damping per-node|per-length\n"
    "                  --bM per node [N s/m] on deflection and rotation alike; or per unit\n"
    "                  length [N s/m^2], each node getting bM times its length share on its\n"
    "                  deflection and that times Jo/So [N m s] on its rotation (per-node)\n";

}  // namespace kvir::cli
