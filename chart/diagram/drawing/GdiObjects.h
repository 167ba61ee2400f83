#pragma once

#include <algorithm>
#include <vector>

#include "platform/win/DC.h"

/// Owns a pen, brush or font, and before deleting it puts a stock object into every DC that still holds it. Those DCs
/// must outlive it.
template <class Handle, UINT kObjectType, int kStockObject>
class CGdiObjectEx {
public:
    explicit CGdiObjectEx(Handle handle) : m_handle(handle) {}
    ~CGdiObjectEx() {
        for (CDC* dc : m_selectedInto) {
            if (dc->GetCurrentObject(kObjectType) == Get())
                dc->SelectStockObject(kStockObject);
        }
    }

    CGdiObjectEx(const CGdiObjectEx&) = delete;
    CGdiObjectEx& operator=(const CGdiObjectEx&) = delete;

    Handle Get() const { return m_handle.get(); }

    /// Returns the object that was selected before.
    HGDIOBJ SelectInto(CDC& dc) {
        if (std::ranges::find(m_selectedInto, &dc) == m_selectedInto.end())
            m_selectedInto.push_back(&dc);
        return dc.SelectObject(Get());
    }

private:
    Unique<Handle> m_handle;
    std::vector<CDC*> m_selectedInto;
};

class CPenEx : public CGdiObjectEx<HPEN, OBJ_PEN, BLACK_PEN> {
public:
    /// A negative width counts as 0.
    CPenEx(int style, int width, Color color) : CGdiObjectEx(CreatePen(style, std::clamp(width, 0, kWidest), color)) {}

private:
    /// A centimetre on a printer. With thousands of units, one paint would take minutes.
    static constexpr int kWidest = 250;
};

class CBrushEx : public CGdiObjectEx<HBRUSH, OBJ_BRUSH, NULL_BRUSH> {
public:
    explicit CBrushEx(Color color) : CGdiObjectEx(CreateSolidBrush(color)) {}
    explicit CBrushEx(const LOGBRUSH& description) : CGdiObjectEx(CreateBrushIndirect(&description)) {}
};

class CFontEx : public CGdiObjectEx<HFONT, OBJ_FONT, SYSTEM_FONT> {
public:
    explicit CFontEx(const LOGFONTA& description) : CGdiObjectEx(CreateFontIndirectA(&description)) {}
};
