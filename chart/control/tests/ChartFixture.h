#pragma once

#include <gmock/gmock.h>

#include <cmath>

#include "chart/control/ChartEvents.h"
#include "chart/control/ChartIds.h"
#include "tools/testing/Automation.h"

constexpr Color kCursor1Color = MakeColor(255, 0, 0);
constexpr Color kCursor2Color = MakeColor(0, 0, 255);

/// The chart in the system's container, seen from outside.
class ChartFixture : public testing::Test {
protected:
    using Object = CDispatchDriver;
    using Texts = std::vector<std::string>;

    /// The colour that FillDiagrams gives the curve of a diagram.
    static constexpr Color CurveColor(int diagram) { return MakeColor(60 * diagram, 140, 30); }

    Object Diagram(int index) const { return chart.Call<Object>("Diagram", index); }
    Object Signal(int diagram, int index = 0) const { return Diagram(diagram).Call<Object>("Signals", index); }
    double Number(const char* property) const { return chart.Get<double>(property); }
    std::pair<double, double> ShownRange() const { return {Number("XBegin"), Number("XEnd")}; }

    /// Diagrams with a legend and one curve each, "Curve 0" and so on: a sine of amplitude 80 and period 40, with a
    /// sample at every whole X from -100 to 200.
    void FillDiagrams(int count = 2) {
        chart.Put("NumDiagrams", count);
        for (int index = 0; index < count; ++index) {
            Diagram(index).Put("Name", "Bay " + std::to_string(index));
            Diagram(index).Put("NumSignals", 1);
            Diagram(index).Put("Legend", true);
            const Object signal = Signal(index);
            signal.Put("Type", 1);
            signal.Put("Name", "Curve " + std::to_string(index));
            signal.Put("Color", OleColor{CurveColor(index)});
            for (int x = -100; x <= 200; ++x)
                signal.Call("SetValue", x, 80 * std::sin(x * std::acos(-1.0) / 20));
        }
        Repaint();
        events.Clear();
    }

    /// Until the scroll bars have settled.
    void Repaint() const {
        chart.Call("Refresh");
        PumpMessages();
    }
    CPicture Screenshot() const {
        PumpMessages();
        return CPicture(window);
    }
    /// In client pixels.
    CPoint At(int diagram, double x, double y) const {
        CPoint point;
        Diagram(diagram).Call("GetClientPoint", 0, x, y, &point.x, &point.y);
        return point;
    }

    int Count(ChartEvent event) const { return events.Count(static_cast<DISPID>(event)); }
    Texts LastArguments(ChartEvent event) const {
        const auto last = events.Last(static_cast<DISPID>(event));
        return last ? last->arguments : Texts{"not fired"};
    }

    AtlHost host{kChartProgId};
    const CDispatchDriver& chart = host.Control();
    const CWindow window = host.Window();
    EventLog events{chart};
};
