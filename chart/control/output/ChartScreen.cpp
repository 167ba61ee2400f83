/*
 * Paints the chart into its window and keeps the scroll bars in step. A paint brings a picture in
 * memory up to date as far as the redraw level demands, copies the exposed part to the window and
 * draws cursors, caret and rubber band on top, so these never enter the picture. Layout sets the
 * height and the vertical position that scrolling then changes. Scrolling itself draws nothing: it
 * stores the new position and requests a layout.
 */
#include "chart/control/output/ChartScreen.h"

#include "chart/control/ZYNChartCtrl.h"
#include "chart/control/output/CursorBarPainter.h"
#include "chart/objects/Rectangles.h"

namespace {

/// Where the hair lines and crosses of the cursors were drawn last.
auto CursorMarksOf(const CChartContent& content) {
    std::vector<decltype(ShownSignal::cursorPoints)> marks;
    for (const CQZDiagram* diagram : content.EnabledDiagrams()) {
        for (const ShownSignal& shown : diagram->ShownSignals())
            marks.push_back(shown.cursorPoints);
    }
    return marks;
}

}  // namespace

// The steps run inside RenderOnScreen, which skips them during another output. Invalidating comes
// after them, because it asks for a further paint.
void CChartScreen::Paint(CDC& dc, const CRect& bounds, const CRect& invalid) {
    if (bounds.IsEmpty())
        return;
    const CRect exposed = invalid.Intersection(bounds).Moved(-bounds.left, -bounds.top);
    bool restIsOutdated = false;
    m_control.Renderer().RenderOnScreen([&] {
        const SavedDC saved(dc);
        // From here on, client coordinates count from the corner of the bounds, as exposed already
        // does.
        dc.SetViewportOrg(bounds.TopLeft());
        dc.IntersectClipRect(exposed);

        FitTo(bounds.Size());
        // Read after FitTo, which can raise the level.
        const bool isNewPicture = m_picture && m_control.RedrawState().GetRedrawLevel() >= Redraw::Diagrams;
        // The marks are compared with those after DrawOverlays, where the positions of the cursors
        // are renewed.
        const auto marks = CursorMarksOf(m_control.Content());
        UpdatePicture(m_picture ? *m_picture : dc, ClientToLogical(exposed));
        if (m_picture)
            dc.BitBlt(exposed, *m_picture, exposed.TopLeft());
        DrawOverlays(dc);
        // New data under a cursor moves its hair line, which runs through the whole plot.
        restIsOutdated =
            exposed.Size() != bounds.Size() && (isNewPicture || marks != CursorMarksOf(m_control.Content()));
    });
    // The layout can show or hide a scroll bar, which changes the client area that these bounds
    // were taken from.
    const bool scrollBarChanged = m_control.GetClientRect().Size() != bounds.Size();
    if (restIsOutdated || scrollBarChanged)
        m_control.InvalidateWindow();
}

/// Without memory for a picture, every paint draws everything straight into the window.
void CChartScreen::FitTo(CSize size) {
    if (!m_picture || m_picture->Size() != size) {
        // A new bitmap holds nothing of the chart yet, so all of it has to be drawn.
        m_control.SetRedrawLevel(Redraw::Layout);
        if (!m_picture.emplace(CClientDC(nullptr), size).IsValid())
            m_picture.reset();
    }
    // The bar takes its height from the top of the window, and the rest is left to the diagrams.
    // Switching it on or off changes the rectangle and so leads to a new layout.
    const bool hasBar = m_control.Settings().cursorBarEnabled && m_control.Content().FirstEnabledDiagram();
    const int barHeight = hasBar ? CCursorBar::GetBarHeight(GetSystemMetrics(SM_CYHSCROLL)) : 0;
    const CRect drawRect = ClientToLogical(CRect{0, barHeight, size.cx, size.cy});
    if (std::exchange(m_drawRect, drawRect) != drawRect)
        m_control.SetRedrawLevel(Redraw::Layout);
}

