/*
 * Tabulates the natural modes of a beam over a list of axial forces. A grid of evenly spaced
 * forces can supply the list; the map then solves one row per force in parallel and stores the
 * rows end to end in the order of the forces.
 */
#include "modal/axial_force_map.h"

#include "modal/modal_beam.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kvir {

std::vector<double> forceGrid(double T0, double T1, int count)
{
    if (!std::isfinite(T0) || !std::isfinite(T1) || !(T0 < T1))
        throw std::invalid_argument("the range of axial forces must rise and be finite");
    // Two points at least also keep the divisor count - 1 below from being zero.
    if (count < 2)
        throw std::invalid_argument("a range of axial forces needs at least 2 of them, not " + std::to_string(count));
    std::vector<double> T(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        T[std::size_t(i)] = T0 + (T1 - T0) * (double(i) / (count - 1));
    // T0 + (T1 - T0) can round to a neighbour of T1, so the ends are set exactly.
    T.front() = T0;
    T.back() = T1;
    return T;
}

AxialForceMap mapAxialForce(const TBeamModel& model, SolverVariant variant, const std::vector<double>& forces,
                            int modes, int threads, const ProgressCallback& progress)
{
    // Bad input fails here, before any thread starts; then one beam per thread.
    const ModalBeam beam(model, variant);
    checkModeCount(beam, modes);
    for (double T : forces)
        if (!std::isfinite(T))
            throw std::invalid_argument("the axial force must be finite");

    AxialForceMap map;
    map.forces = forces;
    map.modes = modes;
    map.f.resize(forces.size() * std::size_t(modes));
    // setAxialForce changes the beam, so each worker needs its own copy.
    std::vector<ModalBeam> beams(std::size_t(workerCount(forces.size(), threads)), beam);
    auto solveRow = [&](int worker, std::size_t i) {
        ModalBeam& b = beams[std::size_t(worker)];
        b.setAxialForce(forces[i]);
        const std::vector<NaturalMode> row = naturalModes(b, modes);
        // Row i starts at i·modes: with 3 modes, row 2 fills entries 6 to 8. Rows don't overlap,
        // so workers write without a lock.
        std::copy(row.begin(), row.end(), map.f.begin() + std::ptrdiff_t(i * std::size_t(modes)));
    };
    forEachIndexInParallel(forces.size(), threads, solveRow, progress);
    return map;
}

}  // namespace kvir
