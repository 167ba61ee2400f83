/*
 * Sets up a diagram for its type and keeps its names, labels and bounds consistent when clients
 * change them. The constructor and SetType share ApplyTypePresets, which replaces signals, Y axes
 * and bounds. Changes of the rectangle pass through SetOwnRect, and SetRect also carries new side
 * edges over to the other diagrams of the control.
 */
#include "chart/diagram/QZDiagram.h"

namespace {

constexpr int kXDivisions = 15;
constexpr int kYDivisions = 10;
constexpr int kInitialSignals = 2;
// The bottom is less than the top because y grows upwards.
constexpr CRect kBinaryBounds = {0, 0, 1500, -350};

}  // namespace

CQZDiagram::CQZDiagram(IDiagramOwner& owner) : m_owner(&owner), m_owned(owner), m_xAxis(MakeOwned<CQZAxis>(&owner)) {
    m_xAxis->SetXAxis(true);
    m_xAxis->SetDivisionsQuiet(kXDivisions);
    ApplyTypePresets(DiagramType::Time);
}

// The owner is cleared last, so that signals and axes are released while it can still be reached.
void CQZDiagram::OnDetach() {
    RemoveAllSignals();
    m_yAxes.clear();
    m_xAxis = {};
    m_owner = nullptr;
}

void CQZDiagram::SetType(DiagramType type) {
    ApplyTypePresets(type);
    m_owner->SetRedrawLevel(Redraw::Layout);
}

// Applies in full even when the type stays the same: the old signals go and new ones are added at
// the end. It requests no redraw of the layout itself, which SetType does afterwards.
void CQZDiagram::ApplyTypePresets(DiagramType type) {
    RemoveAllSignals();
    m_cursors.DropPickedPoint();
    m_type = type;
    m_autoYAxes = false;
    ResizeYAxisArray(1);

    const bool binary = type == DiagramType::Binary;
    m_layout.bounds = binary ? kBinaryBounds : DiagramLayout().bounds;

    m_xAxis->SetType(binary ? kAxisBottomOrLeft : kAxisAtOrigin);
    m_xAxis->SetEnabledQuiet(type != DiagramType::State);
    m_xAxis->GetNames().x.label = "t";
    m_xAxis->GetNames().x.displayUnit = "ms";

    CQZAxis& yAxis = *m_yAxes.front();
    yAxis.SetType(kAxisBottomOrLeft);
    yAxis.SetDivisionsQuiet(binary ? 1 : kYDivisions);
    const ValueRange range = binary ? ValueRange{0, 0} : kInitialYRange;
    yAxis.SetRange(range.min, range.max);
    if (type == DiagramType::State)
        yAxis.SetEnabledQuiet(false);

    if (type == DiagramType::TextPoints) {
        for (int cursor = 0; cursor < kCursorCount; ++cursor)
            m_cursors.SetCursorEnabled(cursor, false);
    }
    SetNumSignals(kInitialSignals);
}

void CQZDiagram::SetName(const std::string& name) {
    m_name = name;
    Change(m_title, name, Redraw::Diagrams);
}

void CQZDiagram::SetStyle(DiagramStyle style, bool on) {
    const auto bit = static_cast<std::uint32_t>(style);
    // Sets or clears the one bit and leaves the other styles as they are.
    Change(m_style, on ? m_style | bit : m_style & ~bit);
}

void CQZDiagram::SetColors(Color background, Color shadow) {
    m_backgroundColor = background;
    m_shadowColor = shadow;
}

void CQZDiagram::SetGridInFront(bool inFront) {
    m_gridInFront = inFront;
    SetGridZOrder(inFront ? kGridInFront : kGridBehind);
}

std::string CQZDiagram::GetTickLabel(short index) const {
    return IsValidIndex(m_tickLabels, index) ? m_tickLabels[index] : std::string();
}

void CQZDiagram::SetTickLabel(short index, const std::string& text) {
    if (index < 0)
        return;
    // Grows the list just far enough: with 2 labels, setting index 5 makes it 6 long and leaves 2
    // to 4 empty.
    if (!IsValidIndex(m_tickLabels, index))
        m_tickLabels.resize(index + 1);
    Change(m_tickLabels[index], text);
}

void CQZDiagram::SetRect(const CRect& rect) {
    const bool newEdges = rect.left != GetRect().left || rect.right != GetRect().right;
    SetOwnRect(rect);
    // Only a diagram with a control instance passes its edges on, and a purely vertical change
    // stays its own.
    if (!newEdges || m_controlInstance == kNoInstance)
        return;
    for (const Owned<CQZDiagram>& diagram : m_owner->GetDiagrams()) {
        // Written directly, since SetRect would start the same round again from each diagram.
        diagram->m_layout.bounds.left = rect.left;
        diagram->m_layout.bounds.right = rect.right;
    }
}

void CQZDiagram::SetOwnRect(const CRect& rect) {
    const CRect before = std::exchange(m_layout.bounds, rect);
    // Plot and legend follow the top edge at once: when it moves from 0 to -100, both shift by
    // -100. Their sizes and horizontal positions stay as they were.
    const int dy = SubtractCoordinates(rect.top, before.top);
    m_layout.plot = m_layout.plot.Moved(0, dy);
    m_layout.legend = m_layout.legend.Moved(0, dy);
    if (m_scaleFonts)
        m_fonts.FollowArea(before, rect);
}

bool CQZDiagram::SetMinimumSize(CSize size) {
    // A negative size is refused as a whole, and the previous minimum remains.
    if (size.cx < 0 || size.cy < 0)
        return false;
    m_minimumSize = size;
    return true;
}
