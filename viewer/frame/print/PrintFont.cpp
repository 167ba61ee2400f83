/*
 * Turns a size in points into a font for the current mapping of a device context and keeps it
 * selected while the object lives. The mapping has to be set before, because the height is
 * converted with it.
 */
#include "viewer/frame/print/PrintFont.h"

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kLargestSize = 2000;  // Higher than any page. Sizes come from downloaded settings.

LOGFONTA Describe(const CDC& dc, const std::string& face, int points, PagePart::Style style,
                  ScopedPrintFont::Measure measure) {
    // 12 points at 600 pixels per inch give 12 * 600 / 72 = 100 pixels.
    const int pixels =
        MulDiv(std::clamp(points, -kLargestSize, kLargestSize), dc.GetDeviceCaps(LOGPIXELSY), kPointsPerInch);
    LOGFONTA font{};
    // GDI takes a positive height as that of the cell and a negative one as that of the
    // characters.
    font.lfHeight = dc.DPtoLP(CSize{0, measure == ScopedPrintFont::Measure::Cell ? pixels : -pixels}).cy;
    font.lfWeight = style == PagePart::Style::Bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = style == PagePart::Style::Italic;
    font.lfUnderline = style == PagePart::Style::Underline;
    font.lfOutPrecision = OUT_CHARACTER_PRECIS;
    font.lfClipPrecision = CLIP_CHARACTER_PRECIS;
    font.lfQuality = PROOF_QUALITY;
    // The zeroed structure supplies the terminator behind a name cut to 31 characters.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

Unique<HFONT> MakeFont(const LOGFONTA& font) {
    return Unique<HFONT>(CreateFontIndirectA(&font));
}

}  // namespace

// The selection is the last member and so ends before the font is deleted.
ScopedPrintFont::ScopedPrintFont(CDC& dc, const std::string& face, int points, PagePart::Style style, Measure measure)
    : m_dc(dc), m_font(MakeFont(Describe(dc, face, points, style, measure))), m_selection(dc, m_font.get()) {}
