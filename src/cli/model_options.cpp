/*
 * Builds the model of a command from defaults, an optional beam file and the options on the line,
 * in that order of precedence. OptionReader takes each option, notes which file values it
 * overrides and refuses combinations that contradict each other. The finished values then pass
 * through the intake step, which may correct or reject them. Callers must still call finish on the
 * command line, since unknown options are left there untouched.
 */
#include "cli/model_options.h"

#include "cli/load_options.h"
#include "cli/part_options.h"
#include "modal/beam_stability.h"
#include "model/beam_file.h"
#include "model/beam_values.h"
#include "model/errors.h"
#include "model/number_text.h"

#include <optional>
#include <ostream>
#include <stdexcept>

namespace kvir::cli {

namespace {

const NumberText pointNumbers(".");

// Turns a conversion failure into a usage error that names the option, so callers need no handler
// of their own.
double optionNumber(const std::string& option, const std::string& text)
{
    try {
        return pointNumbers.toDouble(text);
    } catch (const ConversionError&) {
        throw UsageError("--" + option + ": " + quoted(text) + " is not a number");
    }
}

// Takes the model options from the command line over a base: the
// defaults, or the values of a beam file given with --beam, each of which
// an option on the line overrides with a note saying so.
class OptionReader {
public:
    // Only references to the command line and the notes are kept, so both must outlive the reader.
    OptionReader(CommandLine& options, std::ostream& notes) : m_options(options), m_notes(notes) {}

    // Reads the beam file of --beam, if given, as the base of every option.
    std::optional<ResponseCase> takeBeamFile()
    {
        // The path is kept as well as used: its presence tells the later methods that the values
        // they replace came from a file. This call must therefore precede all the others.
        m_file = m_options.take("beam");
        if (!m_file)
            return std::nullopt;
        try {
            return readBeamFile(*m_file);
        } catch (const BeamFileError& e) {
            throw UsageError(e.what());
        }
    }

    // The text is converted before anything is noted or stored, so a bad number leaves the target
    // as it was. The note must come before the assignment because it quotes the old value: with 5
    // in the file, --f 7 reports that 7 overrides 5.
    void number(const std::string& name, double& target)
    {
        if (const auto text = m_options.take(name)) {
            const double given = optionNumber(name, *text);
            noteOverride(name, *text, roundTrip(target));
            target = given;
        }
    }

    void elementCount(int& target)
    {
        if (const auto text = m_options.take("elements")) {
            // The range check comes before the narrowing to int, so the cast cannot cut off
            // digits.
            const int given = int(wholeNumber("elements", *text, 1, MaxElements));
            noteOverride("elements", *text, std::to_string(target));
            target = given;
        }
    }

    // The beam's supports and point masses: those given on the line take
    // the place of the file's lists. A support list takes the place of
    // u1, c1, u2 and c2, which are then refused on the line.
    void parts(BeamParts& target)
    {
        // All part options are taken first, because whether supports were given decides if the
        // four older support options are still allowed.
        const PartOptions given = takePartOptions(m_options);
        // Supports on the line or in the file rule these options out; the message depends on which
        // of the two it was. The second message dereferences m_file, so a support list not given
        // on the line must have come from a beam file: the default model must have none.
        if (given.supportsGiven || !target.supports.empty())
            for (const char* name : {"u1", "c1", "u2", "c2"})
                if (m_options.take(name))
                    throw UsageError(given.supportsGiven
                                         ? std::string("--support and --") + name
                                               + " cannot be given together: the supports take the place of u1, "
                                                 "c1, u2 and c2"
                                         : std::string("--") + name + " does not go with the supports of "
                                               + printable(*m_file) + ": give --support instead");
        // Each kind of part is replaced as a whole and never merged: one --support drops all
        // supports of the file but leaves its masses and absorbers in place.
        if (given.supportsGiven) {
            if (m_file && !target.supports.empty())
                m_notes << "kvir-cli: --support overrides the supports from " << printable(*m_file) << "\n";
            target.supports = given.parts.supports;
        }
        if (given.massesGiven) {
            if (m_file && !target.masses.empty())
                m_notes << "kvir-cli: --mass overrides the masses from " << printable(*m_file) << "\n";
            target.masses = given.parts.masses;
        }
        if (given.absorbersGiven) {
            if (m_file && !target.absorbers.empty())
                m_notes << "kvir-cli: --tmd overrides the absorbers from " << printable(*m_file) << "\n";
            target.absorbers = given.parts.absorbers;
        }
    }

