#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "record/Export.h"

class CArchive;

/// A measuring point, such as a line end or a bay, to which channels of several records belong.
struct RECORD_API CNode {
    std::string name = "K";
    std::int32_t id = -1;
    std::array<double, 4> parameters = {1, 1, 0, 0};
    std::int32_t partner = -1;  ///< The node of the parallel line.
    std::int32_t parameter5 = 1;
    double parameter6 = 100;

    bool operator==(const CNode&) const = default;
    void Serialize(CArchive& archive);
};
