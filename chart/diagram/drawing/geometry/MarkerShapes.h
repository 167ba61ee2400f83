#pragma once

#include <vector>

#include "platform/base/Geometry.h"

/// The values of a signal's Marker property. Any other code has no shape.
enum class MarkerKind {
    Triangle,
    Circle,
    Plus,
    Square,
    Fault,
    FaultEnd,
    SwitchOpen,
    SwitchClosed,
    Cross,
    Diamond,
    TriangleRight,
    TriangleDown,
    TriangleLeft,
    ZoneBegin,
    ZoneEnd,
    Pennant,
};

struct MarkerStyle {
    MarkerKind kind = MarkerKind::Triangle;
    int size = 0;  ///< Half the extent, in logical units.
    int lineWidth = 0;
};

struct Figure {
    enum class Kind { Polyline, Polygon, Ellipse };

    Kind kind = Kind::Polyline;
    std::vector<CPoint> points;  ///< Of an ellipse, two corners of its box.

    bool operator==(const Figure&) const = default;
};

/// The figures of a marker whose centre is (0, 0), with y pointing up.
std::vector<Figure> MarkerFigures(const MarkerStyle& style);
