/*
 * Gathers the control's properties in one plain struct, together with the constants that size and
 * index its arrays. The members are independent and unchecked, so relations such as xBegin below
 * xEnd are up to whoever sets them. CChartContent::Store writes only pageEnabled and
 * reportResizing from here; Load sets these and derives useAbsoluteHeight. The layout takes the X
 * range, name and unit from it, and the tab order the cursors, cursorBarEnabled and editMode.
 */
#pragma once

#include <array>
#include <string>

#include "chart/diagram/ShownSignals.h"
#include "chart/objects/Values.h"
#include "platform/base/Color.h"

/// The rows of the context menu, as ContextEnabled numbers them.
enum MenuRow {
    // Each value is also an index into menuRowEnabled, so a row inserted in the middle shifts the
    // defaults of those behind it.
    kMenuZoom,
    kMenuOptimize,
    kMenuOptimizeAll,
    kMenuOptimizeX,
    kMenuOptimizeY,
    kMenuView,
    kMenuDiagrams,
    kMenuSignals,
    kMenuProperties,
    kMenuOpenComtrade,
    kMenuSaveComtrade,
    kMenuCopyToClipboard,
    // Has to stay last, as it gives the size of menuRowEnabled.
    kMenuRowCount,
};

// The bits of ContextEnableComtrade.
constexpr short kOfferOpenComtrade = 1;
// Bits can be combined: 3 offers both commands.
constexpr short kOfferSaveComtrade = 2;

// Sizes pageEnabled and so sets how many flags Store writes. Load copes with archives that hold
// more or fewer.
constexpr int kPropertyPageCount = 6;
/// The YZoomFactor at which the diagrams just fill the window.
constexpr short kUnstretched = 100;

struct CursorSettings {
    double x = 0;
    OleColor color = {};
    short lineStyle = 2;
    short lineWidth = 0;
    bool enabled = true;
    bool interactive = true;
    bool sticked = false;
};

/// The plain properties of the control, with the values that a new one has.
struct ChartSettings {
    // With the defaults this is 0 to 100 within a whole range of -100 to 200, a third of it.
    ValueRange ShownRange() const { return {xBegin, xEnd}; }
    ValueRange WholeRange() const { return {xMin, xMax}; }

    // The X axis
    double xBegin = 0;
    double xEnd = 100;
    double xMin = -100;
    double xMax = 200;
    // The layout copies name and unit to the X axis of each diagram that is not of type XY,
    // replacing what stood there.
    std::string xName = "t";
    std::string xUnit = "ms";
    short xAxisDivisions = 10;
    bool showXGridLines = true;
    bool showXScrollbar = true;
    bool enableXZooming = true;
    bool enableXPanning = true;

    // The cursors
    std::array<CursorSettings, kCursorCount> cursors = {
        {{30, OleColor{MakeColor(255, 0, 0)}}, {70, OleColor{MakeColor(0, 0, 255)}}}};
    bool cursorBarEnabled = false;
    bool cursorBarConnected = true;
    double cursorBarMin = 0;
    double cursorBarMax = 0;

    // Heights and look
    short virtualHeight = 0;
    bool useVirtualHeight = false;
    // LayOutStack treats a stretch below kUnstretched like kUnstretched itself.
    short yZoomFactor = kUnstretched;
    // Loading an archive overwrites this with reportResizing.
    bool useAbsoluteHeight = false;
    bool reportResizing = false;
    OleColor shadowColor = OleColor{MakeColor(127, 127, 127)};
    OleColor gridLineColor = OleColor{MakeColor(224, 224, 224)};
    short gridLineStyle = 0;
    short gridLineWidth = 0;

    // Interaction
    bool editMode = true;
    bool showSelection = true;
    bool alwaysShowSelection = false;
    bool printSelection = true;
    bool autoZoomOff = false;
    bool modifyCursor = true;
    bool showToolTips = false;
    short toolTipDelay = 1000;
    short toolTipDistance = 10;

    // Menu and pages
    bool enableInternalContextMenu = true;
    short contextEnableComtrade = kOfferOpenComtrade;
    // In the order of MenuRow. The two false entries are kMenuOpenComtrade and kMenuSaveComtrade.
    // An entry missing at the end would silently be false.
    std::array<bool, kMenuRowCount> menuRowEnabled = {true, true, true, true,  true,  true,
                                                      true, true, true, false, false, true};
    std::array<bool, kPropertyPageCount> pageEnabled = {true, true, true, true, true, false};

    std::string hdrFile;
};
