/*
 * Decides where Tab takes the keyboard within the control and when it leaves. The stops are
 * Cursor1, Cursor2 and then the caret, with the cursors open only while the cursor bar is enabled.
 * All three functions depend on their arguments alone.
 */
#include "chart/control/model/TabOrder.h"

#include "platform/base/Numeric.h"

KeyboardMode ModeAfterTab(KeyboardMode mode, TabDirection direction, const ChartSettings& settings) {
    if (!settings.cursorBarEnabled)
        return KeyboardMode::Caret;
    const int step = direction == TabDirection::Forward ? 1 : -1;
    // The number of a mode doubles as an index into settings.cursors, so KeyboardMode cannot be
    // renumbered freely. Disabled cursors are skipped, and the first number outside the array
    // becomes the mode.
    int next = static_cast<int>(mode) + step;
    while (IsValidIndex(settings.cursors, next) && !settings.cursors[next].enabled)
        next += step;
    return static_cast<KeyboardMode>(next);
}

KeyboardMode ModeOnEntry(TabDirection direction, const ChartSettings& settings) {
    const bool forward = direction == TabDirection::Forward;
    // In edit mode, entering backward starts at the caret, the last stop. Entering forward does so
    // only when there is no cursor bar in front of it.
    if (settings.editMode && !(forward && settings.cursorBarEnabled))
        return KeyboardMode::Caret;
    if (!settings.cursorBarEnabled)
        return KeyboardMode::None;
    return forward ? KeyboardMode::Cursor1 : KeyboardMode::Cursor2;
}

bool KeepsTab(KeyboardMode mode, TabDirection direction, const ChartSettings& settings) {
    if (direction == TabDirection::Forward) {
        // Forward, the caret is the last stop in edit mode, and Cursor2 is the last one without
        // it.
        return mode != KeyboardMode::Caret &&
               (settings.editMode || (settings.cursorBarEnabled && mode != KeyboardMode::Cursor2));
    }
    // Backward, Cursor1 is the last stop. Without a cursor bar, Tab stays only to go from None to
    // the caret in edit mode.
    return mode != KeyboardMode::Cursor1 &&
           (settings.cursorBarEnabled || (settings.editMode && mode == KeyboardMode::None));
}
