/*
 * Keeps the shown X range and its limits in the settings and passes changes on to the diagrams.
 * The setters serve properties and merely ask for a layout, while zooming and scrolling also
 * update the scroll bar and fire the range event. Where a diagram has zoomed itself, the way is
 * reversed: TakeRangeOf copies its range into the settings.
 */
#include "chart/control/input/XRange.h"

#include "chart/control/ZYNChartCtrl.h"
#include "chart/diagram/layout/DiagramScaling.h"
#include "chart/objects/Rectangles.h"

void CXRange::SetXBegin(double begin) {
    if (std::exchange(m_control.Settings().xBegin, begin) == begin)
        return;
    // Reaches the XY diagrams too, which ApplyXRange leaves out. Each keeps its own end.
    for (const auto& diagram : m_control.GetDiagrams())
        diagram->XAxis().SetRange(begin, diagram->XAxis().GetEnd());
    OnShownRangeSet();
}

void CXRange::SetXEnd(double end) {
    if (std::exchange(m_control.Settings().xEnd, end) == end)
        return;
    for (const auto& diagram : m_control.GetDiagrams())
        diagram->XAxis().SetRange(diagram->XAxis().GetBegin(), end);
    OnShownRangeSet();
}

// The setters draw nothing, the scroll bar included: moving it costs milliseconds while it shows, and a page may write
// the range in a loop. The paint that the layout level asks for moves it.
void CXRange::OnShownRangeSet() {
    m_control.Content().ApplyXRange(m_control.Settings());
    for (const auto& diagram : m_control.GetDiagrams())
        diagram->XAxis().UpdateMinZoomSpan();
    m_control.RequestRedraw(Redraw::Layout);
    m_control.SetModifiedFlag();
}

void CXRange::SetXMin(double min) {
    SetLimit(m_control.Settings().xMin, min);
}

void CXRange::SetXMax(double max) {
    SetLimit(m_control.Settings().xMax, max);
}

/// The limits change only the scroll bar, which the next paint moves; so they ask for one.
void CXRange::SetLimit(double& limit, double value) {
    if (std::exchange(limit, value) == value)
        return;
    m_control.RequestRedraw(Redraw::Layout);
    m_control.SetModifiedFlag();
}

// An XY diagram finds its X range from its own data. That range becomes the limits, those of the
// last one if there are several, before the shown range is set to them.
void CXRange::ShowWholeRange() {
    ChartSettings& settings = m_control.Settings();
    for (const auto& diagram : m_control.GetDiagrams()) {
        if (diagram->GetDiagramType() == DiagramType::XY) {
            RezoomXYXAxis(*diagram);
            settings.xMin = diagram->XAxis().GetBegin();
            settings.xMax = diagram->XAxis().GetEnd();
        }
    }
    SetXBegin(settings.xMin);
    SetXEnd(settings.xMax);
}

void CXRange::RezoomYAxes() {
    m_control.Content().ApplyXRange(m_control.Settings());  // A diagram that was never laid out lacks it.
    // The member hides the free function of the same name, hence the leading colons.
    for (const auto& diagram : m_control.GetDiagrams())
        ::RezoomYAxes(*diagram);
}

// The common end of the zooms. It runs after the settings are final, because the scroll bar and
// the event report them.
void CXRange::OnZoomed() {
    m_control.Screen().UpdateXScrollBar();
    m_control.RequestRedraw(Redraw::Layout);
    m_control.FireRangeChanged();
}

void CXRange::ZoomCursors() {
    const auto& cursors = m_control.Settings().cursors;
    // The cursors may stand in either order: at 8 and 3 they show 3 to 8.
    SetXBegin(std::min(cursors[0].x, cursors[1].x));
    SetXEnd(std::max(cursors[0].x, cursors[1].x));
    RezoomYAxes();
    OnZoomed();
}

// Fits both axes, while RezoomXAxis leaves the Y axes alone and RezoomYAxis the shown X range.
void CXRange::ZoomAll() {
    if (!m_control.Settings().enableXZooming)
        return;
    ShowWholeRange();
    RezoomYAxes();
    OnZoomed();
}

void CXRange::RezoomXAxis() {
    if (!m_control.Settings().enableXZooming)
        return;
    ShowWholeRange();
    OnZoomed();
}

void CXRange::RezoomYAxis() {
    if (!m_control.Settings().enableXZooming)
        return;
    RezoomYAxes();
    OnZoomed();
}

// For a diagram whose axes have already been zoomed. It writes the settings directly, since the
// setters would mark the chart as modified and set the range on the diagrams again.
void CXRange::TakeRangeOf(const CQZDiagram& diagram) {
    m_control.Settings().xBegin = diagram.XAxis().GetBegin();
    m_control.Settings().xEnd = diagram.XAxis().GetEnd();
    OnZoomed();
}

bool CXRange::ZoomAxisAt(CPoint point, Zoom zoom) {
    for (CQZDiagram* diagram : m_control.Content().EnabledDiagrams()) {
        // The first enabled diagram that zooms ends the search, so one click never zooms two.
        if (ZoomY(*diagram, point, zoom)) {
            TakeRangeOf(*diagram);
            return true;
        }
    }
    return false;
}

void CXRange::ZoomToBand(const CRect& band) {
    const DiagramList diagrams = m_control.Content().EnabledDiagrams();
    if (diagrams.empty())
        return;
    // A band that no diagram encloses wholly, such as one drawn across two, goes to the first
    // enabled diagram.
    const auto around =
        std::ranges::find_if(diagrams, [&](const CQZDiagram* diagram) { return RectInRect(band, diagram->GetRect()); });
    CQZDiagram& diagram = around != diagrams.end() ? **around : *diagrams.front();
    if (ZoomToRect(diagram, band))
        TakeRangeOf(diagram);
}

void CXRange::OnHScroll(ScrollCode code) {
    ChartSettings& settings = m_control.Settings();
    const auto range =
        ScrollXRange(settings.ShownRange(), settings.WholeRange(), code, m_control.Screen().GetTrackPosition(SB_HORZ));
    // Empty when the scroll code leads to no new range; then there is neither a paint nor an
    // event.
    if (!range)
        return;
    settings.xBegin = range->min;
    settings.xEnd = range->max;
    for (const auto& diagram : m_control.GetDiagrams()) {
        diagram->XAxis().SetRange(range->min, range->max);
        // The curves in view are others after scrolling, so the Y axes adapt. This follows
        // SetRange because it depends on the new range.
        AutoScaleYAxes(*diagram);
    }
    m_control.Screen().UpdateXScrollBar();
    m_control.RequestRedraw(Redraw::Layout);
    // Paints now, so that the chart keeps up while the thumb is dragged and is up to date when the
    // client hears of the change.
    m_control.UpdateWindow();
    m_control.FireRangeChanged();
}
