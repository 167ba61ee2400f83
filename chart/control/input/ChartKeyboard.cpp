/*
 * Routes keys and focus changes to the two cursors or to the caret, depending on the keyboard
 * mode. A key is first tried as a command that works in any mode; what is left goes to the cursors
 * in the two cursor modes, and otherwise to the selection and then to the moves between diagrams.
 * SetMode keeps the mode, the thumb of the cursor bar and the visible caret in step, and the host
 * hears of moves through CaretMoved. The selection itself lives in another object, and this code
 * changes it only in edit mode, apart from SelectAll, DeselectAll and placing the caret in
 * MoveCaret.
 */
#include "chart/control/input/ChartKeyboard.h"

#include "chart/control/ZYNChartCtrl.h"

namespace {

constexpr int kCaretMode = static_cast<int>(KeyboardMode::Caret);

KeyFlags HeldModifiers() {
    return (IsKeyDown(VK_SHIFT) ? kShiftKey : 0) | (IsKeyDown(VK_CONTROL) ? kControlKey : 0);
}

TabDirection DirectionOfTab() {
    return IsKeyDown(VK_SHIFT) ? TabDirection::Backward : TabDirection::Forward;
}

// With Control or a mouse button down, a Tab that happens to be held does not count as the way in.
bool FocusCameByTab() {
    const bool anyButton = IsKeyDown(VK_LBUTTON) || IsKeyDown(VK_MBUTTON) || IsKeyDown(VK_RBUTTON);
    return IsKeyDown(VK_TAB) && !IsKeyDown(VK_CONTROL) && !anyButton;
}

}  // namespace

void CChartKeyboard::SetMode(KeyboardMode mode) {
    // Stored before the settings are checked, so GetMode returns the new mode even when the thumb,
    // the caret and the picture stay as they were. OnSetFocus reads it right after the call.
    m_mode = mode;
    const ChartSettings& settings = m_control.Settings();
    if ((mode == KeyboardMode::Caret && !settings.editMode) ||
        (mode < KeyboardMode::Caret && !settings.cursorBarEnabled))
        return;
    m_caretShown = mode == KeyboardMode::Caret;
    m_control.Screen().CursorBar().SetActiveThumb(static_cast<int>(mode));
    m_control.RequestRedraw(Redraw::Diagrams);
}

void CChartKeyboard::MoveCaret(ChartItem target) {
    // Negative diagrams count back from the caret mode: -1 is the mode just below it, -2 the one
    // before. FireCaretMoved does the reverse.
    if (target.diagram < 0)
        return SetMode(static_cast<KeyboardMode>(target.diagram + kCaretMode));
    SetMode(KeyboardMode::Caret);
    // A diagram past the end becomes the last one: 5 of three diagrams gives 2. The signal is
    // passed on unchanged.
    m_control.Selection().SetCaret({std::min(target.diagram, m_control.Content().DiagramCount() - 1), target.signal});
}

void CChartKeyboard::FireCaretMoved(KeyboardMode mode) {
    const ChartItem cursor{static_cast<int>(mode) - kCaretMode};
    m_control.Fire(ChartEvent::CaretMoved, mode < KeyboardMode::Caret ? cursor : m_control.Selection().GetCaret());
}

void CChartKeyboard::SetEditMode(bool on) {
    m_control.Settings().editMode = on;
    if (!on) {
        m_control.Selection().DeselectAll();
        // The caret cannot stay the target of the keys without edit mode, so a cursor takes over
        // if there is a bar to show it.
        if (m_mode == KeyboardMode::Caret)
            SetMode(m_control.Settings().cursorBarEnabled ? KeyboardMode::Cursor2 : KeyboardMode::None);
    }
    // Needed even after SetMode, which is not called in every case and can return without a
    // redraw.
    m_control.RequestRedraw(Redraw::Diagrams);
}

void CChartKeyboard::SetCaretAndScroll(ChartItem item) {
    if (!m_control.Settings().editMode)
        return;
    // Set before the event, so that a handler that asks for the caret gets the new one.
    m_control.Selection().SetCaret(item);
    if (item.signal == kWholeDiagram)
        m_control.Screen().ScrollIntoView(item.diagram);
    m_control.Fire(ChartEvent::CaretMoved, item);
}

void CChartKeyboard::UpdateSelection(ChartItem item, KeyFlags flags) {
    if (!m_control.Settings().editMode)
        return;
    // A click on nothing has no diagram and leaves the mode alone, but the selection still hears
    // of it.
    if (item.diagram >= 0)
        SetMode(KeyboardMode::Caret);
    m_control.Selection().UpdateSelection(item, flags);
}

