// Cross-section properties from the dimensions of common sections: the area
// So [m²] and the second moment of area Jo [m⁴] about the axis the
// transverse load bends the beam about. The load acts in the height
// direction (h, H, D, d), so Jo is taken about the horizontal axis through
// the centroid: every height below is the extent in the load's direction.
#pragma once

#include <vector>

namespace kvir {

enum class SectionShape {
    SolidRectangle,   // b, h
    SolidCircle,      // d
    CircularTube,     // D, t
    RectangularTube,  // B, H, t
    ISection,         // b, h, tw, tf
};

// One dimension a shape is given by.
struct SectionDimension {
    const char* name;         // "b", "h", "d", "D", "t", "B", "H", "tw", "tf"
    const char* description;  // "width", "height (in the load's direction)", ...
};

struct SectionProperties {
    double So;  // area [m²]
    double Jo;  // second moment of area about the bending axis [m⁴]
};

// Every shape, in the order a choice lists them.
const std::vector<SectionShape>& sectionShapes();

// The shape's name as a choice shows it ("circular tube").
const char* sectionName(SectionShape shape);

// The dimensions of the shape, in the order sectionProperties takes them.
std::vector<SectionDimension> sectionDimensions(SectionShape shape);

// So and Jo of the shape for its dimensions [m], in the order
// sectionDimensions names them. Throws std::invalid_argument naming the
// dimension when one is not a finite positive number or the walls do not
// fit ("t must be less than D/2"), or when the count is wrong.
SectionProperties sectionProperties(SectionShape shape, const std::vector<double>& dimensions);

}  // namespace kvir
