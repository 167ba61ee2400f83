#include "hosts/activex/viewer/VeldaXCtrl.h"

#include "hosts/activex/HostIds.h"
#include "platform/base/ScopedValue.h"

const ControlClass CVeldaXCtrl::kClass = {
    .id = kVeldaXIds.control,
    .progId = "VELDAX.VeldaXCtrl.1",
    .nameId = IDS_CONTROL_NAME,
    .bitmapId = IDB_TOOLBOX,
    .miscStatus = kWindowedControlStatus,
    .insertable = false,
    .eventsId = kVeldaXIds.events,
};

template <CRecordDataPath CVeldaXCtrl::*Path>
auto CVeldaXCtrl::PathProperty(DISPID id, const char* name) {
    return Property(
        id, name, [](CVeldaXCtrl& control) { return (control.*Path).GetPath(); },
        [](CVeldaXCtrl& control, const std::string& path) {
            (control.*Path).Load(path, control.ClientSite());
            control.SetModifiedFlag();
        });
}

const DispatchTable<CVeldaXCtrl>& CVeldaXCtrl::Members() {
    static const DispatchTable<CVeldaXCtrl> members(
        kVeldaXIds.dispatch, {
                                 PathProperty<&CVeldaXCtrl::m_src>(1, "SRC"),
                                 PathProperty<&CVeldaXCtrl::m_cfg>(2, "CFG"),
                                 PathProperty<&CVeldaXCtrl::m_dat>(3, "DAT"),
                                 PathProperty<&CVeldaXCtrl::m_hdr>(4, "HDR"),
                                 Property(DISPID_READYSTATE, "ReadyState", &CVeldaXCtrl::GetReadyState),
                                 Method(DISPID_ABOUTBOX, "AboutBox", &CVeldaXCtrl::AboutBox),
                             });
    return members;
}

CVeldaXCtrl::CVeldaXCtrl() : CActiveXDocControl(kClass, kVeldaXIds.page) {}

CRecordDataPath CVeldaXCtrl::MakeDataPath() {
    return CRecordDataPath(m_reach, [this](bool completed) { OnFileReceived(completed); });
}

/// A site names its page as it is set, before anything on the page may set a path.
STDMETHODIMP CVeldaXCtrl::SetClientSite(IOleClientSite* site) {
    m_reach.Note(site);
    return CActiveXDocControl::SetClientSite(site);
}

void CVeldaXCtrl::DoPropExchange(CPropExchange& exchange) {
    CActiveXDocControl::DoPropExchange(exchange);
    m_src.Exchange(exchange, "SRC", ClientSite());
    m_cfg.Exchange(exchange, "CFG", ClientSite());
    m_dat.Exchange(exchange, "DAT", ClientSite());
    m_hdr.Exchange(exchange, "HDR", ClientSite());
    m_ztf.Exchange(exchange, "ZTF", ClientSite());

    auto wrapAfter = Saturate<short>(m_settings.wrapAfter);
    exchange.Exchange("WRAPAFTER", wrapAfter, PageSettings::kDefaultWrapAfter);
    m_settings.wrapAfter = wrapAfter;
    exchange.Exchange("APPLICATIONTITLE", m_settings.applicationTitle, "VELDA\2514-PlugIn");
    exchange.Exchange("LANGUAGE", m_settings.language, "");
    exchange.Exchange("UseIniFile", m_settings.iniFile, "");
}

void CVeldaXCtrl::OnCreateFrame() {
    CreateFrame<CMainFrame>();
    RequestDrawing();  // For the files that came before the window.
}

/// A download that failed leaves the state as it was, so that a page can tell the two apart.
void CVeldaXCtrl::OnFileReceived(bool completed) {
    const auto alive = KeepAlive();
    if (completed)
        SetReadyState(READYSTATE_COMPLETE);
    InvalidateControl();
    RequestDrawing();
}

/// The frame covers every pixel of the window, so invalidating it need not lead to a WM_PAINT.
void CVeldaXCtrl::RequestDrawing() {
    if (HasWindow())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INTERNALPAINT);
}

