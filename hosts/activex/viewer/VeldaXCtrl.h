#pragma once

#include "hosts/PageSettings.h"
#include "hosts/activex/ActiveXDocControl.h"
#include "hosts/activex/viewer/RecordDataPath.h"

/// The record viewer as a control. It downloads the files that the page names, and hands them to its frame when it
/// is next drawn.
class CVeldaXCtrl : public CActiveXDocControl {
public:
    static const ControlClass kClass;
    static const DispatchTable<CVeldaXCtrl>& Members();

    CVeldaXCtrl();

    STDMETHODIMP SetClientSite(IOleClientSite* site) override;

private:
    const CDispatchMembers& GetDispatchMembers() const override { return Members(); }
    std::shared_ptr<void> GetDispatchTarget() override { return DispatchTarget(this); }
    void DoPropExchange(CPropExchange& exchange) override;
    void OnCreateFrame() override;
    void OnDraw(CDC& dc, const CRect& bounds, const CRect& invalid) override;

    template <CRecordDataPath CVeldaXCtrl::*Path>
    static auto PathProperty(DISPID id, const char* name);
    CRecordDataPath MakeDataPath();
    void OnFileReceived(bool completed);
    bool TakeFailure();
    void RequestDrawing();
    void HandOver(const std::function<void(CMainFrame&)>& action);
    void NoteLateHeader(bool pairHasHeader, bool shown);
    bool HandOverLateHeader();

    /// The header text under way of the pair handed over last: the load of the header path, and the hand-over.
    struct LateHeader {
        int load = 0;
        int handOver = 0;
    };

    PageSettings m_settings;
    CPageReach m_reach;  // Shared by the paths.
    CRecordDataPath m_src = MakeDataPath();
    CRecordDataPath m_cfg = MakeDataPath();
    CRecordDataPath m_dat = MakeDataPath();
    CRecordDataPath m_hdr = MakeDataPath();
    CRecordDataPath m_ztf = MakeDataPath();
    bool m_handingOver = false;
    int m_handOvers = 0;  // Of records shown, each of which ends what its predecessor still awaited.
    std::optional<LateHeader> m_lateHeader;
};
