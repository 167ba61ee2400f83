#include "chart/control/ZYNChartCtrl.h"

#include "chart/control/ChartIds.h"
#include "chart/control/ChartResources.h"
#include "platform/win/Dialog.h"

const ControlClass CZYNChartCtrl::kClass = {
    .id = kChartClassId,
    .progId = kChartProgId,
    .nameId = IDS_USER_TYPE_NAME,
    .bitmapId = IDB_TOOLBOX,
    .miscStatus = kWindowedControlStatus,
    .insertable = true,
    .eventsId = kChartEventsId,
};

const DispatchTable<CZYNChartCtrl>& CZYNChartCtrl::Members() {
    using Chart = CZYNChartCtrl;
    static const DispatchTable<Chart> members(
        kChartInterfaceId,
        {
            Property(DISPID_BACKCOLOR, "BackColor", &Chart::GetBackColor, &Chart::SetBackColor),
            Property(DISPID_FORECOLOR, "ForeColor", &Chart::GetForeColor, &Chart::SetForeColor),
            Property(DISPID_FONT, "Font", &Chart::GetFont, &Chart::SetFont),
            Property(DISPID_CAPTION, "Caption", &Chart::GetCaption, &Chart::SetCaption),
            Property(DISPID_ENABLED, "Enabled", &Chart::GetEnabled, &Chart::SetEnabled),
            Property(DISPID_BORDERSTYLE, "BorderStyle", &Chart::GetBorderStyle, &Chart::SetBorderStyle),
            Method(DISPID_REFRESH, "Refresh", &Chart::Refresh),
            Method(DISPID_ABOUTBOX, "AboutBox", &Chart::AboutBox),
        });
    return members;
}

void CZYNChartCtrl::OnDraw(CDC& dc, const CRect& bounds, const CRect& /*invalid*/) {
    dc.FillSolidRect(bounds, TranslateColor(GetBackColor()));
    const ScopedSelection font(dc, GetFontHandle(StockFont()));
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(GetCaption(), bounds, DT_CENTER | DT_NOPREFIX);
}

void CZYNChartCtrl::DoPropExchange(CPropExchange& exchange) {
    exchange.ExchangeVersion(0x10034);
    std::string caption = GetCaption();
    OleColor foreColor = GetForeColor();
    exchange.Exchange("Caption", caption, "ZYNChart Pelko");
    exchange.Exchange("ForeColor", foreColor, OleColor{kWhite});
    SetCaption(caption);
    SetForeColor(foreColor);
    ExchangeStockProperties(exchange, kStockBackColor | kStockFont | kStockBorderStyle | kStockEnabled);
}

std::vector<CLSID> CZYNChartCtrl::GetPropPageIDs() const {
    constexpr std::array<CLSID, kPageCount> kPages = {kGeneralPageId,   kDiagramPageId, kSignalPageId,
                                                      kStockFontPageId, kCursorPageId,  kStockColorPageId};
    std::vector<CLSID> pages;
    for (int page = 0; page < kPageCount; ++page) {
        if (m_pageEnabled[page])
            pages.push_back(kPages[page]);
    }
    return pages;
}

void CZYNChartCtrl::AboutBox() {
    CDialog(IDD_ABOUTBOX).DoModal(Handle());
}