    // The target is a number, 0 for the first word and 1 for the second, and the words must match
    // exactly, including case. The order of the two arguments thus fixes the meaning, both for
    // storing and for quoting the old value.
    void choice(const std::string& name, const std::string& first, const std::string& second, int& target)
    {
        if (const auto text = m_options.take(name)) {
            if (*text != first && *text != second)
                throw UsageError("--" + name + " must be " + first + " or " + second);
            noteOverride(name, *text, target == 0 ? first : second);
            target = *text == first ? 0 : 1;
        }
    }

    // The load set of --force, --moment and --distributed over the file's.
    // Either set replaces the single load: --u3, --amp and --load given
    // with it are refused, naming both.
    void loads(std::vector<BeamLoad>& target)
    {
        const std::vector<BeamLoad> given = readLoadOptions(m_options);
        if (given.empty() && target.empty())
            return;
        // Without loads on the line the set can only be the file's, and its path is read here
        // without a test, so the default model must carry no loads. Otherwise the message names
        // the option of the first load given.
        const std::string set = given.empty() ? "the load set of " + printable(*m_file)
                                              : std::string("--") + loadKindName(given.front().kind);
        // The check also applies when only the file has a load set: --amp is then refused rather
        // than silently having no effect.
        for (const char* single : {"u3", "amp", "load"})
            if (m_options.take(single))
                throw UsageError(set + " and --" + single
                                 + " do not go together: the load set replaces the single load");
        if (given.empty())
            return;
        // The line's set replaces the file's entirely; the loads are not added together.
        if (m_file && !target.empty())
            m_notes << "kvir-cli: the loads of the line override the load set from " << printable(*m_file) << "\n";
        target = given;
    }

private:
    // Without a beam file the replaced value is only a default, which needs no note.
    void noteOverride(const std::string& name, const std::string& given, const std::string& fromFile)
    {
        if (m_file)
            m_notes << "kvir-cli: --" << name << " " << printable(given) << " overrides " << fromFile << " from "
                    << printable(*m_file) << "\n";
    }

