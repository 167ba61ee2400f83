#pragma once

#include <string>

#include "platform/base/Archive.h"

/// A text pinned to a point, in the units of its signal.
struct CComment {
    double x = 0;
    double y = 0;
    std::string text;
    int style = 0;  ///< Placement, box, leader line and marker, as the diagram interprets them.

    bool operator==(const CComment&) const = default;
};

CArchive& operator<<(CArchive& archive, const CComment& comment);
CArchive& operator>>(CArchive& archive, CComment& comment);
