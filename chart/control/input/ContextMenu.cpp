/*
 * Builds the control's right-click menu afresh from a resource for each showing, and carries out
 * the commands that come back from it. OnContextMenu first lets an axis zoom have the click, then
 * either shows the menu or leaves the matter to the host through an event. Show fills the lists,
 * sets the check marks and then removes or labels the rows, in that order. The ids handed out to
 * diagrams and signals are turned back into indexes by OnCommand, with the help of m_firstSignalId
 * and m_menuDiagram, which stay as the last showing set them.
 */
#include "chart/control/input/ContextMenu.h"

#include "chart/control/ZYNChartCtrl.h"
#include "chart/control/output/PictureExport.h"
#include "chart/objects/Rectangles.h"
#include "platform/base/ScopedValue.h"
#include "platform/win/Resources.h"

namespace {

// The positions of the submenus in the resource.
constexpr int kOptimizeMenu = 1;
constexpr int kViewMenu = 2;
constexpr int kDiagramsMenu = 3;
constexpr int kSignalsMenu = 4;

// WM_COMMAND carries the id in the low 16 bits of wParam, so a larger one would come back as
// another command.
constexpr int kLastCommandId = 0xFFFF;
/// What WM_CONTEXTMENU carries when a key asked for the menu.
constexpr CPoint kNoPoint = {-1, -1};

// A row that is a submenu has no command id, so it has to be addressed by its position.
struct ContextMenuItem {
    UINT textId;
    UINT id;  ///< Of a submenu: its position.
    bool isCommand;
};

/// By MenuRow.
constexpr std::array<ContextMenuItem, kMenuRowCount> kRows = {{
    {IDS_MENU_ZOOM, ID_ZOOM, true},
    {IDS_MENU_OPTIMIZE, kOptimizeMenu, false},
    {IDS_MENU_OPTIMIZE_ALL, ID_ZOOM_ALL, true},
    {IDS_MENU_OPTIMIZE_X, ID_REZOOM_X, true},
    {IDS_MENU_OPTIMIZE_Y, ID_REZOOM_Y, true},
    {IDS_MENU_VIEW, kViewMenu, false},
    {IDS_MENU_DIAGRAMS, kDiagramsMenu, false},
    {IDS_MENU_SIGNALS, kSignalsMenu, false},
    {IDS_MENU_PROPERTIES, ID_PROPERTIES, true},
    {IDS_MENU_OPEN_COMTRADE, ID_OPEN_COMTRADE, true},
    {IDS_MENU_SAVE_COMTRADE, ID_SAVE_COMTRADE, true},
    {IDS_MENU_COPY_TO_CLIPBOARD, ID_COPY_TO_CLIPBOARD, true},
}};

/// The YZoomFactor of the commands from ID_VIEW_100 on.
constexpr std::array<short, 4> kViewPercents = {100, 150, 200, 400};

// MIIM_STRING alone replaces the text and leaves check marks and an attached submenu as they are.
// The fourth argument of SetMenuItemInfoA tells whether the id is a position.
void SetItemText(HMENU menu, const ContextMenuItem& item) {
    std::string text = LoadResourceString(item.textId);
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text.data();
    SetMenuItemInfoA(menu, item.id, !item.isCommand, &info);
}

/// Something without a name is not listed.
void AppendSwitch(HMENU menu, int id, std::string_view name, bool checked) {
    std::string text;
    // A single & would underline the next letter instead of being shown, so "U&I" is stored as
    // "U&&I".
    for (const char c : name)
        text.append(c == '&' ? 2 : 1, c);
    // Without this limit, the id 0x10005 would arrive as command 5.
    if (!text.empty() && id <= kLastCommandId)
        AppendMenuA(menu, checked ? MF_CHECKED : MF_UNCHECKED, id, text.c_str());
}

}  // namespace

// Guards the toggling of listed items in OnCommand as well, not just the showing of the menu.
bool CContextMenu::IsOffered() const {
    return m_control.Settings().enableInternalContextMenu || m_control.Keyboard().IsMenuUnlocked();
}

/// In zoom mode, a right click on an axis zooms it out.
bool CContextMenu::ZoomsAnAxis() const {
    const CPoint point = m_control.Mouse().GetLastPosition();
    return m_control.Mouse().GetZoomMode() &&
           std::ranges::any_of(m_control.Content().EnabledDiagrams(), [&](const CQZDiagram* diagram) {
               return HitTestXAxis(*diagram, point) || HitTestYAxes(*diagram, point);
           });
}

