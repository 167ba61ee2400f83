/*
 * Runs drawing steps under a guard that lets one output happen at a time, and holds the layout and
 * drawing code shared by the window and other devices. RenderOnScreen and RenderElsewhere set the
 * guard, prepare the selection display and run the steps; RenderElsewhere also swaps the scale and
 * restores the device context. Messages raised meanwhile wait until the guard is released. Because
 * the diagrams have a single layout, an output elsewhere requests a new one for the window.
 */
#include "chart/control/output/ChartRenderer.h"

#include "chart/control/ChartResources.h"
#include "chart/control/ZYNChartCtrl.h"
#include "chart/diagram/GdiDevice.h"
#include "chart/objects/Drawing.h"
#include "chart/objects/Rectangles.h"
#include "platform/base/ScopedValue.h"
#include "platform/win/Resources.h"

namespace {

CFontHolder MakeFont(CZYNChartCtrl& control, FontDescription description) {
    return CFontHolder(std::move(description), [&control] { control.OnFontChanged(); });
}

}  // namespace

CChartRenderer::CChartRenderer(CZYNChartCtrl& control, CFontHolder& stockFont)
    : m_control(control),
      m_stockFont(stockFont),
      m_fonts{MakeFont(control, {"Arial", 10}),
              MakeFont(control, {.name = "Arial", .points = 14, .italic = true, .underline = true}),
              MakeFont(control, {"Arial", 7}), MakeFont(control, {"Arial", 10})},
      m_scale(OutputScale::Of(CClientDC(nullptr))) {}

void CChartRenderer::SelectFont(CDC& dc, CFontHolder& font) const {
    // The font size depends on the scale of the output under way. The font stays selected, so
    // callers save the context where that matters.
    dc.SelectObject(font.GetFontHandle(m_scale.logical, m_scale.himetric));
}

void CChartRenderer::ShowMessage(const std::string& text) {
    // There is room for one message: a later one replaces one that still waits.
    m_pendingMessage = text;
    if (!m_inDraw)
        ShowPendingMessage();
}

void CChartRenderer::ShowPendingMessage() {
    // The text is taken out before the test, so a message that arrives while a box is open is
    // dropped and not shown afterwards.
    const auto text = std::exchange(m_pendingMessage, std::nullopt);
    if (!text || m_showingMessage)
        return;
    // The box takes the focus and gives it back. Both redraw the chart, which must not bring up the next box.
    const ScopedValue showing(m_showingMessage, true);
    MessageBoxA(m_control.Handle(), text->c_str(), LoadResourceString(IDS_USER_TYPE_NAME).c_str(), MB_OK);
    m_control.UpdateWindow();
}

// Sets the state in the diagrams before they draw. Off the screen, both selection and caret are
// hidden.
void CChartRenderer::ShowSelection(bool onScreen) {
    const ChartSettings& settings = m_control.Settings();
    const CChartKeyboard& keyboard = m_control.Keyboard();
    const ChartItem caret = m_control.Selection().GetCaret();
    for (int index = 0; index < m_control.Content().DiagramCount(); ++index) {
        CDiagramSelection& selection = m_control.Content().GetDiagram(index)->Selection();
        selection.SetHideSelection(!onScreen);
        selection.EnableSelectionDisplay(settings.editMode && settings.showSelection);
        selection.SetShowCaret(onScreen && keyboard.IsCaretShown());
        selection.SetFocused(keyboard.HasFocus() || settings.alwaysShowSelection);
        // At most one diagram gets the caret's signal; the others are told that they have none.
        selection.SetCaret(index == caret.diagram ? caret.signal : kNoItem);
    }
}

void CChartRenderer::RenderOnScreen(const Steps& steps) {
    if (m_inDraw)
        return;
    {
        const ScopedValue drawing(m_inDraw, true);
        // Runs even when a step throws, and before the guard is released, because locals are
        // destroyed in reverse order.
        const ScopeExit painted([this] { m_control.RedrawState().OnPainted(); });
        ShowSelection(true);
        steps();
    }
    // Comes after the block because the box lets the window repaint, which the guard would refuse.
    ShowPendingMessage();
}

