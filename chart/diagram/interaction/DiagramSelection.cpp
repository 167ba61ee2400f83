/*
 * Turns clicks and arrow keys into a selection of signals and moves the caret through the grid of
 * legend cells. The state lies in two places: one flag for the diagram as a whole is kept here,
 * and one flag per signal in the diagram's ShownSignals entries. Mouse and keyboard share
 * SelectSignals, which ends by making the diagram's flag follow those of the signals. The display
 * settings affect only what the highlight and rectangle queries answer, not what is selected.
 */
#include "chart/diagram/interaction/DiagramSelection.h"

#include <algorithm>

#include "chart/diagram/QZDiagram.h"

void CDiagramSelection::Select(bool selected) {
    m_selected = selected;
    if (!selected)
        ClearSignals();
}

void CDiagramSelection::SetSelected(bool selected) {
    const ModuleLock lock;
    if (std::exchange(m_selected, selected) != selected)
        m_diagram.Owner().SetRedrawLevel(Redraw::Diagrams);
}

void CDiagramSelection::ClearSignals() {
    for (ShownSignal& entry : m_diagram.ShownSignals())
        entry.selected = false;
}

bool CDiagramSelection::IsSignalSelected(int index) const {
    // GetSignal has to come first: it turns a bad index away before the entries are indexed.
    return m_diagram.GetSignal(index) && m_diagram.ShownSignals()[index].selected;
}

bool CDiagramSelection::IsAnySignalSelected() const {
    return std::ranges::any_of(m_diagram.ShownSignals(), &ShownSignal::selected);
}

void CDiagramSelection::SelectSignal(int index, bool selected) {
    const ModuleLock lock;
    if (!m_diagram.GetSignal(index))
        return;
    m_diagram.ShownSignals()[index].selected = selected;
    m_diagram.Owner().SetRedrawLevel(Redraw::Diagrams);
}

// A plain click on a signal that is already selected changes no signal, so a multiple selection
// survives it. Shift hands the old anchor back, so that a further Shift click spans its block from
// the same signal.
int CDiagramSelection::SelectSignals(int index, int anchor, KeyFlags flags) {
    const std::span<ShownSignal> entries = m_diagram.ShownSignals();
    if (!IsValidIndex(entries, index))
        return anchor;

    ShownSignal& entry = entries[index];
    if ((flags & kShiftKey) && IsValidIndex(entries, anchor)) {
        SelectBlock(entries[anchor].legendCell, entry.legendCell);
    } else if (flags & kShiftKey) {
        entry.selected = true;
    } else if (flags & kControlKey) {
        entry.selected = !entry.selected;
    } else if (!entry.selected) {
        ClearSignals();
        entry.selected = true;
    }
    // Toggling off the last selected signal therefore deselects the diagram too.
    Select(IsAnySignalSelected());
    return (flags & kShiftKey) ? anchor : index;
}

// Replaces the selection, since entries outside the block lose their flag. The corners may come in
// any order and both count: cells (2,0) and (0,1) select columns 0 to 2 of rows 0 and 1.
void CDiagramSelection::SelectBlock(CPoint corner, CPoint oppositeCorner) {
    const CRect block = CRect::FromCorners(corner, oppositeCorner).Normalized();
    for (ShownSignal& entry : m_diagram.ShownSignals()) {
        const CPoint cell = entry.legendCell;
        entry.selected = cell.x >= block.left && cell.x <= block.right && cell.y >= block.top && cell.y <= block.bottom;
    }
}

