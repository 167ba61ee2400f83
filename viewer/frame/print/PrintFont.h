#pragma once

#include <string>

#include "platform/win/DC.h"
#include "viewer/frame/print/PrintDocument.h"

/// A font for the printer's present mapping, selected for the scope.
class ScopedPrintFont {
public:
    /// What the size is the height of.
    enum class Measure { Character, Cell };

    ScopedPrintFont(CDC& dc, const std::string& face, int points, PagePart::Style style = PagePart::Style::Regular,
                    Measure measure = Measure::Character);

    /// The extent of "Xg", which spaces lines and parts.
    CSize SampleExtent() const { return m_dc.GetTextExtent("Xg"); }

private:
    CDC& m_dc;
    Unique<HFONT> m_font;
    ScopedSelection m_selection;
};
