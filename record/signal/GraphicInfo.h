#pragma once

#include <cstdint>

#include "platform/base/Color.h"
#include "record/Export.h"

class CArchive;

enum class DrawingType : std::int16_t {
    Binary = 0,
    Points = 1,       ///< Each sample at its own time.
    Equidistant = 2,  ///< Sections at the record's sample rates.
    State = 3,
};

/// The display attributes of a signal.
struct RECORD_API CGraphicInfo {
    std::int32_t attributes = 0;
    Color color = kBlack;
    DrawingType drawingType = DrawingType::Equidistant;
    std::int16_t style2 = 0;
    std::int16_t style3 = 0;
    std::int16_t style4 = -1;  ///< For a state signal, its state code.

    /// Ignores the drawing type.
    bool operator==(const CGraphicInfo& other) const;
    void Serialize(CArchive& archive);
};
