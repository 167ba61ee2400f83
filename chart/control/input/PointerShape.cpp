/*
 * Chooses the mouse pointer from what lies under it. Zoom mode looks at the axes, the ordinary
 * mode at the markers and cursor lines, and the first match in diagram order decides.
 */
#include "chart/control/input/PointerShape.h"

#include "chart/control/ChartResources.h"
#include "platform/win/Resources.h"

namespace {

HCURSOR ZoomShapeAt(const DiagramList& diagrams, CPoint point) {
    for (const CQZDiagram* diagram : diagrams) {
        if (HitTestXAxis(*diagram, point))
            return LoadResourceCursor(IDC_ZOOM_X);
        if (HitTestYAxes(*diagram, point))
            return LoadResourceCursor(IDC_ZOOM_Y);
    }
    return LoadResourceCursor(IDC_ZOOM);
}

HCURSOR DragShapeAt(const DiagramList& diagrams, CPoint point) {
    for (const CQZDiagram* diagram : diagrams) {
        // Asks nothing about the point: a picked marker keeps its pointer wherever the mouse goes.
        if (diagram->Cursors().HasPickedPoint())
            return LoadResourceCursor(IDC_MARKER_PICKED);
        if (diagram->Cursors().HitTestXYCursors(point))
            return LoadResourceCursor(IDC_MARKER_NEAR);
    }
    // A second loop, so that a marker in a later diagram still wins over a cursor line in an
    // earlier one.
    for (const CQZDiagram* diagram : diagrams) {
        if (diagram->Cursors().HitTestCursors(point))
            return LoadCursorA(nullptr, IDC_SIZEWE);
    }
    return nullptr;
}

}  // namespace

HCURSOR PointerShapeAt(const DiagramList& diagrams, CPoint point, bool zoomMode) {
    return zoomMode ? ZoomShapeAt(diagrams, point) : DragShapeAt(diagrams, point);
}
