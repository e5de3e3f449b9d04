#include "response/result_csv.h"

#include "model/number_text.h"

#include <cstdio>
#include <sstream>

namespace kvir {

std::string seventeenDigits(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

namespace {

// The load set in the comment line, the loads joined by " + " (a comma
// would split the line): "force 100 N at 0.5 m phase 30 deg + distributed
// 100 N/m to 50 N/m from 0 m to 2 m".
std::string loadSetText(const std::vector<BeamLoad>& loads)
{
    const auto g = [](double value) { return roundTrip(value); };
    std::string text;
    for (const BeamLoad& load : loads) {
        if (!text.empty())
            text += " + ";
        if (load.kind == LoadKind::Distributed)
            text += "distributed " + g(load.q1) + " N/m to " + g(load.q2) + " N/m from " + g(load.from) + " m to "
                    + g(load.to) + " m";
        else
            text += std::string(loadKindName(load.kind)) + " " + g(load.amplitude)
                    + (load.kind == LoadKind::Force ? " N" : " N*m") + " at " + g(load.position) + " m";
        if (load.phaseDeg != 0)
            text += " phase " + g(load.phaseDeg) + " deg";
    }
    return text;
}

std::string commentLine(const BeamRun& run)
{
    const TBeamModel& m = run.beam.model;
    // The parameters as the user typed them: the shortest text that reads
    // back to the same double.
    const auto g = [](double value) { return roundTrip(value); };
    std::ostringstream line;
    line << "# kvir results; " << (run.beam.variant == SolverVariant::A ? "Variant A" : "Variant B+")
         << "; f = " << g(run.f) << " rad/s; T = " << g(run.beam.T) << " N; ";
    if (m.loads.empty())
        line << (run.beam.qm == 0 ? "Q = " : "M = ") << g(m.LoadAmp) << (run.beam.qm == 0 ? " N" : " N*m")
             << " at u3 = " << g(m.u3) << " m";
    else
        line << "loads = " << loadSetText(m.loads);
    line << "; L = " << g(m.L) << " m; kE = " << m.kE;
    // A support list takes the place of u1, c1, u2 and c2: each support as
    // position:K:KR:C:CR, each point mass as position:M:J, each absorber as
    // position:M:K:C.
    if (m.Parts.supports.empty()) {
        line << "; u1 = " << g(m.u1) << " m; u2 = " << g(m.u2) << " m; c1 = " << g(m.c1) << " N/m; c2 = " << g(m.c2)
             << " N/m";
    } else {
        line << "; supports (m:N/m:N*m/rad:N*s/m:N*m*s/rad) =";
        for (const Support& s : m.Parts.supports)
            line << " " << g(s.x) << ":" << g(s.K) << ":" << g(s.KR) << ":" << g(s.C) << ":" << g(s.CR);
    }
    if (!m.Parts.masses.empty()) {
        line << "; masses (m:kg:kg*m^2) =";
        for (const PointMass& x : m.Parts.masses)
            line << " " << g(x.x) << ":" << g(x.M) << ":" << g(x.J);
    }
    if (!m.Parts.absorbers.empty()) {
        line << "; absorbers (m:kg:N/m:N*s/m) =";
        for (const Absorber& a : m.Parts.absorbers)
            line << " " << g(a.x) << ":" << g(a.M) << ":" << g(a.K) << ":" << g(a.C);
    }
    line << "; So = " << g(m.So) << " m^2; Jo = " << g(m.Jo) << " m^4; Eo = " << g(m.Eo) << " N/m^2; Go = " << g(m.Go)
         << " N/m^2; Po = " << g(m.Po) << " kg/m^3; bE = " << g(m.bE) << " s; bM = " << g(m.bM)
         << (m.Options.dampingPerLength ? " N*s/m^2 (per unit length)" : " N*s/m");
    // The model options, named only where they differ from the default.
    if (m.Options.halvedEndMasses)
        line << "; end masses halved";
    if (m.Options.physicalRotaryInertia)
        line << "; physical rotary inertia";
    line << "\n";
    return line.str();
}

}  // namespace

std::string resultCsv(const BeamRun& run)
{
    std::string text = commentLine(run);
    text += "node,x [m],W re [m],W im [m],V re [rad],V im [rad],N re [N],N im [N],M re [N*m],M im [N*m]\n";
    const int n = run.lastNode();
    for (int i = 0; i <= n; ++i) {
        const NodeAmplitude& a = run.solution.amplitude[std::size_t(i)];
        text += std::to_string(i) + ',' + seventeenDigits(NodeAbscissa(run.beam.model.L, n, i));
        for (const TComplex& z : {a.W, a.V, a.N, a.M})
            text += ',' + seventeenDigits(z.Re) + ',' + seventeenDigits(z.Imag);
        text += '\n';
    }
    return text;
}

}  // namespace kvir
