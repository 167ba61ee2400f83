#pragma once

#include <array>
#include <functional>

#include "chart/control/model/ChartLayout.h"
#include "chart/control/output/OutputScale.h"
#include "platform/ole/control/FontHolder.h"

class CZYNChartCtrl;

enum class Background { Filled, Untouched };

/// Lays the chart out and draws it on any device, and keeps the fonts and the scale of the output under way.
///
/// The diagrams have one layout, so an output on another device has the window laid out again. No client code runs
/// during an output.
class CChartRenderer {
public:
    using Steps = std::function<void()>;

    CChartRenderer(CZYNChartCtrl& control, CFontHolder& stockFont);

    /// That of the screen, except during an output on another device.
    const OutputScale& Scale() const { return m_scale; }
    CFontHolder& Font(ChartFont font) { return m_fonts[static_cast<int>(font)]; }
    void SelectChartFont(CDC& dc, ChartFont font) { SelectFont(dc, Font(font)); }
    /// Shows the message when the output has ended.
    void ShowMessage(const std::string& text);

    // Each runs its steps unless an output is under way.

    void RenderOnScreen(const Steps& steps);
    /// With the device context prepared, and restored afterwards.
    void RenderElsewhere(CDC& dc, const OutputScale& scale, const Steps& steps);
    /// The whole chart, cut off at the bounds, which are in the device context's present mapping.
    void DrawChart(CDC& dc, const CRect& bounds, const OutputScale& scale, Background background);

    // Steps, for a prepared device context.

    /// With its margins; 0 without a caption.
    int MeasureCaption(CDC& dc);
    /// The enabled diagrams, below the caption. Returns the height of both, at least that of the area.
    int LayOut(CDC& dc, const CRect& area, StackOptions options);
    void FillBackground(CDC& dc, const CRect& area);
    /// At the top of the area.
    void DrawCaption(CDC& dc, const CRect& area);
    void DrawCursors(CDC& dc, const DiagramList& diagrams);
    /// The caption and, moved below it, those of the diagrams that reach into the area, with their cursors.
    void DrawStack(CDC& dc, const CRect& area, DiagramList diagrams);

private:
    void SelectFont(CDC& dc, CFontHolder& font) const;
    void ShowSelection(bool onScreen);
    void ShowPendingMessage();

    CZYNChartCtrl& m_control;
    CFontHolder& m_stockFont;
    std::array<CFontHolder, 4> m_fonts;  ///< By ChartFont.
    OutputScale m_scale;
    bool m_inDraw = false;
    std::optional<std::string> m_pendingMessage;
    bool m_showingMessage = false;
};