void CContextMenu::OnContextMenu(CPoint onScreen) {
    const ModuleLock lock;
    // The click has already done its work as a zoom, so neither the menu nor the event follows.
    if (ZoomsAnAxis())
        return;
    const CPoint logical = ClientToLogical(m_control.ToClient(onScreen));
    // A key gives no place to open at, so the menu then opens at the origin of the client area.
    if (IsOffered())
        Show(onScreen == kNoPoint ? m_control.ToScreen({}) : onScreen, logical);
    else
        m_control.Fire(ChartEvent::ContextMenu, m_control.Content().HitTest(logical, {}));
}

void CContextMenu::Show(CPoint onScreen, CPoint logical) {
    const Unique<HMENU> menu = LoadResourceMenu(IDR_CONTEXT_MENU);
    // The resource is a menu bar, which TrackPopupMenu cannot show; its first entry is the popup.
    // The popup belongs to the bar and is destroyed with it, so it needs no owner of its own.
    const HMENU popup = GetSubMenu(menu.get(), 0);
    // Must run before ListSignals, which numbers its entries from the m_firstSignalId that is set
    // here.
    ListDiagrams(GetSubMenu(popup, kDiagramsMenu));
    ListSignals(GetSubMenu(popup, kSignalsMenu), logical);
    // Relies on consecutive ids from ID_VIEW_100 on: a factor of 150 checks ID_VIEW_100 + 1. A
    // factor that is not in the table leaves all four unchecked. CheckMenuItem searches by command
    // and so finds the entries inside the submenu.
    for (int view = 0; view < CountOf(kViewPercents); ++view) {
        if (kViewPercents[view] == m_control.Settings().yZoomFactor)
            CheckMenuItem(popup, ID_VIEW_100 + view, MF_CHECKED);
    }
    if (m_control.Mouse().GetZoomMode())
        CheckMenuItem(popup, ID_ZOOM, MF_CHECKED);
    // Comes after the lists, because deleting rows shifts the positions by which the submenus were
    // fetched above.
    ApplyRows(popup);

    // TrackPopupMenu runs its own message loop until the menu closes, so other code of the control
    // can run meanwhile and ask IsOpen.
    const ScopedValue open(m_open, true);
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, onScreen.x, onScreen.y, 0, m_control.Handle(), nullptr);
}

void CContextMenu::ListDiagrams(HMENU menu) {
    // Makes room for the first diagram, whose id would otherwise occur twice if the resource has
    // an entry with it.
    DeleteMenu(menu, ID_FIRST_DIAGRAM, MF_BYCOMMAND);
    int id = ID_FIRST_DIAGRAM;
    // The id advances for a diagram without a name too, so that id - ID_FIRST_DIAGRAM stays its
    // index. Of three diagrams with the second unnamed, the entries have the offsets 0 and 2.
    for (const auto& diagram : m_control.GetDiagrams())
        AppendSwitch(menu, id++, diagram->GetDisplayName(), diagram->IsEnabled());
    // Many diagrams may use up the ids below ID_FIRST_SIGNAL. If the two constants were 100 apart,
    // 130 diagrams would move the first signal to ID_FIRST_DIAGRAM + 130.
    m_firstSignalId = std::max(id, ID_FIRST_SIGNAL);
}

// Lists the signals of the enabled diagram under the point; elsewhere the list stays empty.
void CContextMenu::ListSignals(HMENU menu, CPoint point) {
    DeleteMenu(menu, ID_FIRST_SIGNAL, MF_BYCOMMAND);
    const auto diagrams = m_control.GetDiagrams();
    const auto hit = std::ranges::find_if(diagrams, [&](const auto& diagram) {
        return diagram->IsEnabled() && PtInRectNormalized(point, diagram->GetRect());
    });
    // Kept as an index and not as a pointer, since the command is handled later, when the diagram
    // may be gone. GetDiagram answers null for -1 and for an index that has become too large.
    m_menuDiagram = hit != diagrams.end() ? Saturate(hit - diagrams.begin()) : -1;

    const CQZDiagram* diagram = m_control.Content().GetDiagram(m_menuDiagram);
    // A signal that hides its name is skipped but keeps its number, so the id still leads to the
    // right index.
    for (int index = 0; diagram && index < diagram->GetNumSignals(); ++index) {
        const CQZSignal& signal = *diagram->GetSignal(index);
        if (signal.GetShowName())
            AppendSwitch(menu, m_firstSignalId + index, signal.GetName(), signal.IsEnabled());
    }
}

