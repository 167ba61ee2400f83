#pragma once

#include <string>
#include <vector>

#include "platform/win/DC.h"
#include "viewer/frame/print/PrintFont.h"
#include "viewer/frame/print/TextLayout.h"

/// The information lines, laid out over the bodies of the first pages: bold labels, and wrapped values beside or below.
class CInfoPages {
public:
    CInfoPages(CDC& dc, const PrintDocument& document, const CRect& body);

    CInfoPages(const CInfoPages&) = delete;
    CInfoPages& operator=(const CInfoPages&) = delete;

    /// The page, counted from 1, and the height at which something else can follow.
    int LastPage() const { return m_end.page; }
    int EndY() const { return m_end.y; }

    void PrintPage(int page) const;

private:
    struct Position {
        int page = 1;
        int y = 0;
    };

    struct Line {
        Position at;
        int x = 0;
        bool isLabel = false;
        std::string_view text;
    };

    ScopedPrintFont SelectFont(bool bold) const;
    void LayOut(const TextBlock& block, int labelWidth, Position& at);
    std::size_t CountFitting(std::string_view text, int width) const;
    void AdvancePrintLine(Position& at) const;

    CDC& m_dc;
    std::string m_face;
    int m_size;
    CRect m_body;
    std::vector<TextBlock> m_blocks;
    int m_lineStep = 0;
    std::vector<Line> m_lines;  // In the order of their pages.
    int m_advances = 0;
    Position m_end;
};
