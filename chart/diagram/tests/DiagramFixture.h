#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "chart/diagram/tests/FakeDiagramOwner.h"
#include "platform/base/Text.h"

/// Four units to the millimetre. A character is half as wide as its font is high.
class CFakeDevice final : public IDiagramDevice {
public:
    static constexpr int kAxisFont = 16;
    static constexpr int kCaptionFont = 24;
    static constexpr int kTickFont = 10;

    struct CursorDrawing {
        const CQZDiagram* diagram;
        int cursor;
        CursorPoints points;
        int x;

        bool operator==(const CursorDrawing&) const = default;
    };

    CSize MeasureText(ChartFont font, std::string_view text) const override {
        const int height = font == ChartFont::Caption     ? kCaptionFont
                           : font == ChartFont::TickLabel ? kTickFont
                                                          : kAxisFont;
        return {CountOf(text) * height / 2, height};
    }
    CSize MeasureLines(ChartFont font, std::string_view text) const override {
        const CSize line = MeasureText(font, text);
        return {line.cx, line.cy * CountOf(Split(text, '\r'))};
    }
    CSize HimetricToLogical(CSize size) const override { return {size.cx / 25, size.cy / 25}; }
    CSize LogicalToHimetric(CSize size) const override { return {Saturate(size.cx * 25.0), Saturate(size.cy * 25.0)}; }
    void DrawCursor(CQZDiagram& diagram, int cursor, CursorPoints points) const override {
        if (diagram.Cursors().IsDrawn(cursor))
            drawings.push_back({&diagram, cursor, points, diagram.Cursors()[cursor].position.x});
    }

    mutable std::vector<CursorDrawing> drawings;
};

/// A control with one time diagram.
class DiagramFixture : public testing::Test {
protected:
    StackHeights Arrange(bool absolute = false) { return owner.Arrange(device, {0, 0, 1000, -800}, absolute); }

    /// Ten units to one of X from 0 to 100; two to one of Y from -100 to 100, with Y = 0 at -300.
    static void SetRoundPlot(CQZDiagram& target) {
        target.Layout().bounds = {-100, 0, 1100, -600};
        target.Layout().plot = {0, -100, 1000, -500};
        target.Layout().snapDistance = 10;
    }

    CQZSignal& Signal(int index) const { return *diagram.GetSignal(index); }

    CFakeDiagramOwner owner;
    CFakeDevice device;
    CQZDiagram& diagram = owner.AddDiagram();
};

inline ValueRange RangeOf(const CQZAxis& axis) {
    return {axis.GetBegin(), axis.GetEnd()};
}

MATCHER_P2(IsRange, min, max, "") {
    *result_listener << arg.min << ".." << arg.max;
    return std::abs(arg.min - min) < 1e-9 && std::abs(arg.max - max) < 1e-9;
}

inline void PrintTo(const CRect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}
