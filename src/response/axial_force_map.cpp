/*
 * Computes the natural modes of one beam at a list of axial forces, sharing the forces among
 * worker threads, and gathers them row by row in one flat array.
 */
#include "response/axial_force_map.h"

#include "response/modal_beam.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kvir {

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
    // setAxialForce changes the beam, so each worker needs a copy of its own.
    std::vector<ModalBeam> beams(std::size_t(workerCount(forces.size(), threads)), beam);
    auto solveRow = [&](int worker, std::size_t i) {
        ModalBeam& b = beams[std::size_t(worker)];
        b.setAxialForce(forces[i]);
        const std::vector<NaturalMode> row = naturalModes(b, modes);
        // Row i starts at i * modes, so with 3 modes force 2 starts at entry 6. Rows of that
        // length never overlap, so the workers need no lock.
        std::copy(row.begin(), row.end(), map.f.begin() + std::ptrdiff_t(i * std::size_t(modes)));
    };
    forEachIndexInParallel(forces.size(), threads, solveRow, progress);
    return map;
}

}  // namespace kvir