void CChartScreen::UpdatePicture(CDC& dc, const CRect& invalid) {
    if (m_control.RedrawState().GetRedrawLevel() >= Redraw::Diagrams)
        m_control.RecalcLayout();
    // Read again because RecalcLayout can change the level.
    const Redraw level = m_control.RedrawState().GetRedrawLevel();
    {
        const SavedDC saved(dc);
        PrepareDC(dc);
        dc.SetBkMode(TRANSPARENT);
        if (level == Redraw::Layout)
            LayOut(dc);
        if (level >= Redraw::Diagrams)
            DrawDiagrams(dc);
        else if (level == Redraw::Strip)
            DrawStrips(dc, invalid);
    }
    // Waits until the saved state is back, since the bar is painted in client pixels and not in
    // the logical mapping.
    DrawCursorBar(dc);
}

void CChartScreen::LayOut(CDC& dc) {
    CChartRenderer& renderer = m_control.Renderer();
    ChartSettings& settings = m_control.Settings();
    m_view.total = renderer.LayOut(dc, m_drawRect, {settings.useAbsoluteHeight, settings.yZoomFactor});
    m_view.visible = m_drawRect.top - m_drawRect.bottom;
    // Pulls the position back into range when the chart has become shorter or the window higher.
    m_view = m_view.MovedTo(m_view.position);
    // Cut to the range of a short: 40000 becomes 32767.
    settings.virtualHeight = Saturate<short>(m_view.total);

    // With y pointing up, scrolling down by 50 raises the top of the stack by 50, above the
    // visible part.
    const int top = AddCoordinates(m_drawRect.top, m_view.position);
    StackFrom(m_control.Content().EnabledDiagrams(), SubtractCoordinates(top, renderer.MeasureCaption(dc)));
    UpdateXScrollBar();
    SetScrollBar(SB_VERT, m_view.ScrollBar());
}

void CChartScreen::DrawDiagrams(CDC& dc) {
    m_control.Renderer().FillBackground(dc, m_drawRect);
    // The caption scrolls along with the diagrams.
    m_control.Renderer().DrawCaption(dc, m_drawRect.Moved(0, m_view.position));
    for (CQZDiagram* diagram : m_control.Content().EnabledDiagrams()) {
        if (RectsIntersect(diagram->GetRect(), m_drawRect))
            diagram->Draw(dc);
    }
}

void CChartScreen::DrawStrips(CDC& dc, const CRect& invalid) {
    for (CQZDiagram* diagram : m_control.Content().EnabledDiagrams()) {
        if (RectsIntersect(diagram->GetRect(), invalid))
            diagram->RedrawXStrip(dc, invalid);
    }
}

void CChartScreen::DrawCursorBar(CDC& dc) {
    const ChartSettings& settings = m_control.Settings();
    const CQZDiagram* diagram = m_control.Content().FirstEnabledDiagram();
    if (diagram) {
        // The thumbs share the horizontal extent of the first enabled diagram's plot, so they
        // stand above its cursor lines when the bar is connected.
        const CRect& plot = diagram->Layout().plot;
        const ValueRange fixedRange{settings.cursorBarMin, settings.cursorBarMax};
        m_cursorBar.SetLayout(
            {m_drawRect.left, 0, m_drawRect.right, -m_drawRect.top},
            {plot.left, plot.right, settings.cursorBarConnected ? settings.ShownRange() : fixedRange});
    }
    for (int thumb = 0; thumb < kCursorCount; ++thumb) {
        const CursorSettings& cursor = settings.cursors[thumb];
        m_cursorBar.SetThumbEnabled(thumb, diagram && cursor.enabled);
        m_cursorBar.SetThumbColor(thumb, TranslateColor(cursor.color));
        // The settings hold the value; the bar is given it anew at each drawing.
        m_cursorBar.SetValue(thumb, cursor.x);
    }
    if (settings.cursorBarEnabled && m_control.Content().DiagramCount() > 0)
        PaintCursorBar(dc, m_cursorBar, TranslateColor(m_control.GetBackColor()));
}

void CChartScreen::RedrawCursorBar() {
    if (!m_control.HasWindow() || !m_control.Settings().cursorBarEnabled)
        return;
    CClientDC dc(m_control.Handle());
    // Updates the picture as well, or the next paint would copy the old bar back into the window.
    DrawCursorBar(m_picture ? static_cast<CDC&>(*m_picture) : dc);
    if (m_picture)
        dc.BitBlt(m_cursorBar.GetStrip(), *m_picture, m_cursorBar.GetStrip().TopLeft());
}

