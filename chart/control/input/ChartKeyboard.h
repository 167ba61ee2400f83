#pragma once

#include "chart/control/model/ChartContent.h"
#include "chart/control/model/TabOrder.h"

class CZYNChartCtrl;

/// The focus, and the keys, which move one of the cursors or the caret.
class CChartKeyboard {
public:
    explicit CChartKeyboard(CZYNChartCtrl& control) : m_control(control) {}

    KeyboardMode GetMode() const { return m_mode; }
    void SetMode(KeyboardMode mode);
    bool HasFocus() const { return m_hasFocus; }
    bool IsCaretShown() const { return m_caretShown && m_hasFocus; }
    /// Whether the last keys were Scroll Lock with Shift and Control, which unlocks the whole context menu.
    bool IsMenuUnlocked() const { return m_menuKeyState == (kShiftKey | kControlKey); }

    // MoveCaret and CaretMoved name the two cursors as the diagrams -2 and -1.
    void MoveCaret(ChartItem target);
    void FireCaretMoved(KeyboardMode mode);

    void SetEditMode(bool on);
    // These two need EditMode, and leave the redraw to the caller.
    void SetCaretAndScroll(ChartItem item);
    void UpdateSelection(ChartItem item, KeyFlags flags);

    void OnKeyDown(int virtualKey);
    /// The DLGC_ flags of the keys that are wanted.
    int GetDialogCode() const;
    void OnSetFocus();
    void OnKillFocus();

private:
    bool OnCommandKey(int virtualKey, KeyFlags modifiers);
    void OnEscape();
    void OnTab();
    void OnCaretKey(Key key, KeyFlags flags);
    bool MoveOverDiagrams(Key key, KeyFlags flags);

    CZYNChartCtrl& m_control;
    KeyboardMode m_mode = KeyboardMode::None;
    bool m_caretShown = false;
    bool m_hasFocus = false;
    KeyFlags m_menuKeyState = 0;
};
