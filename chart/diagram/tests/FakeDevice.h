/*
 * Stands in for a drawing device with fixed, easily computed text sizes, so that layout tests can
 * state exact coordinates. Cursor drawings are not painted but collected in a list, in the order
 * of the calls.
 */
#pragma once

#include <vector>

#include "chart/diagram/QZDiagram.h"
#include "platform/base/Text.h"

/// Four units to the millimetre. A character is half as wide as its font is high.
class CFakeDevice final : public IDiagramDevice {
public:
    static constexpr int kAxisFont = 16;
    static constexpr int kCaptionFont = 24;
    static constexpr int kTickFont = 10;

    // Diagrams compare by address, so equal settings in two diagrams still make different
    // drawings.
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
    // The width is that of the whole text taken as one line; the breaks add to the height.
    CSize MeasureLines(ChartFont font, std::string_view text) const override {
        const CSize line = MeasureText(font, text);
        return {line.cx, line.cy * CountOf(Split(text, '\r'))};
    }
    CSize HimetricToLogical(CSize size) const override { return {size.cx / 25, size.cy / 25}; }
    // The product is formed as a double and then saturated, so a huge size cannot overflow an int.
    CSize LogicalToHimetric(CSize size) const override { return {Saturate(size.cx * 25.0), Saturate(size.cy * 25.0)}; }
    void DrawCursor(CQZDiagram& diagram, int cursor, CursorPoints points) const override {
        // The position is copied at the time of the call, which lets a test tell the old place
        // from the new one.
        if (diagram.Cursors().IsDrawn(cursor))
            drawings.push_back({&diagram, cursor, points, diagram.Cursors()[cursor].position.x});
    }

    mutable std::vector<CursorDrawing> drawings;
};
