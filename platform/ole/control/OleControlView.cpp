// The control's picture outside its own window.

#include "platform/ole/Enumerator.h"
#include "platform/ole/control/OleControl.h"

namespace {

// QueryGetData matches against this table and EnumFormatEtc hands out a copy of it, so an entry
// added here is offered at once. GetData must learn it too: it tells only CF_ENHMETAFILE apart and
// renders any other format as a metafile picture.
constexpr FORMATETC kPictureFormats[] = {
    {CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF},
    {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT},
};

// A plain copy is enough because both table entries have a null target device, so the caller
// receives no block that it would have to free.
FORMATETC HandOutFormat(const FORMATETC& format) {
    return format;
}

CRect FromWin(const RECTL& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

// A control with its own window repaints there and tells no sink. Without one the container draws
// the picture, so its view sink and its data sinks must hear of the change.
void COleControl::InvalidateControl() {
    if (HasWindow()) {
        Invalidate();
        return;
    }
    // ADVF_ONLYONCE empties the member before the call, so a second change finds no sink. The call
    // goes through a local, so a sink that calls SetAdvise meanwhile does not replace the one in
    // use.
    if (const auto sink = (m_viewAdviseFlags & ADVF_ONLYONCE) ? std::exchange(m_viewSink, nullptr) : m_viewSink)
        sink->OnViewChange(DVASPECT_CONTENT, -1);
    // The holder exists only once a connection method has asked for it.
    if (m_dataAdviseHolder)
        m_dataAdviseHolder->SendOnDataChange(this, 0, 0);
}

void COleControl::Refresh() {
    InvalidateControl();
    UpdateWindow();
}

/// Draws in device units, whatever mapping the container has set.
void COleControl::DrawInto(CDC& dc, const CRect& bounds) {
    const SavedDC saved(dc);
    // This has to come before the mapping is reset, since it converts by the container's mapping.
    // If that doubles sizes and starts at device point (10, 10), bounds of (0, 0, 50, 20) become
    // (10, 10, 110, 50), which stay correct under MM_TEXT with both origins at zero. Normalizing
    // covers mappings that flip an axis.
    const CRect device = dc.LPtoDP(bounds).Normalized();
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg({});
    dc.SetViewportOrg({});
    OnDraw(dc, device, device);
}

STDMETHODIMP COleControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC target, HDC output, LPCRECTL bounds,
                               LPCRECTL windowBounds, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!output)
        return E_INVALIDARG;
    // Drawing runs the control's own code, which could otherwise lose the last reference in the
    // middle of the call.
    const auto alive = KeepAlive();
    return ComBoundary([&] {
        EnsureInitialized();
        const CRect area = bounds ? FromWin(*bounds) : m_posRect;
        CDC dc(output);
        // A metafile is played back later under a mapping not known now, so only a real device
        // gets the conversion to device units. The metafile is recorded in the units of the given
        // area.
        if (!dc.IsMetafile())
            return DrawInto(dc, area);

        // Of the two formats, only the standard one cannot answer questions.
        const COwnedDC screen(CreateCompatibleDC(nullptr));
        const HDC reference = target ? target : screen.Handle();
        // A standard metafile gets a reference device to answer its queries; an enhanced one needs
        // none and passes null.
        CDC metafile(output, GetObjectType(output) == OBJ_METADC ? reference : nullptr);
        const SavedDC saved(metafile);
        // The reference device has not seen the window origin that the container set for the
        // metafile, so it is repeated there.
        if (windowBounds && metafile.AttributeHandle() != output)
            CDC(reference).SetWindowOrg(FromWin(*windowBounds).TopLeft());
        OnDrawMetafile(metafile, area);
    });
}

// There is one view sink at a time: a new one replaces the old, and null disconnects it.
STDMETHODIMP COleControl::SetAdvise(DWORD, DWORD flags, IAdviseSink* sink) {
    m_viewSink = sink;
    m_viewAdviseFlags = flags;
    if (sink && (flags & ADVF_PRIMEFIRST))
        sink->OnViewChange(DVASPECT_CONTENT, -1);
    return S_OK;
}

