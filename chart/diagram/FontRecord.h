#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Archive.h"
#include "platform/base/Geometry.h"

/// The fields of a LOGFONT.
struct FontRecord {
    std::int32_t height = 50;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 500;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0x10;
    std::string faceName = "Arial";

    void Serialize(CArchive& archive);
};

/// The fonts in a diagram's archive record. They are kept for its readers; texts are drawn in the control's fonts.
class CDiagramFonts {
public:
    CDiagramFonts() { DeriveHeights(); }

    /// Scales the heights by the square root of the change in area.
    void FollowArea(const CRect& before, const CRect& after);
    void Serialize(CArchive& archive);

private:
    void DeriveHeights();

    FontRecord m_base;
    FontRecord m_tick;
    FontRecord m_name;
    double m_tickFactor = 0.75;
    double m_nameFactor = 1.5;
};
