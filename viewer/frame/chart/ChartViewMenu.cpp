// The chart's context menu and its commands.

#include "platform/win/Resources.h"
#include "viewer/frame/Application.h"
#include "viewer/frame/FrameResources.h"
#include "viewer/frame/chart/ChartView.h"
#include "viewer/frame/chart/DlgAbout.h"
#include "viewer/frame/language/LanguageTable.h"
#include "viewer/frame/print/PrintCommand.h"

namespace {

// The positions of the submenus.
constexpr int kOptimizeMenu = 1;
// OnChartContextMenu finds these submenus by position, so reordering the menu resource means
// changing the numbers too.
constexpr int kDiagramMenu = 2;
constexpr int kSignalMenu = 3;

constexpr TextId kCommands[] = {
    TEXT_ID(ID_CHART_ZOOM_MODE), TEXT_ID(ID_CHART_ZOOM_ALL),          TEXT_ID(ID_CHART_ZOOM_X),
    TEXT_ID(ID_CHART_ZOOM_Y),    TEXT_ID(ID_CHART_COPY_TO_CLIPBOARD), TEXT_ID(ID_ABOUT_VELDAPLUGIN)};

void Translate(CMenu menu) {
    for (const TextId command : kCommands)
        menu.SetCommandText(command.id, GetLanguageText(command.key));
    menu.SetTextAt(kOptimizeMenu, GetLanguageText("ID_CHART_POPUP_OPTIMIZE"));
    menu.SetTextAt(kDiagramMenu, GetLanguageText("ID_CHART_POPUP_DIAGRAM"));
    menu.SetTextAt(kSignalMenu, GetLanguageText("ID_CHART_POPUP_SIGNAL"));
}

// Cuts at the first line feed and then drops carriage returns before it: "Speed\r\nrpm" becomes
// "Speed\r" and then "Speed". Text without a line feed keeps its length in the first step, and
// text of carriage returns alone ends up empty.
std::string FirstLine(std::string text) {
    text.resize(std::min(text.find('\n'), text.size()));
    text.resize(text.find_last_not_of('\r') + 1);
    return text;
}

// Bounds both the filling of the lists and the decoding of their commands, so an id built from an
// index leads back to the same index.
bool IsListed(int index) {
    return index >= 0 && index < MAX_LISTED_ENTRIES;
}

/// Switches a diagram or a signal on or off; false when there is none.
bool Switch(const auto& object) {
    if (object)
        object.SetEnable(!object.GetEnable());
    return static_cast<bool>(object);
}

// A dialog that already has a window is only shown again and keeps its first owner.
void ShowModeless(CDialog& dialog, HWND owner) {
    if (!dialog.HasWindow())
        dialog.Create(owner);
    dialog.Show();
}

CDlgAbout& AboutDialog() {
    // One dialog serves all chart views of the module.
    static CDlgAbout dialog;
    return dialog;
}

}  // namespace

void CChartView::OnChartContextMenu(int diagram) {
    // Kept beyond this call, because the posted command arrives later and needs the same diagram
    // to find its signal.
    m_contextDiagram = diagram;
    const Unique<HMENU> menus = LoadResourceMenu(IDR_CHART_MENU);
    const CMenu menu = CMenu(menus.get()).SubMenu(0);
    Translate(menu);
    menu.Check(ID_CHART_ZOOM_MODE, m_chart.GetZoomMode());
    ListDiagrams(menu.SubMenu(kDiagramMenu));
    ListSignals(menu.SubMenu(kSignalMenu));

    // The command waits until the chart has finished its event, and is lost if the window has ended meanwhile.
    const HWND window = Handle();
    if (const int command = menu.Track(window, CRect::FromSize(GetPointerPosition(), {}), TPM_RIGHTBUTTON))
        PostMessageA(window, WM_COMMAND, command, 0);
}

void CChartView::ListDiagrams(CMenu menu) const {
    // The menu is loaded anew for each request, so this works on the resource's own submenu and
    // not on an earlier list.
    menu.Delete(0);
    const int count = m_chart.GetNumDiagrams();
    for (int index = 0; index < count && IsListed(index); ++index) {
        const CChartDiagram diagram = m_chart.Diagram(index);
        menu.Append(ID_FIRST_DIAGRAM + index, diagram.GetName(), diagram.GetEnable());
    }
}

void CChartView::ListSignals(CMenu menu) const {
    menu.Delete(0);
    const CChartDiagram diagram = ContextDiagram();
    // Without a diagram under the pointer the count must not be asked for, since the empty wrapper
    // would throw.
    const int count = diagram ? diagram.GetNumSignals() : 0;
    for (int index = 0; index < count && IsListed(index); ++index) {
        const CChartSignal signal = diagram.Signals(index);
        menu.Append(ID_FIRST_SIGNAL + index, FirstLine(signal.GetName()), signal.GetEnable());
    }
}

CChartDiagram CChartView::ContextDiagram() const {
    return m_chart.Diagram(m_contextDiagram);
}

// Printing and the about box work without a chart; the other commands need one and otherwise count
// as not handled.
bool CChartView::OnCommand(int id, int /*code*/, HWND /*control*/) {
    switch (id) {
    case ID_FILE_PRINT:
        RunPrintCommand(*this, m_chart, [this] { return GetPrintDocument(); });
        return true;
    case ID_ABOUT_VELDAPLUGIN:
        ShowModeless(AboutDialog(), Handle());
        return true;
    }
    return m_chart && OnChartCommand(id);
}

bool CChartView::OnChartCommand(int id) {
    switch (id) {
    case ID_CHART_ZOOM_MODE:
        m_chart.TriggerZoomMode();
        return true;
    case ID_CHART_ZOOM_ALL:
        OnOptimizeAll();
        return true;
    case ID_CHART_ZOOM_X:
        m_chart.RezoomXAxis();
        return true;
    case ID_CHART_ZOOM_Y:
        m_chart.RezoomYAxis();
        return true;
    case ID_CHART_COPY_TO_CLIPBOARD:
        ShowModeless(m_exportDialog, Handle());
        return true;
    }
    return OnSwitchCommand(id);
}

bool CChartView::OnSwitchCommand(int id) {
    bool switched = false;
    // The reverse of the listing: ID_FIRST_DIAGRAM + 2 switches diagram 2. Ids below the range
    // give a negative index and are turned down. Signal ids refer to the diagram of the last
    // context menu, which is looked up again here and may be gone.
    if (IsListed(id - ID_FIRST_DIAGRAM))
        switched = Switch(m_chart.Diagram(id - ID_FIRST_DIAGRAM));
    else if (IsListed(id - ID_FIRST_SIGNAL) && ContextDiagram())
        switched = Switch(ContextDiagram().Signals(id - ID_FIRST_SIGNAL));
    if (switched)
        InvalidateChart(false);
    return switched;
}
