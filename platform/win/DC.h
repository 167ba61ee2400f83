#pragma once

#include <span>
#include <string_view>

#include "platform/base/Color.h"
#include "platform/win/Handles.h"

constexpr int kHimetricPerInch = 2540;

/// A device context, not owned.
///
/// A metafile cannot answer questions, so it gets an attribute DC: output goes to the one, questions go to the other,
/// and both get every change of state. For any other device the two are the same.
class CDC {
public:
    explicit CDC(HDC output, HDC attributes = nullptr)
        : m_output(output), m_attributes(attributes ? attributes : output) {}

    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC Handle() const { return m_output; }
    HDC AttributeHandle() const { return m_attributes; }
    /// Whether the output is recorded, in either metafile format.
    bool IsMetafile() const;
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_attributes, index); }

    // State. Each setter returns the value before.
    HGDIOBJ SelectObject(HGDIOBJ object) { return Set(::SelectObject, object); }
    HGDIOBJ SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }
    HGDIOBJ GetCurrentObject(UINT type) const { return ::GetCurrentObject(m_attributes, type); }
    int SetBkMode(int mode) { return Set(::SetBkMode, mode); }
    Color SetBkColor(Color color) { return Set(::SetBkColor, color); }
    Color SetTextColor(Color color) { return Set(::SetTextColor, color); }
    UINT SetTextAlign(UINT flags) { return Set(::SetTextAlign, flags); }
    int SetROP2(int mode) { return Set(::SetROP2, mode); }
    int SetPolyFillMode(int mode) { return Set(::SetPolyFillMode, mode); }

    // Mapping.
    int SetMapMode(int mode) { return Set(::SetMapMode, mode); }
    void SetWindowOrg(CPoint origin) { Set(SetWindowOrgEx, origin.x, origin.y, nullptr); }
    void SetWindowExt(CSize extent) { Set(SetWindowExtEx, extent.cx, extent.cy, nullptr); }
    void SetViewportOrg(CPoint origin) { Set(SetViewportOrgEx, origin.x, origin.y, nullptr); }
    void ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
        Set(ScaleWindowExtEx, xNum, xDenom, yNum, yDenom, nullptr);
    }
    [[nodiscard]] CPoint LPtoDP(CPoint point) const;
    [[nodiscard]] CPoint DPtoLP(CPoint point) const;
    [[nodiscard]] CRect LPtoDP(const CRect& rect) const;
    [[nodiscard]] CRect DPtoLP(const CRect& rect) const;
    // Sizes are lengths: they keep their signs whichever way the axes point.
    [[nodiscard]] CSize LPtoDP(CSize size) const;
    [[nodiscard]] CSize DPtoLP(CSize size) const;
    [[nodiscard]] CSize DPtoHIMETRIC(CSize size) const;
    [[nodiscard]] CSize HIMETRICtoDP(CSize size) const;
    [[nodiscard]] CSize LPtoHIMETRIC(CSize size) const { return DPtoHIMETRIC(LPtoDP(size)); }
    [[nodiscard]] CSize HIMETRICtoLP(CSize size) const { return DPtoLP(HIMETRICtoDP(size)); }

    // Clipping, in logical units.
    void IntersectClipRect(const CRect& rect);
    /// Whether no output can show. Never so for a metafile.
    bool IsClippedAway() const;

    // Output.
    void MoveTo(CPoint point) { MoveToEx(m_output, point.x, point.y, nullptr); }
    void LineTo(CPoint point) { ::LineTo(m_output, point.x, point.y); }
    void Line(CPoint from, CPoint to);
    void Polyline(std::span<const CPoint> points);
    /// `counts` holds the number of points of each line.
    void PolyPolyline(std::span<const CPoint> points, std::span<const DWORD> counts);
    void Polygon(std::span<const CPoint> points);
    void Rectangle(const CRect& rect) { ::Rectangle(m_output, rect.left, rect.top, rect.right, rect.bottom); }
    void Ellipse(const CRect& rect) { ::Ellipse(m_output, rect.left, rect.top, rect.right, rect.bottom); }
    void FillRect(const CRect& rect, HBRUSH brush);
    void FillSolidRect(const CRect& rect, Color color);
    /// A border of one pixel inside the rectangle.
    void Draw3dRect(const CRect& rect, Color topLeft, Color bottomRight);
    /// Inverts every other pixel, so that a second call undoes the first.
    void InvertHalftone(const CRect& rect);
    /// The region is in logical units.
    void FillRgn(HRGN region, HBRUSH brush) { ::FillRgn(m_output, region, brush); }
    void DrawFocusRect(const CRect& rect);
    void SetPixel(CPoint point, Color color) { ::SetPixel(m_output, point.x, point.y, color); }
    void BitBlt(const CRect& target, const CDC& source, CPoint from, DWORD operation = SRCCOPY);

    // Text.
    void TextOut(CPoint at, std::string_view text) { ::TextOutA(m_output, at.x, at.y, text.data(), CountOf(text)); }
    void DrawText(std::string_view text, const CRect& rect, UINT format);
    CSize GetTextExtent(std::string_view text) const;
    TEXTMETRICA GetTextMetrics() const;

