// Area and second moment of area of the common sections, each a difference
// of full rectangles or circles: a tube is the outer solid less the inner
// one, an I-section the enclosing rectangle less the two side recesses
// beside its web.
#include "model/beam_section.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kvir {

namespace {

// Solid rectangle of width b and height h [m] bending about its horizontal
// axis: A = b·h, J = b·h³/12.
SectionProperties rectangle(double b, double h)
{
    return {b * h, b * h * h * h / 12};
}

// Solid circle of diameter d [m]: A = π·d²/4, J = π·d⁴/64.
SectionProperties circle(double d)
{
    return {std::numbers::pi * d * d / 4, std::numbers::pi * d * d * d * d / 64};
}

SectionProperties minus(const SectionProperties& outer, const SectionProperties& inner)
{
    return {outer.So - inner.So, outer.Jo - inner.Jo};
}

void requireLess(double value, const char* name, double limit, const char* limitText)
{
    if (!(value < limit))
        throw std::invalid_argument(std::string(name) + " must be less than " + limitText);
}

}  // namespace

const std::vector<SectionShape>& sectionShapes()
{
    static const std::vector<SectionShape> shapes = {SectionShape::SolidRectangle, SectionShape::SolidCircle,
                                                     SectionShape::CircularTube, SectionShape::RectangularTube,
                                                     SectionShape::ISection};
    return shapes;
}

const char* sectionName(SectionShape shape)
{
    switch (shape) {
    case SectionShape::SolidRectangle:
        return "solid rectangle";
    case SectionShape::SolidCircle:
        return "solid circle";
    case SectionShape::CircularTube:
        return "circular tube";
    case SectionShape::RectangularTube:
        return "rectangular tube";
    case SectionShape::ISection:
        return "I-section";
    }
    return "";
}

std::vector<SectionDimension> sectionDimensions(SectionShape shape)
{
    switch (shape) {
    case SectionShape::SolidRectangle:
        return {{"b", "width"}, {"h", "height, in the load's direction"}};
    case SectionShape::SolidCircle:
        return {{"d", "diameter"}};
    case SectionShape::CircularTube:
        return {{"D", "outer diameter"}, {"t", "wall thickness"}};
    case SectionShape::RectangularTube:
        return {{"B", "outer width"}, {"H", "outer height, in the load's direction"}, {"t", "wall thickness"}};
    case SectionShape::ISection:
        return {{"b", "flange width"},
                {"h", "total height, in the load's direction"},
                {"tw", "web thickness"},
                {"tf", "flange thickness"}};
    }
    return {};
}

SectionProperties sectionProperties(SectionShape shape, const std::vector<double>& dimensions)
{
    const std::vector<SectionDimension> names = sectionDimensions(shape);
    if (dimensions.size() != names.size())
        throw std::invalid_argument(std::string(sectionName(shape)) + " takes " + std::to_string(names.size())
                                    + " dimensions");
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!std::isfinite(dimensions[i]) || !(dimensions[i] > 0))
            throw std::invalid_argument(std::string(names[i].name) + " must be a number greater than 0");

    switch (shape) {
    case SectionShape::SolidRectangle:
        return rectangle(dimensions[0], dimensions[1]);
    case SectionShape::SolidCircle:
        return circle(dimensions[0]);
    case SectionShape::CircularTube: {
        const double D = dimensions[0], t = dimensions[1];
        requireLess(t, "t", D / 2, "D/2");
        return minus(circle(D), circle(D - 2 * t));
    }
    case SectionShape::RectangularTube: {
        const double B = dimensions[0], H = dimensions[1], t = dimensions[2];
        requireLess(t, "t", B / 2, "B/2");
        requireLess(t, "t", H / 2, "H/2");
        return minus(rectangle(B, H), rectangle(B - 2 * t, H - 2 * t));
    }
    case SectionShape::ISection: {
        // The recesses beside the web: width b - tw, height h - 2·tf.
        const double b = dimensions[0], h = dimensions[1], tw = dimensions[2], tf = dimensions[3];
        requireLess(tw, "tw", b, "b");
        requireLess(tf, "tf", h / 2, "h/2");
        return minus(rectangle(b, h), rectangle(b - tw, h - 2 * tf));
    }
    }
    throw std::invalid_argument("unknown section shape");
}

}  // namespace kvir
