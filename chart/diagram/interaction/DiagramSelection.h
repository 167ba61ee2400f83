#pragma once

#include <optional>

#include "chart/diagram/interaction/InputCodes.h"
#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

class CQZDiagram;

constexpr Color kSelectionColor = 0xFFFF80;

/// Which items of a diagram are selected, where its caret stands, and whether either is to be shown.
class CDiagramSelection {
public:
    explicit CDiagramSelection(CQZDiagram& diagram) : m_diagram(diagram) {}

    bool IsSelected() const { return m_selected; }
    /// Deselecting also deselects the signals. Requests no redraw.
    void Select(bool selected);
    /// Leaves the signals as they are, and requests a redraw when the state changes.
    void SetSelected(bool selected);

    bool IsSignalSelected(int index) const;
    bool IsAnySignalSelected() const;
    /// Requests a redraw, unless the index is bad.
    void SelectSignal(int index, bool selected);
    /// Applies a click on a signal and returns the new anchor. An anchor that names no signal counts as none.
    int SelectSignals(int index, int anchor, KeyFlags flags);

    /// Moves the caret over the legend and selects accordingly; true when either changed.
    bool OnKeyDown(Key key, int& caret, int& anchor, KeyFlags flags);
    int CaretUp(int caret) const { return NeighbourOf(caret, {0, -1}); }
    int CaretDown(int caret) const { return NeighbourOf(caret, {0, 1}); }
    int CaretLeft(int caret) const { return NeighbourOf(caret, {-1, 0}); }
    int CaretRight(int caret) const { return NeighbourOf(caret, {1, 0}); }

    // The control sets these before each paint.
    void SetCaret(int item) { m_caret = item; }
    void SetHideSelection(bool hide) { m_hidden = hide; }
    void EnableSelectionDisplay(bool enable) { m_displayEnabled = enable; }
    void SetShowCaret(bool show) { m_caretShown = show; }
    void SetFocused(bool focused);

    bool IsHidden() const { return m_hidden; }
    /// Whether the item's selection rectangle is to be filled with kSelectionColor.
    bool IsHighlighted(int item) const;
    /// Whether the signal's curve is to be drawn wider.
    bool IsEmphasized(int index) const { return m_displayEnabled && m_caretShown && IsSignalSelected(index); }
    /// The rectangle to frame as the caret; none while the caret is not shown in this diagram.
    std::optional<CRect> GetCaretRect() const;
    /// All zero for a disabled signal or a bad index.
    CRect GetSelectionRect(int item) const;

private:
    void ClearSignals();
    void SelectBlock(CPoint corner, CPoint oppositeCorner);
    int CaretAfter(Key key, int caret) const;
    int NeighbourOf(int caret, CSize step) const;

    CQZDiagram& m_diagram;
    bool m_selected = false;
    bool m_displayEnabled = false;
    bool m_hidden = false;
    bool m_caretShown = false;
    bool m_focused = false;
    int m_caret = kNoItem;
};
