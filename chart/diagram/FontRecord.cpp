/*
 * Keeps the three fonts of a diagram's record and rescales them with its area. The base height is
 * the source of the other two, but loaded heights stand until the next FollowArea derives them
 * again.
 */
#include "chart/diagram/FontRecord.h"

#include <cmath>

namespace {

constexpr std::size_t kMaxFaceName = 31;

/// The side of a square of the same area; 0 for an inverted rectangle.
std::int64_t MeanSide(const CRect& rect) {
    return Saturate(std::sqrt(static_cast<double>(rect.Width()) * SubtractCoordinates(rect.top, rect.bottom)));
}

}  // namespace

void FontRecord::Serialize(CArchive& archive) {
    archive.Exchange(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                     outPrecision, clipPrecision, quality, pitchAndFamily, faceName);
    if (faceName.size() > kMaxFaceName)
        faceName.resize(kMaxFaceName);
}

void CDiagramFonts::FollowArea(const CRect& before, const CRect& after) {
    const std::int64_t oldSide = MeanSide(before);
    // An empty old area gives no ratio, and would be a division by zero below.
    if (oldSide == 0)
        return;
    // Multiplying first, in 64 bits, keeps the precision: from 1000 x 1000 to 2000 x 2000, a
    // height of 50 becomes 2000 * 50 / 1000 = 100.
    m_base.height = Saturate(MeanSide(after) * m_base.height / oldSide);
    DeriveHeights();
}

void CDiagramFonts::Serialize(CArchive& archive) {
    m_base.Serialize(archive);
    m_tick.Serialize(archive);
    m_name.Serialize(archive);
    archive.Exchange(m_tickFactor, m_nameFactor);
}

void CDiagramFonts::DeriveHeights() {
    m_tick.height = Saturate(m_base.height * m_tickFactor);
    m_name.height = Saturate(m_base.height * m_nameFactor);
}