void CVeldaXCtrl::OnDraw(CDC&, const CRect&, const CRect&) {
    // The frame may show a message box, which paints the control again.
    if (m_handingOver || !GetFrame<CMainFrame>())
        return;
    const ScopedValue handingOver(m_handingOver, true);

    for (;;) {
        if (TakeFailure()) {
            HandOver([](CMainFrame& frame) { frame.TellRecordNotLoaded(); });
        } else if (HandOverLateHeader()) {
            continue;
        } else if (const auto src = m_src.TakeFile()) {
            HandOver([&](CMainFrame& frame) { m_handOvers += frame.ParseStream(src->bytes, src->path) ? 1 : 0; });
        } else if (const auto ztf = m_ztf.TakeFile()) {
            HandOver([&](CMainFrame& frame) { m_handOvers += frame.SetZTFFile(ztf->bytes, ztf->path) ? 1 : 0; });
        } else if (m_cfg.HasFile() && m_dat.HasFile()) {
            const auto cfg = m_cfg.TakeFile(), dat = m_dat.TakeFile(), hdr = m_hdr.TakeFile();
            bool shown = false;
            HandOver([&](CMainFrame& frame) {
                shown = frame.ParseStream(cfg->bytes, dat->bytes, hdr ? hdr->bytes : "", cfg->path);
            });
            m_handOvers += shown ? 1 : 0;
            NoteLateHeader(hdr.has_value(), shown);
        } else {
            return;
        }
    }
}

/// A header text that is still on its way belongs to the pair just handed over, unless it belongs to one before; it
/// is dropped when it comes where that pair is not the record shown, also where the pair was refused.
void CVeldaXCtrl::NoteLateHeader(bool pairHasHeader, bool shown) {
    constexpr int kNoHandOver = -1;
    const bool ofAnEarlierPair = m_lateHeader && m_lateHeader->load == m_hdr.LoadCount();
    if (pairHasHeader || !m_hdr.IsLoading())
        m_lateHeader = std::nullopt;
    else if (!shown)
        m_lateHeader = LateHeader{m_hdr.LoadCount(), kNoHandOver};
    else if (!ofAnEarlierPair)
        m_lateHeader = LateHeader{m_hdr.LoadCount(), m_handOvers};
}

/// A header text that comes after its pair is shown for that pair while it is the record shown, and is dropped once
/// another has taken its place. One of a header path that the page named anew waits for its pair.
bool CVeldaXCtrl::HandOverLateHeader() {
    if (!m_lateHeader || m_lateHeader->load != m_hdr.LoadCount()) {
        m_lateHeader = std::nullopt;
        return false;
    }
    if (!m_hdr.HasFile())
        return false;
    const auto hdr = m_hdr.TakeFile();
    if (std::exchange(m_lateHeader, std::nullopt)->handOver == m_handOvers)
        HandOver([&](CMainFrame& frame) { frame.SetHDRFile(hdr->bytes); });
    return true;
}

/// The failed downloads of one record are told once: where one half of a pair fails, the rest of its set is dropped.
/// A header text that did not arrive is told only where the memory could not hold it, since a set may have none.
bool CVeldaXCtrl::TakeFailure() {
    const auto failed = [](CRecordDataPath& path) {
        const bool lackedMemory = path.TakeLackOfMemory();
        return path.TakeFailure() || lackedMemory;
    };
    const bool pairFailed = failed(m_cfg) | failed(m_dat);
    if (pairFailed) {
        for (CRecordDataPath* path : {&m_cfg, &m_dat, &m_hdr})
            path->Drop();
    }
    m_hdr.TakeFailure();
    return pairFailed | m_hdr.TakeLackOfMemory() | failed(m_src) | failed(m_ztf);
}

/// An exception costs this record only.
void CVeldaXCtrl::HandOver(const std::function<void(CMainFrame&)>& action) {
    if (const auto frame = GetFrame<CMainFrame>()) {
        ComBoundary([&] {
            m_settings.PassTo(*frame);
            action(*frame);
        });
    }
}