void CChartKeyboard::OnKeyDown(int virtualKey) {
    if (m_control.Content().DiagramCount() == 0)
        return;
    const KeyFlags modifiers = HeldModifiers();
    // Gathers the modifiers over several key presses while Scroll Lock is held, so Shift and
    // Control may go down one after the other. The next key without Scroll Lock clears them.
    m_menuKeyState = IsKeyDown(VK_SCROLL) ? m_menuKeyState | modifiers : 0;
    if (OnCommandKey(virtualKey, modifiers))
        return;

    const auto key = static_cast<Key>(virtualKey);
    const bool shift = modifiers & kShiftKey;
    // For the caret, Shift wins over Control: Control+Shift+Down arrives as Shift alone, and so
    // selects instead of only moving.
    if (m_mode == KeyboardMode::Cursor1 || m_mode == KeyboardMode::Cursor2)
        m_control.Cursors().OnKey(key, shift);
    else
        OnCaretKey(key, shift ? kShiftKey : modifiers);
}

/// The keys that do the same in every mode.
bool CChartKeyboard::OnCommandKey(int virtualKey, KeyFlags modifiers) {
    // Shift may be held as well here, whereas F12 compares for equality and needs exactly Shift
    // and Control.
    if (virtualKey == 'A' && (modifiers & kControlKey)) {
        m_control.Selection().SelectAll();
        m_control.RequestRedraw(Redraw::Diagrams);
    } else if (virtualKey == VK_F12 && modifiers == (kShiftKey | kControlKey)) {
        m_control.Comtrade().Save("Comtrade");
    } else if (virtualKey == VK_ESCAPE) {
        OnEscape();
    } else if (virtualKey == VK_PRIOR || virtualKey == VK_NEXT) {
        // Goes through the window's own scroll message, so that the keys take the same path as the
        // scroll bar.
        m_control.Send(WM_VSCROLL, virtualKey == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN);
    } else if (virtualKey == VK_TAB) {
        OnTab();
    } else {
        return false;
    }
    return true;
}

void CChartKeyboard::OnEscape() {
    // With a rubber band on the screen, Escape is used up by removing it; the mode is switched off
    // here only when there is none.
    if (m_control.Mouse().CancelRubberBand())
        return;
    m_control.Mouse().SetZoomMode(false);
    m_control.Fire(ChartEvent::ZoomModeChanged);
    m_control.UpdateMouseCursor();
}

void CChartKeyboard::OnTab() {
    const KeyboardMode next = ModeAfterTab(m_mode, DirectionOfTab(), m_control.Settings());
    // Fired before the switch, so the mode is passed along; during the event GetMode still returns
    // the old one.
    FireCaretMoved(next);
    SetMode(next);
}

void CChartKeyboard::OnCaretKey(Key key, KeyFlags flags) {
    CChartSelection& selection = m_control.Selection();
    const ChartItem before = selection.GetCaret();
    if (!m_control.Content().GetDiagram(before.diagram))
        return;

    // The selection gets the key first. Moving over whole diagrams is tried only if it did not
    // take the key and the caret stands on a diagram, not on a signal.
    const bool taken = m_control.Settings().editMode && selection.OnKeyDown(key, flags);
    if (selection.GetCaret() != before)
        m_control.Fire(ChartEvent::CaretMoved, selection.GetCaret());
    selection.ConfineToCaretDiagram();
    if (taken || (selection.GetCaret().signal == kWholeDiagram && MoveOverDiagrams(key, flags)))
        m_control.RequestRedraw(Redraw::Layout);
}

/// With Control the caret moves without selecting.
bool CChartKeyboard::MoveOverDiagrams(Key key, KeyFlags flags) {
    if (key == Key::Up || key == Key::Down) {
        const int next = m_control.Selection().GetCaret().diagram + (key == Key::Down ? 1 : -1);
        // Above the first and below the last diagram there is nothing to move to, and the key
        // counts as not taken.
        if (!m_control.Content().GetDiagram(next))
            return false;
        SetCaretAndScroll({next});
        if (flags & kControlKey)
            return true;
    } else if (key != Key::Space) {
        return false;
    }
    // Reached by the arrows without Control, after the caret has moved, and by Space, which
    // selects where the caret stands.
    UpdateSelection(m_control.Selection().GetCaret(), flags);
    return true;
}

int CChartKeyboard::GetDialogCode() const {
    // Shift is read now, as OnTab does, so both judge the same key press by the same direction.
    const bool keepsTab = KeepsTab(m_mode, DirectionOfTab(), m_control.Settings());
    return DLGC_WANTARROWS | DLGC_WANTALLKEYS | (keepsTab ? DLGC_WANTTAB : 0);
}

void CChartKeyboard::OnSetFocus() {
    m_hasFocus = true;
    m_control.Screen().CursorBar().SetActiveThumb(static_cast<int>(m_mode));
    m_control.RequestRedraw(Redraw::Diagrams);
    // Only Tab picks a new stop, by its direction; after a click or a switch of windows the former
    // mode goes on.
    if (FocusCameByTab()) {
        SetMode(ModeOnEntry(DirectionOfTab(), m_control.Settings()));
        FireCaretMoved(m_mode);
    }
}

void CChartKeyboard::OnKillFocus() {
    m_hasFocus = false;
    // Only the thumb is taken away. The mode is kept, and OnSetFocus shows its thumb again.
    m_control.Screen().CursorBar().SetActiveThumb(static_cast<int>(KeyboardMode::None));
    m_control.RequestRedraw(Redraw::Diagrams);
    m_control.Fire(ChartEvent::FocusLost);
}
