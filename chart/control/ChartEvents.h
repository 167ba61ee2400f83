/*
 * Gives the chart's events the numbers under which containers receive them, so an existing value
 * must stay as it is.
 */
#pragma once

/// The dispatch ids of _DZYNChartEvents.
enum class ChartEvent {
    CursorMoved = 1,
    ContextMenu = 2,
    RangeChanged = 3,
    DisplayChanged = 4,
    HandleExists = 5,
    ComtradeLoaded = 6,
    CaretMoved = 7,
    LButtonDblClk = 8,
    Help = 9,
    ZoomModeChanged = 10,
    LButtonDown = 11,
    MouseMove = 12,
    LButtonUp = 13,
    LButtonDownEx = 14,
    LButtonUpEx = 15,
    FocusLost = 16,
    ToolTip = 17,
    RButtonDownEx = 18,
};