STDMETHODIMP COleControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    if (aspects)
        *aspects = DVASPECT_CONTENT;
    if (flags)
        *flags = m_viewAdviseFlags;
    if (sink)
        ReturnInterface(m_viewSink, sink);
    return S_OK;
}

Unique<HENHMETAFILE> COleControl::RecordPicture() {
    EnsureInitialized();
    const COwnedDC reference(CreateCompatibleDC(nullptr));
    // The frame goes by the physical size of the reference device, and the picture has the control's pixels.
    const CSize pixels = HimetricToPixels(m_extent);
    // The frame is in hundredths of a millimetre. On a device 508 mm and 1920 pixels wide, 96
    // pixels give 96 * 50800 / 1920 = 2540, or 25.4 mm.
    const CRect frame{0, 0,
                      MulDiv(pixels.cx, reference.GetDeviceCaps(HORZSIZE) * 100, reference.GetDeviceCaps(HORZRES)),
                      MulDiv(pixels.cy, reference.GetDeviceCaps(VERTSIZE) * 100, reference.GetDeviceCaps(VERTRES))};
    CEnhMetafileDC metafile(reference.Handle(), {}, &frame);
    OnDrawMetafile(metafile, CRect::FromSize({}, pixels));
    return metafile.Close();
}

STDMETHODIMP COleControl::QueryGetData(FORMATETC* format) {
    const bool offered =
        format && std::ranges::any_of(kPictureFormats, [&](const FORMATETC& own) {
            // The medium is a mask, so a caller that accepts several matches if one of them is
            // ours, while format and aspect must be equal.
            return own.cfFormat == format->cfFormat && own.dwAspect == format->dwAspect && (own.tymed & format->tymed);
        });
    return offered ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP COleControl::GetData(FORMATETC* format, STGMEDIUM* medium) {
    const auto alive = KeepAlive();
    return ComBoundary([&] {
        // The medium is cleared before the format is checked, so a refused call leaves nothing in
        // it to release.
        STGMEDIUM& result = Required(medium) = {};
        ThrowIfFailed(QueryGetData(format));
        // One recording serves both formats. The enhanced format passes its ownership to the
        // caller; otherwise it is only the source of the conversion and is freed here.
        Unique<HENHMETAFILE> picture = RecordPicture();
        if (format->cfFormat == CF_ENHMETAFILE)
            result.hEnhMetaFile = picture.release();
        else
            result.hMetaFilePict = CMetafilePicture(picture.get(), CClientDC(nullptr).Handle()).Release();
        // The handles of a medium share a union, so this tests whichever one was set.
        if (!result.hGlobal)
            throw CComError(E_OUTOFMEMORY);
        result.tymed = format->cfFormat == CF_ENHMETAFILE ? TYMED_ENHMF : TYMED_MFPICT;
    });
}

STDMETHODIMP COleControl::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    using Enumerator = CEnumerator<IEnumFORMATETC, FORMATETC, FORMATETC, HandOutFormat>;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    return ComBoundary([&] {
        ReturnInterface(MakeCom<Enumerator>(std::vector(std::begin(kPictureFormats), std::end(kPictureFormats))),
                        formats);
    });
}

// Creates the holder on first use and throws if that fails, so callers need a ComBoundary around
// it.
IDataAdviseHolder& COleControl::DataAdviseHolder() {
    if (!m_dataAdviseHolder)
        ThrowIfFailed(CreateDataAdviseHolder(&m_dataAdviseHolder));
    return *m_dataAdviseHolder.Get();
}

STDMETHODIMP COleControl::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) {
    return ComBoundary([&] { return DataAdviseHolder().Advise(this, format, flags, sink, cookie); });
}

STDMETHODIMP COleControl::DUnadvise(DWORD cookie) {
    return ComBoundary([&] { return DataAdviseHolder().Unadvise(cookie); });
}

STDMETHODIMP COleControl::EnumDAdvise(IEnumSTATDATA** connections) {
    return ComBoundary([&] { return DataAdviseHolder().EnumAdvise(connections); });
}
