/*
 * Plays the control that owns diagrams and signals, keeping in plain members what the diagrams
 * request: redraw level, keyboard mode, scrolls and messages. Tests add diagrams, may arrange them
 * on a device, and then read those members. Requests that could run a script in a real control end
 * by calling a replaceable function, with which a test can change or destroy the diagrams in the
 * middle of a call.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "chart/diagram/QZDiagram.h"

/// A control without a window, which records what its diagrams ask of it. A test that draws overrides SelectChartFont.
class CFakeDiagramOwner : public IDiagramOwner {
public:
    virtual ~CFakeDiagramOwner() = default;

    CQZDiagram& AddDiagram(DiagramType type = DiagramType::Time) {
        // The vector holds owning pointers, so references handed out earlier stay valid when it
        // grows.
        CQZDiagram& diagram = *diagrams.emplace_back(MakeOwned<CQZDiagram>(*this));
        diagram.SetControlInstance(0);
        if (type != DiagramType::Time)
            diagram.SetType(type);
        return diagram;
    }

    /// Lays the diagrams out as a paint does, in a rectangle with y pointing up.
    StackHeights Arrange(const IDiagramDevice& device, const CRect& area, bool absolute = false) {
        const auto enabled = std::ranges::count_if(diagrams, [](const auto& diagram) { return diagram->IsEnabled(); });
        // With no diagram enabled the divisor is 1 instead of 0. Division drops the remainder:
        // three diagrams in 800 units get 266 each.
        const int share = (area.top - area.bottom) / std::max(Saturate(enabled), 1);
        int top = area.top;
        for (const auto& diagram : diagrams) {
            // A disabled diagram gets no strip, and those below it move up.
            if (diagram->IsEnabled()) {
                diagram->SetRect({area.left, top, area.right, top - share});
                top -= share;
            }
        }
        return ArrangeDiagrams(*this, device, absolute);
    }

    // None resets the level; other values can raise it but not lower it, so the strongest request
    // since the reset remains.
    void SetRedrawLevel(Redraw raised) override { level = raised == Redraw::None ? raised : std::max(level, raised); }
    void AddDirtyXRange(double, double) override {}
    void InvalidateDirtyXRange() override {}
    void InvalidateWindow() override {}
    std::optional<CSize> HimetricToLogical(CSize) const override { return std::nullopt; }

    std::span<const Owned<CQZDiagram>> GetDiagrams() const override { return diagrams; }
    int GetTextMargin() const override { return margin; }
    void SelectChartFont(CDC&, ChartFont) override {}
    LinePen GetGridLinePen() const override { return gridPen; }
    int GetToolTipDistance() const override { return toolTipDistance; }
    KeyboardMode GetKeyboardMode() const override { return keyboardMode; }
    void SetKeyboardMode(KeyboardMode mode) override { keyboardMode = mode; }
    void UpdateMouseCursor() override {}
    std::optional<CPoint> ScreenToLogical(CPoint point) override {
        // A point of (0, 0) stands for the current mouse position. Screen y points down, hence the
        // change of sign.
        const CPoint screen = point == CPoint{} ? mouse : point;
        return CPoint{screen.x, -screen.y};
    }
    CPoint LogicalToDevice(CPoint point) override { return {point.x, SubtractCoordinates(0, point.y)}; }

    void ScrollXAxis(ScrollDirection direction) override {
        // The request is recorded before the client runs, because the client may destroy the
        // diagram that made it.
        scrolls.push_back(direction);
        client();
    }
    void FireRangeChanged() override {
        ++rangeChanges;
        client();
    }
    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        client();
    }

    int margin = 6;
    int toolTipDistance = 10;
    CPoint mouse;
    LinePen gridPen = {0, 0, MakeColor(224, 224, 224)};
    std::function<void()> client = [] {};  ///< Runs wherever a script could.

    Redraw level = Redraw::None;
    KeyboardMode keyboardMode = KeyboardMode::None;
    std::vector<ScrollDirection> scrolls;
    int rangeChanges = 0;
    std::vector<std::string> messages;

    // Declared before the diagrams, the signals are destroyed after them, so no diagram outlives
    // the signals it shows.
    COwnedSignals signals{*this};
    std::vector<Owned<CQZDiagram>> diagrams;
};

/// Makes the signal a sampled one with these points.
inline CQZSignal& SetSamples(CQZSignal& signal, const std::vector<ValuePoint>& points) {
    // The name is saved across the change of type, so a signal keeps the one it had. The points
    // are then added in the given order, which some tests choose to be unsorted.
    const std::string name = signal.GetName();
    signal.SetSignalType(SignalType::Sampled);
    signal.GetNames().name = name;
    for (const ValuePoint& point : points)
        signal.SetValueAt(point.x, point.y);
    return signal;
}
