// Readable names of the solver and the arithmetic for parameterized tests:
// GoogleTest prints a parameter through PrintTo, found in the namespace of
// its type, and would otherwise show its bytes.
#pragma once

#include "model/response_case.h"

#include <ostream>
#include <string>

namespace kvir {

inline std::string variantName(SolverVariant variant)
{
    return variant == SolverVariant::A ? "A" : "BPlus";
}

inline std::string arithmeticName(ResponseArithmetic arithmetic)
{
    return arithmetic == ResponseArithmetic::Lanes ? "Lanes" : "Extended";
}

inline void PrintTo(SolverVariant variant, std::ostream* out)
{
    *out << variantName(variant);
}

inline void PrintTo(ResponseArithmetic arithmetic, std::ostream* out)
{
    *out << arithmeticName(arithmetic);
}

}  // namespace kvir