void CChartRenderer::RenderElsewhere(CDC& dc, const OutputScale& scale, const Steps& steps) {
    if (m_inDraw)
        return;
    {
        const ScopedValue drawing(m_inDraw, true);
        const ScopedValue outputScale(m_scale, scale);
        const SavedDC saved(dc);
        // The layout made here is for the other device, so the window must make its own at its
        // next paint.
        m_control.RequestRedraw(Redraw::Layout);
        m_control.RecalcLayout();
        ShowSelection(false);
        PrepareDC(dc);
        dc.SetBkMode(TRANSPARENT);
        steps();
    }
    ShowPendingMessage();
}

void CChartRenderer::DrawChart(CDC& dc, const CRect& bounds, const OutputScale& scale, Background background) {
    // PrepareDC changes the mapping, so the bounds are kept in device units and converted back
    // once the new mapping is in place.
    const CRect onDevice = dc.LPtoDP(bounds).Normalized();
    RenderElsewhere(dc, scale, [&] {
        const CRect area = dc.DPtoLP(onDevice);
        dc.IntersectClipRect(area);
        LayOut(dc, area, {.absolute = m_control.Settings().useAbsoluteHeight});
        if (background == Background::Filled)
            FillBackground(dc, area);
        DrawStack(dc, area, m_control.Content().EnabledDiagrams());
    });
}

int CChartRenderer::MeasureCaption(CDC& dc) {
    if (m_control.GetCaption().empty())
        return 0;
    const SavedDC saved(dc);
    SelectFont(dc, m_stockFont);
    return AddCoordinates(GetMultiLineTextExtent(dc, m_control.GetCaption()).cy, 2 * m_scale.TextMargin());
}

int CChartRenderer::LayOut(CDC& dc, const CRect& area, StackOptions options) {
    const int captionHeight = MeasureCaption(dc);
    // Logical y points up, so moving below the caption means subtracting: a top of 0 and a caption
    // of 80 give -80.
    const CRect below{area.left, SubtractCoordinates(area.top, captionHeight), area.right, area.bottom};
    const CGdiDevice device(dc, m_control);
    return AddCoordinates(captionHeight,
                          LayOutStack(m_control, m_control.Content(), m_control.Settings(), device, below, options));
}

void CChartRenderer::FillBackground(CDC& dc, const CRect& area) {
    dc.FillSolidRect(area, TranslateColor(m_control.GetBackColor()));
}

void CChartRenderer::DrawCaption(CDC& dc, const CRect& area) {
    const CRect band{area.left, area.top, area.right, SubtractCoordinates(area.top, MeasureCaption(dc))};
    const SavedDC saved(dc);
    SelectFont(dc, m_stockFont);
    DrawMultiLineText(dc, m_control.GetCaption(), band);
}

void CChartRenderer::DrawCursors(CDC& dc, const DiagramList& diagrams) {
    const SavedDC saved(dc);
    for (CQZDiagram* diagram : diagrams) {
        // The lines are drawn from the stored positions, which have to be renewed first.
        diagram->Cursors().UpdatePositions();
        for (int cursor = 0; cursor < kCursorCount; ++cursor)
            diagram->DrawCursorLine(cursor, dc, CursorPoints::Fresh);
    }
}

void CChartRenderer::DrawStack(CDC& dc, const CRect& area, DiagramList diagrams) {
    DrawCaption(dc, area);
    // Stack the full list before dropping diagrams, because their rectangles are moved here and
    // each one's place depends on those above it. The list is a copy, so the caller's stays whole.
    StackFrom(diagrams, SubtractCoordinates(area.top, MeasureCaption(dc)));
    std::erase_if(diagrams, [&](const CQZDiagram* diagram) { return !RectsIntersect(diagram->GetRect(), area); });
    for (CQZDiagram* diagram : diagrams)
        diagram->Draw(dc);
    // Drawn last, so that no diagram paints over a cursor line.
    DrawCursors(dc, diagrams);
}