bool CContextMenu::IsRowShown(int row) const {
    const ChartSettings& settings = m_control.Settings();
    // The unlocked menu shows all rows, whatever the settings say.
    if (m_control.Keyboard().IsMenuUnlocked())
        return true;
    if (!settings.menuRowEnabled[row])
        return false;
    // These rows need a second setting besides their own switch in menuRowEnabled.
    switch (row) {
    case kMenuZoom:
    case kMenuOptimize:
        return settings.enableXZooming;
    case kMenuOpenComtrade:
        // The setting is a set of bits, so opening and saving can be offered independently.
        return settings.contextEnableComtrade & kOfferOpenComtrade;
    case kMenuSaveComtrade:
        return settings.contextEnableComtrade & kOfferSaveComtrade;
    default:
        return true;
    }
}

/// From the last row up, so that the positions of the others hold.
void CContextMenu::ApplyRows(HMENU popup) const {
    // Signals at position 4 is handled before Diagrams at 3. The other way round, deleting
    // Diagrams would move Signals to 3, and the position in kRows would miss it.
    for (int row = kMenuRowCount - 1; row >= 0; --row) {
        const ContextMenuItem& item = kRows[row];
        if (IsRowShown(row))
            SetItemText(popup, item);
        else
            DeleteMenu(popup, item.id, item.isCommand ? MF_BYCOMMAND : MF_BYPOSITION);
    }
}

bool CContextMenu::OnCommand(int id) {
    // An id below ID_VIEW_100 gives a negative index and falls through like one that is too large.
    // ID_VIEW_100 + 2 sets 200.
    if (IsValidIndex(kViewPercents, id - ID_VIEW_100)) {
        m_control.SetYZoomFactor(kViewPercents[id - ID_VIEW_100]);
        return true;
    }
    // Fixed commands pass through here too. They reach RunFixedCommand as long as their id yields
    // no index of a diagram or signal.
    if (IsOffered() && ToggleListedItem(id)) {
        m_control.SetModifiedFlag();
        m_control.RequestRedraw(Redraw::Layout);
        m_control.Fire(ChartEvent::DisplayChanged);
        return true;
    }
    return RunFixedCommand(id);
}

// Undoes the numbering of ListDiagrams and ListSignals; false when nothing has that index.
bool CContextMenu::ToggleListedItem(int id) {
    if (id < m_firstSignalId) {
        CQZDiagram* diagram = m_control.Content().GetDiagram(id - ID_FIRST_DIAGRAM);
        if (diagram)
            diagram->SetEnabled(!diagram->IsEnabled());
        return diagram != nullptr;
    }
    // The id alone does not name the diagram: m_firstSignalId + 2 is signal 2 of the one that was
    // under the menu.
    const CQZDiagram* diagram = m_control.Content().GetDiagram(m_menuDiagram);
    CQZSignal* signal = diagram ? diagram->GetSignal(id - m_firstSignalId) : nullptr;
    if (signal)
        signal->SetEnabled(!signal->IsEnabled());
    return signal != nullptr;
}

bool CContextMenu::RunFixedCommand(int id) {
    const ModuleLock lock;
    switch (id) {
    case ID_ZOOM:
        if (m_control.Settings().enableXZooming)
            m_control.Mouse().TriggerZoomMode();
        m_control.Fire(ChartEvent::ZoomModeChanged);
        return true;
    // The three zoom commands check enableXZooming themselves, so they count as handled even when
    // the setting makes them do nothing.
    case ID_ZOOM_ALL:
        m_control.XRange().ZoomAll();
        return true;
    case ID_REZOOM_X:
        m_control.XRange().RezoomXAxis();
        return true;
    case ID_REZOOM_Y:
        m_control.XRange().RezoomYAxis();
        return true;
    case ID_PROPERTIES:
        m_control.OnProperties(m_control.Handle());
        return true;
    case ID_OPEN_COMTRADE:
        m_control.Comtrade().AskAndOpen();
        return true;
    case ID_SAVE_COMTRADE:
        m_control.Comtrade().AskAndSave();
        return true;
    case ID_COPY_TO_CLIPBOARD:
        CPictureExport(m_control).AskAndCopyToClipboard();
        return true;
    default:
        return false;
    }
}