void CChartScreen::DrawOverlays(CDC& dc) {
    m_control.DropFeedback().OnPainted();
    // Comes before PrepareDC, so it is drawn in client coordinates.
    m_control.Mouse().RubberBand().Draw(dc);

    PrepareDC(dc);
    // Keeps cursor lines and carets out of the cursor bar.
    dc.IntersectClipRect(m_drawRect);
    const DiagramList diagrams = m_control.Content().EnabledDiagrams();
    m_control.Renderer().DrawCursors(dc, diagrams);
    for (CQZDiagram* diagram : diagrams) {
        if (m_control.Settings().editMode && RectsIntersect(diagram->GetRect(), m_drawRect))
            diagram->DrawCaret(dc);
    }
}

void CChartScreen::InvalidateDirtyXRange() {
    CQZDiagram* diagram = m_control.Content().FirstEnabledDiagram();
    // Leaving before the range is taken keeps it pending for a later call.
    if (!diagram || !m_control.HasWindow())
        return;
    if (const auto dirty = m_control.RedrawState().TakeDirtyXRange()) {
        const int left = diagram->ValueToPoint({dirty->min, 0}, kCurrentYAxis).x;
        const int right = diagram->ValueToPoint({dirty->max, 0}, kCurrentYAxis).x;
        // The right edge of a rectangle is excluded, so 1 is added to include the last pixel
        // column.
        m_control.InvalidateRect({left, 0, AddCoordinates(right, 1), m_control.GetClientRect().bottom});
    }
}

std::optional<CSize> CChartScreen::GetChartExtent() const {
    // The rectangle is all zero until the first paint, so there is no size to report yet.
    if (m_drawRect == CRect{})
        return std::nullopt;
    return PixelsToHimetric({m_drawRect.Width(), m_view.total});
}

void CChartScreen::SetScrollBar(int bar, const std::optional<ScrollBarState>& state) {
    if (!m_control.HasWindow())
        return;
    if (state) {
        const SCROLLINFO info{sizeof info,
                              SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                              0,
                              state->max,
                              static_cast<UINT>(std::max(state->page, 0)),
                              state->position,
                              0};
        SetScrollInfo(m_control.Handle(), bar, &info, TRUE);
    }
    ShowScrollBar(m_control.Handle(), bar, state.has_value());
}

void CChartScreen::UpdateXScrollBar() {
    const ChartSettings& settings = m_control.Settings();
    const bool wanted = settings.showXScrollbar && m_control.Content().FirstEnabledDiagram();
    SetScrollBar(SB_HORZ, wanted ? XScrollBarFor(settings.ShownRange(), settings.WholeRange()) : std::nullopt);
}

int CChartScreen::GetTrackPosition(int bar) const {
    // Asks the system for the position, since the scroll message itself carries just 16 bits of
    // it.
    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(m_control.Handle(), bar, &info);
    return info.nTrackPos;
}

void CChartScreen::ScrollTo(const VerticalView& view) {
    if (view.position == m_view.position)
        return;
    m_view = view;
    SetScrollBar(SB_VERT, m_view.ScrollBar());
    m_control.RequestRedraw(Redraw::Layout);
}

void CChartScreen::OnVScroll(ScrollCode code) {
    ScrollTo(m_view.Scrolled(code, GetTrackPosition(SB_VERT)));
}

void CChartScreen::ScrollIntoView(int index) {
    const CQZDiagram* diagram = m_control.Content().GetDiagram(index);
    // Index 0 is passed on as the first item, for which the view goes to the very top and so shows
    // the caption too.
    if (diagram && diagram->IsEnabled())
        ScrollTo(m_view.Showing(diagram->GetRect(), m_drawRect, index == 0));
}

CChartClientDC::CChartClientDC(CZYNChartCtrl& control) : CClientDC(control.Handle()), m_device(*this, control) {
    PrepareDC(*this);
    // Without a window the context would be that of the whole screen, so an empty clip region
    // keeps anything from being drawn there.
    IntersectClipRect(control.HasWindow() ? control.Screen().GetDrawRect() : CRect{});
}
