/*
 * Paints diagrams into bitmaps and metafiles so that tests can look at pixels and texts. The
 * painting control arranges and draws its diagrams on the device it is handed; a recording runs
 * the same painting against a metafile and then reads the texts back from its records. Painting
 * leaves the layout, margin and font behind in the owner, so coordinates asked of a diagram
 * afterwards belong to the most recent painting.
 */
#pragma once

#include <gtest/gtest.h>

#include "chart/diagram/GdiDevice.h"
#include "chart/diagram/drawing/tests/TestSignals.h"
#include "chart/diagram/tests/FakeDiagramOwner.h"
#include "tools/testing/Desktop.h"

constexpr Color kRed = MakeColor(220, 0, 0);
constexpr Color kGreen = MakeColor(0, 150, 0);
constexpr Color kBlue = MakeColor(0, 0, 220);
constexpr Color kYellow = MakeColor(255, 220, 120);

/// A control that lays out and paints its diagrams on any device, in device pixels with y pointing up.
class CPaintingOwner : public CFakeDiagramOwner {
public:
    void Paint(CDC& dc, CSize size) {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt({1, -1});
        // One logical unit becomes one pixel and y is negated, so a picture 400 pixels high spans
        // the logical y from 0 down to -400.
        for (HDC handle : {dc.Handle(), dc.AttributeHandle()})
            SetViewportExtEx(handle, 1, 1, nullptr);
        // 150 HIMETRIC units are 1.5 mm, so the font gets characters 3 mm high whatever the
        // resolution.
        margin = dc.HIMETRICtoDP({150, 150}).cy;
        m_font.reset(CreateFontA(-2 * margin, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));

        Arrange(CGdiDevice(dc, *this), {0, 0, size.cx, -size.cy});
        for (const auto& diagram : diagrams) {
            diagram->Draw(dc);
            for (int cursor = 0; cursor < kCursorCount; ++cursor)
                diagram->DrawCursorLine(cursor, dc, CursorPoints::Fresh);
        }
    }

    void SelectChartFont(CDC& dc, ChartFont) override { dc.SelectObject(m_font.get()); }

private:
    Unique<HFONT> m_font;
};

/// Gives a shown signal a name and a colour; the diagram grows to have it.
inline CQZSignal& Named(CQZDiagram& diagram, int index, const std::string& name, Color color) {
    // Taking the maximum keeps later signals: naming index 0 when there are three drops nothing.
    diagram.SetNumSignals(std::max(diagram.GetNumSignals(), index + 1));
    CQZSignal& signal = *diagram.GetSignal(index);
    signal.SetName(name);
    signal.SetColor(color);
    return signal;
}

inline CQZSignal& SetChanges(CQZSignal& signal, const std::vector<BinaryPoint>& changes, int part = kValuePart) {
    // Resets just the given part, so a reference can be filled without losing the values.
    signal.GetPart(part)->Reset();
    for (const BinaryPoint& change : changes)
        signal.SetBinaryValue(change.x, change.value, part);
    return signal;
}

inline void ShowCursor(CQZDiagram& diagram, int cursor, double x) {
    diagram.Cursors().SetCursorEnabled(cursor, true);
    diagram.Cursors().SetCursorXValue(cursor, x);
}

/// A text that was recorded in a metafile, at the point given for it.
struct RecordedText {
    std::string text;
    CPoint at;
};

class CRecording {
public:
    CRecording(CPaintingOwner& owner, CSize size) {
        const CClientDC screen(nullptr);
        // The frame is in hundredths of a millimetre: 600 pixels on a screen 480 mm and 1920
        // pixels wide give 600 * 480 * 100 / 1920 = 15000.
        const CRect frame =
            CRect::FromSize({}, {size.cx * screen.GetDeviceCaps(HORZSIZE) * 100 / screen.GetDeviceCaps(HORZRES),
                                 size.cy * screen.GetDeviceCaps(VERTSIZE) * 100 / screen.GetDeviceCaps(VERTRES)});
        const COwnedDC reference(CreateCompatibleDC(screen.Handle()));
        CEnhMetafileDC recorder(reference.Handle(), "", &frame);
        owner.Paint(recorder, size);
        m_metafile = recorder.Close();
        // Without a device nothing is drawn here; the records are merely handed to Collect, with
        // this object as the parameter.
        EnumEnhMetaFile(nullptr, m_metafile.get(), Collect, this, nullptr);
    }

    const std::vector<RecordedText>& Texts() const { return m_texts; }
    std::optional<CPoint> Find(const std::string& text) const {
        const auto found = std::ranges::find(m_texts, text, &RecordedText::text);
        return found == m_texts.end() ? std::nullopt : std::optional(found->at);
    }

    void Play(CPicture& picture) const {
        const RECT area = ToWin(picture.Bounds());
        PlayEnhMetaFile(picture.DC().Handle(), m_metafile.get(), &area);
    }

private:
    static int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM self) {
        if (record->iType == EMR_EXTTEXTOUTW) {
            const EMRTEXT& text = reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext;
            // The offset counts bytes from the start of the record, and the length is explicit
            // because the characters need not end in a zero.
            const auto* characters =
                reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(record) + text.offString);
            reinterpret_cast<CRecording*>(self)->m_texts.push_back(
                {Narrow({characters, text.nChars}), {text.ptlReference.x, text.ptlReference.y}});
        }
        // Zero would end the enumeration.
        return TRUE;
    }

    Unique<HENHMETAFILE> m_metafile;
    std::vector<RecordedText> m_texts;
};