    CommandLine& m_options;
    std::ostream& m_notes;
    std::optional<std::string> m_file;
};

}  // namespace

ModelOptions readModelOptions(CommandLine& options, std::ostream& notes)
{
    ModelOptions out;
    TBeamModel& model = out.model;
    OptionReader read(options, notes);
    // The file's values must be in place before any option is read, since each reader call treats
    // the current value as the one to override. The variant is turned into the 0 or 1 that choice
    // works with.
    if (const auto beam = read.takeBeamFile()) {
        model = beam->model;
        out.variant = beam->variant == SolverVariant::A ? 0 : 1;
        out.qm = beam->qm;
        out.T = beam->T;
    }
    // The load set comes before load, amp and u3, and the parts before u1, c1, u2 and c2. Each of
    // those two calls looks for the conflicting options itself; if the plain reads ran first they
    // would have taken them, and the conflict would pass unnoticed.
    read.loads(model.loads);
    read.choice("variant", "A", "B", out.variant);
    read.choice("load", "Q", "M", out.qm);
    read.number("T", out.T);
    read.elementCount(model.kE);
    read.parts(model.Parts);
    read.number("length", model.L);
    read.number("c1", model.c1);
    read.number("c2", model.c2);
    read.number("amp", model.LoadAmp);
    read.number("So", model.So);
    read.number("Jo", model.Jo);
    read.number("Eo", model.Eo);
    read.number("Go", model.Go);
    read.number("Po", model.Po);
    read.number("u1", model.u1);
    read.number("u2", model.u2);
    read.number("u3", model.u3);
    read.number("bE", model.bE);
    read.number("bM", model.bM);
    read.number("f", model.f);
    // The three switches are booleans in the model, while choice writes an int, so they go through
    // local numbers: 0 is the first word, 1 the second. Starting from the model's values keeps a
    // file's setting when the line says nothing.
    int endMasses = model.Options.halvedEndMasses ? 1 : 0;
    int rotaryInertia = model.Options.physicalRotaryInertia ? 1 : 0;
    int damping = model.Options.dampingPerLength ? 1 : 0;
    read.choice("end-masses", "equal", "halved", endMasses);
    read.choice("rotary-inertia", "mass-Jo", "physical", rotaryInertia);
    read.choice("damping", "per-node", "per-length", damping);
    // Copied back before the intake step, so that it sees the final switches.
    model.Options.halvedEndMasses = endMasses == 1;
    model.Options.physicalRotaryInertia = rotaryInertia == 1;
    model.Options.dampingPerLength = damping == 1;
    // A negative frequency adds nothing: the response at -f is the complex
    // conjugate of the response at f.
    if (model.f < 0)
        throw UsageError("--f must not be negative: the response at -f is the complex conjugate of the response "
                         "at f");

    // Positions, dampings and f go through the calculator's own intake
    // step, so that they are checked and corrected exactly as in the
    // windows.
    try {
        // This needs the final variant and all values read. A correction's name without a blank is
        // shown as an option with leading dashes; a name with a blank is a phrase and is printed
        // as it stands.
        for (const IntakeCorrection& c : correctIntake(model, solverVariant(out.variant)))
            notes << "kvir-cli: " << (c.name.find(' ') == std::string::npos ? "--" : "") << c.name << " "
                  << roundTrip(c.given) << " corrected to " << roundTrip(c.corrected) << "\n";
    } catch (const InvalidBeamValue& e) {
        // A load is named by its place in the set, an absorber's value by
        // its option, --tmd.
        const std::string what = e.what();
        // The trailing blank is part of the prefix that gets cut, so a message starting "absorber
        // 2" is shown starting "--tmd 2". The other messages are prefixed with dashes only, which
        // relies on them beginning with the option's name.
        const std::string absorber = "absorber ";
        if (e.parameter() == "loads")
            throw UsageError(what);
        if (e.parameter() == "absorbers" && what.rfind(absorber, 0) == 0)
            throw UsageError("--tmd " + what.substr(absorber.size()));
        throw UsageError("--" + what);
    } catch (const std::invalid_argument& e) {
        throw UsageError(std::string("--") + e.what());
    }
    // A load off the beam is only noted, not refused. The test comes last because it needs the
    // final length and load set.
    for (const std::string& note : loadsOffTheBeam(model.loads, model.L))
        notes << "kvir-cli: " << note << "\n";
    return out;
}

// Only warns: a stable beam writes nothing, and in either case the caller goes on with its solve.
// The judgement uses the case's own variant and axial force, so both must be set as intended
// beforehand.
void noteInstability(const ResponseCase& c, std::ostream& notes)
{
    if (const auto instability = beamInstability(c.model, c.variant, c.T))
        notes << "kvir-cli: warning: " << unstableBeamWarning(*instability) << "\n";
}

// The defaults in parentheses and the element limit are plain text, not taken from the model or
// MaxElements; a change to either must be repeated here.
const char* const ModelOptionsHelp =
    "  --beam FILE     a beam file (.kvir) as the base of every option below; an option\n"
    "                  given on the line overrides the file's value, with a note\n"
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
    "  --support POS:K[:KR[:C[:CR]]]\n"
    "                  a support at POS [m]: translational stiffness K [N/m], rotational\n"
    "                  stiffness KR [N m/rad], dashpots C [N s/m] and CR [N m s/rad] (0);\n"
    "                  K or KR inf holds that direction exactly (K = KR = inf clamps);\n"
    "                  repeatable; the supports take the place of --u1 --c1 --u2 --c2\n"
    "  --mass POS:M[:J] a point mass M [kg] at POS [m] with rotary inertia J [kg m^2] (0);\n"
    "                  repeatable\n"
    "  --tmd POS:M:K[:C] a tuned-mass damper at POS [m]: mass M [kg] > 0 on a spring K [N/m]\n"
    "                  > 0 and a dashpot C [N s/m] (0) to the deflection; repeatable\n"
    "  --amp A         load amplitude [N] or [N m] (999)\n"
    "  --So A          cross-section area [m^2] (0.006)\n"
    "  --Jo J          second moment of area [m^4] (4.5e-8)\n"
    "  --Eo E          Young's modulus [N/m^2] (2.1e11)\n"
    "  --Go G          shear modulus [N/m^2] (1.6e11)\n"
    "  --Po P          density [kg/m^3] (7800)\n"
    "  --end-masses equal|halved\n"
    "                  node masses: equal, L So Po/(n+1) at every node; halved, L So Po/n\n"
    "                  inside and half of it at the two end nodes (equal)\n"
    "  --rotary-inertia mass-Jo|physical\n"
    "                  rotary inertia of a node: mass-Jo, its mass times Jo; physical, its\n"
    "                  mass times Jo/So (mass-Jo)\n"
    "  --damping per-node|per-length\n"
    "                  --bM per node [N s/m] on deflection and rotation alike; or per unit\n"
    "                  length [N s/m^2], each node getting bM times its length share on its\n"
    "                  deflection and that times Jo/So [N m s] on its rotation (per-node)\n";

}  // namespace kvir::cli