bool CDiagramSelection::OnKeyDown(Key key, int& caret, int& anchor, KeyFlags flags) {
    const int from = std::exchange(caret, CaretAfter(key, caret));
    if (from == kWholeDiagram && caret == kWholeDiagram)
        return false;

    if (from >= 0 && caret < 0) {
        ClearSignals();
        Select(!(flags & kControlKey));
        return true;
    }
    // Stepping from the diagram onto a signal starts afresh; an anchor left from earlier would
    // make Shift select a block from there.
    if (from < 0 && caret >= 0) {
        Select(false);
        anchor = kWholeDiagram;
    }
    if (caret == from && key != Key::Space)
        return false;

    if (flags & kShiftKey) {
        SelectSignals(caret, anchor, flags);
        // Without a usable anchor only the signal at the caret was selected above. Keeping the
        // place the caret came from lets the next Shift step span a block from it.
        if (!m_diagram.GetSignal(anchor))
            anchor = from;
    } else if (!(flags & kControlKey) || key == Key::Space) {
        anchor = SelectSignals(caret, anchor, flags);
    }
    // Control with an arrow key arrives here with only the caret moved, so that Control and Space
    // can then toggle a signal further away.
    return true;
}

int CDiagramSelection::CaretAfter(Key key, int caret) const {
    switch (key) {
    case Key::Left:
        return CaretLeft(caret);
    case Key::Up:
        return CaretUp(caret);
    case Key::Right:
        return CaretRight(caret);
    case Key::Down:
        return CaretDown(caret);
    default:
        return caret;
    }
}

/// The diagram itself stands to the left of the first column, and is left through the first row.
int CDiagramSelection::NeighbourOf(int caret, CSize step) const {
    const std::span<const ShownSignal> entries = m_diagram.ShownSignals();
    caret = std::clamp(caret, kWholeDiagram, CountOf(entries) - 1);
    const CPoint cell = caret == kWholeDiagram ? CPoint{-1, 0} : entries[caret].legendCell;
    if (step.cx < 0 && cell.x == 0)
        return kWholeDiagram;

    // From the diagram at (-1,0) a step right looks for cell (0,0). Where no enabled signal
    // occupies the target, the caret stays put.
    const CPoint target = cell + step;
    const auto found = std::ranges::find_if(entries, [&](const ShownSignal& entry) {
        return entry.signal->IsEnabled() && entry.legendCell != kNoLegendCell && entry.legendCell == target;
    });
    return found == entries.end() ? caret : Saturate(found - entries.begin());
}

void CDiagramSelection::SetFocused(bool focused) {
    // The focus is not recorded while the display is disabled, so EnableSelectionDisplay has to be
    // called before this.
    if (focused == m_focused || !m_displayEnabled)
        return;
    if (m_selected || IsAnySignalSelected())
        m_diagram.Owner().SetRedrawLevel(Redraw::Diagrams);
    m_focused = focused;
}

bool CDiagramSelection::IsHighlighted(int item) const {
    return m_selected && m_displayEnabled && !m_hidden && m_focused && (item < 0 || IsSignalSelected(item));
}

std::optional<CRect> CDiagramSelection::GetCaretRect() const {
    if (!m_caretShown || m_hidden || !m_diagram.IsEnabled() || m_caret < kWholeDiagram)
        return std::nullopt;
    return GetSelectionRect(m_caret);
}

CRect CDiagramSelection::GetSelectionRect(int item) const {
    if (item != kWholeDiagram) {
        const CQZSignal* signal = m_diagram.GetSignal(item);
        return signal && signal->IsEnabled() ? m_diagram.ShownSignals()[item].legendRect.Normalized() : CRect{};
    }
    const int margin = m_diagram.Owner().GetTextMargin();
    // Y grows upwards, so lowering the top and raising the bottom both shrink the frame. The
    // bottom moves by two margins with a legend and no shadow, and by none with a shadow and no
    // legend.
    const int bottomMargins =
        (m_diagram.HasStyle(DiagramStyle::Legend) ? 2 : 1) - (m_diagram.HasStyle(DiagramStyle::Shadow) ? 1 : 0);
    CRect rect = m_diagram.GetRect();
    rect.top = SubtractCoordinates(rect.top, margin);
    rect.bottom = AddCoordinates(rect.bottom, bottomMargins * margin);
    return rect;
}