private:
    template <class Function, class... Arguments>
    std::invoke_result_t<Function, HDC, Arguments...> Set(Function function, Arguments... arguments) {
        if (m_output != m_attributes)
            function(m_output, arguments...);
        return function(m_attributes, arguments...);
    }

    HDC m_output;
    HDC m_attributes;
};

/// The DC of a window's client area; of the screen for no window.
class CClientDC : public CDC {
public:
    explicit CClientDC(HWND window) : CDC(GetDC(window)), m_window(window) {}
    ~CClientDC() { ReleaseDC(m_window, Handle()); }

private:
    HWND m_window;
};

/// The DC of a whole window, over its children and also while its updates are locked.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(HWND window)
        : CDC(GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE)),
          m_window(window) {}
    ~CWindowDC() { ReleaseDC(m_window, Handle()); }

private:
    HWND m_window;
};

/// The DC of a WM_PAINT.
class CPaintDC : private PAINTSTRUCT, public CDC {
public:
    explicit CPaintDC(HWND window) : PAINTSTRUCT(), CDC(BeginPaint(window, this)), m_window(window) {}
    ~CPaintDC() { EndPaint(m_window, this); }

    CRect InvalidRect() const { return FromWin(rcPaint); }

private:
    HWND m_window;
};

/// Owns a DC from CreateDC, CreateIC or CreateCompatibleDC.
class COwnedDC : public CDC {
public:
    explicit COwnedDC(HDC dc) : CDC(dc), m_dc(dc) {}

private:
    Unique<HDC> m_dc;
};

/// An off-screen picture in the format of a device.
class CMemoryDC : public CDC {
public:
    CMemoryDC(const CDC& device, CSize size);

    /// False when there was no memory for it.
    bool IsValid() const { return m_dc && m_bitmap; }
    CSize Size() const { return m_size; }

private:
    CSize m_size;
    Unique<HBITMAP> m_bitmap;
    Unique<HDC> m_dc;  // Deleted first, which frees the bitmap for deletion.
};

/// Records an enhanced metafile in memory.
class CEnhMetafileDC : public CDC {
public:
    /// `reference` gives the resolution and becomes the attribute DC. `frame` is the picture in HIMETRIC; without it
    /// the picture is as large as what is drawn.
    CEnhMetafileDC(HDC reference, std::string_view description, const CRect* frame = nullptr);
    ~CEnhMetafileDC() { Close(); }

    /// Ends the recording; nothing may be drawn afterwards.
    Unique<HENHMETAFILE> Close();

private:
    bool m_closed = false;
};

/// A METAFILEPICT block for the clipboard or a data object, with the metafile that it refers to.
class CMetafilePicture {
public:
    /// Converts an enhanced metafile to the standard format, in the anisotropic mapping and of the size of its frame.
    CMetafilePicture(HENHMETAFILE source, HDC reference);

    /// Null when the conversion failed.
    HGLOBAL Handle() const { return m_block.get(); }
    /// For when the receiver has taken the picture over.
    HGLOBAL Release();

private:
    Unique<HMETAFILE> m_metafile;
    UniqueGlobal m_block;
};

/// Restores the whole state of a DC at the end of the scope.
class SavedDC {
public:
    explicit SavedDC(CDC& dc);
    ~SavedDC();

    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    CDC& m_dc;
};

/// Selects a pen, brush or font for the scope. Declare it after the object's owner.
class ScopedSelection {
public:
    ScopedSelection(CDC& dc, HGDIOBJ object) : m_dc(dc), m_previous(dc.SelectObject(object)) {}
    ~ScopedSelection() { m_dc.SelectObject(m_previous); }

    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_previous;
};

Unique<HRGN> MakePolygonRegion(std::span<const CPoint> corners, int fillMode);

/// With a system colour replaced by its current value.
Color TranslateColor(OleColor color);

/// At the resolution of the screen.
CSize PixelsToHimetric(CSize pixels);
CSize HimetricToPixels(CSize himetric);
