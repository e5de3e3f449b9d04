// The beam of a response curve in one line of text, so that a curve is
// never read against another beam than its own.
#pragma once

#include "model/response_case.h"

#include <QLocale>
#include <QString>

namespace kvir {

// Length, elements, support and load positions, support stiffnesses,
// damping, axial force, solver and load kind, numbers with the decimal
// separator of the locale and no thousands separators:
// "L = 2 m; n = 160; u1 = 0.5 m; ...; T = -500 N; Variant B+; M(t) moment".
QString beamSummary(const ResponseCase& beam, const QLocale& locale);

// What the natural frequencies depend on, in the same form: length,
// elements, supports and solver (which decides where the supports act).
QString modalBeamSummary(const TBeamModel& model, SolverVariant variant, const QLocale& locale);

}  // namespace kvir
