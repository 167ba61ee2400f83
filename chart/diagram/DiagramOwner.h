#pragma once

#include <optional>
#include <span>
#include <string>

#include "chart/diagram/DiagramDevice.h"
#include "chart/diagram/interaction/InputCodes.h"
#include "chart/objects/ChartOwner.h"
#include "platform/base/Color.h"
#include "platform/base/Exposed.h"

class CDC;
class CQZDiagram;

/// A pen as clients set it: a PS_ style and a width in logical units.
struct LinePen {
    short style = 0;
    short width = 0;
    Color color = kBlack;

    bool operator==(const LinePen&) const = default;
};

enum class ScrollDirection { Left, Right };

/// What diagrams need of the control that they belong to.
class IDiagramOwner : public IChartOwner {
public:
    /// From top to bottom, disabled ones included.
    virtual std::span<const Owned<CQZDiagram>> GetDiagrams() const = 0;

    /// 1.5 mm in logical units of the current output.
    virtual int GetTextMargin() const = 0;
    /// Selects the font, sized for the current output, and leaves it selected: callers save the device context.
    virtual void SelectChartFont(CDC& dc, ChartFont font) = 0;
    virtual LinePen GetGridLinePen() const = 0;

    /// How near to a curve, in pixels, a point must lie to hit it.
    virtual int GetToolTipDistance() const = 0;
    virtual KeyboardMode GetKeyboardMode() const = 0;
    virtual void SetKeyboardMode(KeyboardMode mode) = 0;
    virtual void UpdateMouseCursor() = 0;
    /// The screen point (0, 0) stands for the mouse position. None without a window.
    virtual std::optional<CPoint> ScreenToLogical(CPoint point) = 0;
    /// To client pixels; unchanged without a window.
    virtual CPoint LogicalToDevice(CPoint point) = 0;

    // Client code runs during these three, and may delete any diagram, axis or signal.

    /// Sends the window, if there is one, WM_HSCROLL for one line.
    virtual void ScrollXAxis(ScrollDirection direction) = 0;
    virtual void FireRangeChanged() = 0;
    /// A message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;

protected:
    ~IDiagramOwner() = default;
};
