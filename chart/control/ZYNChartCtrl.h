#pragma once

#include "chart/control/ChartEvents.h"
#include "chart/control/comtrade/Comtrade.h"
#include "chart/control/input/ChartKeyboard.h"
#include "chart/control/input/ChartMouse.h"
#include "chart/control/input/ChartToolTip.h"
#include "chart/control/input/ContextMenu.h"
#include "chart/control/input/CursorMover.h"
#include "chart/control/input/DropFeedback.h"
#include "chart/control/input/XRange.h"
#include "chart/control/model/ChartSelection.h"
#include "chart/control/model/RedrawState.h"
#include "chart/control/output/ChartPrinter.h"
#include "chart/control/output/ChartRenderer.h"
#include "chart/control/output/ChartScreen.h"
#include "platform/ole/control/OleControl.h"

/// The chart control: what its container and its diagrams see of it, and the place where its components meet.
/// It is not marked safe for scripting, since its COMTRADE members read and write any path.
class CZYNChartCtrl : public COleControl, public IDiagramOwner {
public:
    static const ControlClass kClass;
    static const DispatchTable<CZYNChartCtrl>& Members();

    /// The control whose property pages were opened last; null when it is gone.
    static CZYNChartCtrl* PropertyPageControl();

    CZYNChartCtrl();
    ~CZYNChartCtrl() override;

    /// Whoever writes a setting requests the redraw.
    ChartSettings& Settings() { return m_settings; }
    CChartContent& Content() { return m_content; }
    CChartSelection& Selection() { return m_selection; }
    CRedrawState& RedrawState() { return m_redraw; }
    CChartRenderer& Renderer() { return m_renderer; }
    CChartScreen& Screen() { return m_screen; }
    CChartPrinter& Printer() { return m_printer; }
    CComtrade& Comtrade() { return m_comtrade; }
    CXRange& XRange() { return m_xRange; }
    CCursorMover& Cursors() { return m_cursors; }
    CChartMouse& Mouse() { return m_mouse; }
    CChartKeyboard& Keyboard() { return m_keyboard; }
    CChartToolTip& ToolTip() { return m_toolTip; }
    CDropFeedback& DropFeedback() { return m_dropFeedback; }
    bool IsMenuOpen() const { return m_contextMenu.IsOpen(); }

    /// These two ignore a negative count.
    void SetNumDiagrams(short count);
    void SetNumSignals(short count);
    void RemoveSignal(short index);
    void SetYZoomFactor(short percent);

    /// Hands the settings to the diagrams. The caller requests the redraw.
    void RecalcLayout();
    /// Raises the level and has the window painted, unless that is pending.
    void RequestRedraw(Redraw level);
    /// One of the diagrams' fonts was replaced or changed in place.
    void OnFontChanged() { OnStockPropertyChanged(DISPID_FONT); }
    void OnProperties(HWND parent) override;

    /// A handler may delete any diagram or signal, and the window.
    template <class... Arguments>
    void Fire(ChartEvent event, const Arguments&... arguments) {
        FireEvent(static_cast<DISPID>(event), arguments...);
    }
    void Fire(ChartEvent event, ChartItem item) {
        Fire(event, Saturate<short>(item.diagram), Saturate<short>(item.signal));
    }

    // IDiagramOwner
    void SetRedrawLevel(Redraw level) override { m_redraw.SetRedrawLevel(level); }
    void AddDirtyXRange(double from, double to) override { m_redraw.AddDirtyXRange(from, to); }
    void InvalidateDirtyXRange() override { m_screen.InvalidateDirtyXRange(); }
    void InvalidateWindow() override;
    std::optional<CSize> HimetricToLogical(CSize size) const override { return m_renderer.Scale().ToLogical(size); }
    std::span<const Owned<CQZDiagram>> GetDiagrams() const override { return m_content.Diagrams(); }
    int GetTextMargin() const override { return m_renderer.Scale().TextMargin(); }
    void SelectChartFont(CDC& dc, ChartFont font) override { m_renderer.SelectChartFont(dc, font); }
    LinePen GetGridLinePen() const override;
    int GetToolTipDistance() const override { return m_settings.toolTipDistance; }
    KeyboardMode GetKeyboardMode() const override { return m_keyboard.GetMode(); }
    void SetKeyboardMode(KeyboardMode mode) override { m_keyboard.SetMode(mode); }
    void UpdateMouseCursor() override { m_mouse.OnSetCursor(); }
    std::optional<CPoint> ScreenToLogical(CPoint point) override;
    CPoint LogicalToDevice(CPoint point) override { return HasWindow() ? LogicalToClient(point) : point; }
    void ScrollXAxis(ScrollDirection direction) override;
    void FireRangeChanged() override { Fire(ChartEvent::RangeChanged); }
    void ShowMessage(const std::string& text) override { m_renderer.ShowMessage(text); }

private:
    const CDispatchMembers& GetDispatchMembers() const override { return Members(); }
    std::shared_ptr<void> GetDispatchTarget() override { return DispatchTarget(this); }
    void OnDraw(CDC& dc, const CRect& bounds, const CRect& invalid) override;
    void OnDrawMetafile(CDC& dc, const CRect& bounds) override;
    void OnStockPropertyChanged(DISPID id) override;
    void OnAmbientChanged(DISPID id) override;
    std::vector<CLSID> GetPropPageIDs() const override;
    void AboutBox();

    // In ZYNChartCtrlPersistence.cpp
    void Serialize(CArchive& archive) override;
    void DoPropExchange(CPropExchange& exchange) override;
    void ExchangeCaptionAndForeColor(CPropExchange& exchange);
    void ExchangeFonts(CPropExchange& exchange, std::uint32_t version);
    void ApplyLoadedState();

    // In ZYNChartCtrlWindow.cpp
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleInput(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCreate() override;
    void OnDestroy() override;
    bool OnCommand(int id, int code, HWND control) override;
    std::optional<LRESULT> OnNotify(NMHDR& header) override;

    ChartSettings m_settings;
    CRedrawState m_redraw;
    CChartContent m_content{*this};
    CChartSelection m_selection{m_content};

    CChartRenderer m_renderer{*this, StockFont()};
    CChartScreen m_screen{*this};
    CChartPrinter m_printer{*this};
    CComtrade m_comtrade{*this};

    CXRange m_xRange{*this};
    CCursorMover m_cursors{*this};
    CChartMouse m_mouse{*this};
    CChartKeyboard m_keyboard{*this};
    CChartToolTip m_toolTip{*this};
    CContextMenu m_contextMenu{*this};
    CDropFeedback m_dropFeedback{*this};

    bool m_handleExistsFired = false;
};
