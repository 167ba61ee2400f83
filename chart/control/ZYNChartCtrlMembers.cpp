// _DZYNChart, the control's automation interface.

#include "chart/control/ChartIds.h"
#include "chart/control/ZYNChartCtrl.h"
#include "chart/control/output/PictureExport.h"
#include "chart/diagram/DiagramAutomation.h"
#include "chart/objects/Units.h"

namespace {

using Chart = CZYNChartCtrl;

/// What a put of a setting does, beyond raising the redraw level and marking the control modified.
enum PutEffect : unsigned {
    kNoEffect = 0,
    kInvalidates = 1 << 0,
    kReachesDiagrams = 1 << 1,
    kReachesToolTip = 1 << 2,
    // A put of an equal value then returns before the modified flag, the redraw level and the
    // other effects.
    kOnlyIfChanged = 1 << 3,
    // The container is then not told that there is something to save.
    kLeavesUnmodified = 1 << 4,
    kShowsUnsaved = kInvalidates | kLeavesUnmodified,
    // The bits add up to 8 + 2 + 1 = 11, while kShowsUnsaved is 1 + 16 = 17. The two share only
    // kInvalidates, so a put with kShowsUnsaved acts on an equal value too.
    kShowsAtOnce = kOnlyIfChanged | kReachesDiagrams | kInvalidates,
};

// Stores a setting and then carries out its effects in a fixed order. T is deduced from both the
// setting and the value, so a caller must convert the value to the exact type of the field first.
// The setting is a reference into the chart's own settings, which is why the diagrams and the
// tooltip find the new value there.
template <class T>
void Put(Chart& chart, T& setting, const T& value, Redraw level, unsigned effects) {
    // Stands before the lock and the store, so an equal value costs nothing and causes no repaint.
    if ((effects & kOnlyIfChanged) && setting == value)
        return;
    // Held until Put returns, so it spans the store and the effects below.
    const ModuleLock lock;
    // Must come before the effects: RecalcLayout and ApplySettings receive no value and would
    // otherwise work with the old one.
    setting = value;
    if (!(effects & kLeavesUnmodified))
        chart.SetModifiedFlag();
    // This only records the level. Without kInvalidates it waits for a paint that something else
    // brings about.
    if (level != Redraw::None)
        chart.SetRedrawLevel(level);
    // RecalcLayout does not request a redraw itself, so a change that must show at once needs
    // kInvalidates as well.
    if (effects & kReachesDiagrams)
        chart.RecalcLayout();
    if (effects & kReachesToolTip)
        chart.ToolTip().ApplySettings();
    // Comes last, so that the window is invalidated only after the level is raised and the
    // diagrams have their settings.
    if (effects & kInvalidates)
        chart.InvalidateWindow();
}

// Returns a copy, since plain auto drops the reference. A caller therefore can't change a setting
// past Put. Each field gives a function of its own, whose address can stand in the member table.
template <auto field>
auto Get(Chart& chart) {
    return chart.Settings().*field;
}

/// A field of ChartSettings.
template <auto field, Redraw level = Redraw::None, unsigned effects = kNoEffect>
auto Setting(DISPID id, const char* name) {
    using Value = decltype(Get<field>(std::declval<Chart&>()));
    // The value type is taken from the getter, so both halves of the property agree. The setter
    // needs no captures because field, level and effects are template arguments. For XName, with
    // Layout and kShowsAtOnce, putting the present name does nothing; a new name is stored, marks
    // the control modified, raises the level to Layout, goes to the diagrams and invalidates the
    // window.
    return Property(id, name, &Get<field>,
                    [](Chart& chart, Value value) { Put(chart, chart.Settings().*field, value, level, effects); });
}

/// A field of CursorSettings.
template <int cursor, auto field, Redraw level, unsigned effects = kShowsAtOnce>
auto CursorSetting(DISPID id, const char* name) {
    using Value = std::remove_cvref_t<decltype(CursorSettings().*field)>;
    // The type of a field reached through a temporary is an rvalue reference, so Value has to be
    // stripped of it before it can serve as a parameter. The cursor index counts from 0 while the
    // property names count from 1: index 0 serves Cursor1Color, index 1 Cursor2Color.
    return Property(
        id, name, [](Chart& chart) { return chart.Settings().cursors[cursor].*field; },
        [](Chart& chart, Value value) { Put(chart, chart.Settings().cursors[cursor].*field, value, level, effects); });
}

/// An array of flags in ChartSettings. A bad index reads false.
template <auto field>
auto FlagsSetting(DISPID id, const char* name) {
    // Goes without Put, as a single element is written and no redraw level or repaint is involved.
    return Property(
        id, name,
        [](Chart& chart, short index) {
            // The index check has to stand first: && then skips the element access for a bad
            // index.
            return IsValidIndex(chart.Settings().*field, index) && (chart.Settings().*field)[index];
        },
        [](Chart& chart, short index, bool on) {
            // A put with a bad index changes no flag and raises no error.
            if (IsValidIndex(chart.Settings().*field, index))
                (chart.Settings().*field)[index] = on;
            chart.SetModifiedFlag();
        });
}

// Both directions go through the cursor mover instead of Put, so none of the PutEffect flags
// applies to a cursor's position.
template <int cursor>
auto CursorValue(DISPID id, const char* name) {
    return Property(
        id, name, [](Chart& chart) { return chart.Cursors().GetValue(cursor); },
        [](Chart& chart, double x) { chart.Cursors().SetValue(cursor, x); });
}

// Fonts live in the renderer, not in ChartSettings, so they can't use Setting and Put.
template <ChartFont font>
auto DiagramFont(DISPID id, const char* name) {
    return Property(
        id, name,
        [](Chart& chart) {
            // A client that gets the font object can change it in place without a put following.
            // The level is therefore raised on the read already, so that the next paint lays out
            // again. Nothing is invalidated here.
            chart.SetRedrawLevel(Redraw::Layout);
            return chart.Renderer().Font(font).GetFontDispatch();
        },
        [](Chart& chart, const ComPtr<IFontDisp>& value) {
            // The new font has to be in place before the change is announced. OnFontChanged
            // reports it under DISPID_FONT, so these fonts take the same path as the stock font.
            chart.Renderer().Font(font).SetFontDispatch(value);
            chart.OnFontChanged();
        });
}

/// A member function of one of the control's components, as a function of the control.
template <auto component, auto member>
struct Forward;
// The specialization takes the member pointer's type apart to learn its result and parameters. It
// matches non-const members only; for a const one the primary template is chosen, which has no
// definition, and the table does not compile. Such members need a lambda instead.
template <auto component, class Component, class Result, class... Parameters,
          Result (Component::*member)(Parameters...)>
struct Forward<component, member> {
    // Calls the accessor first and then the member on the component it returns: with
    // &Chart::XRange and &CXRange::ZoomAll this amounts to chart.XRange().ZoomAll(). A parameter
    // declared as a reference stays one, so a member can still write back to its caller.
    static Result Call(Chart& chart, Parameters... arguments) { return ((chart.*component)().*member)(arguments...); }
};
// Names the address of Call, so that a table entry holds an ordinary function pointer.
template <auto component, auto member>
constexpr auto kOf = &Forward<component, member>::Call;

// Needs a function of its own because the screen has to learn the height as well as the settings.
void SetVirtualHeight(Chart& chart, short height) {
    Put(chart, chart.Settings().virtualHeight, height, Redraw::Layout, kNoEffect);
    // Runs for an equal height too, since Put is called without kOnlyIfChanged and its return does
    // not end this function.
    chart.Screen().SetTotalHeight(height);
}

// The loop carries the switch to the x axis of each present diagram, as Put is not given
// kReachesDiagrams here. The redraw level and the invalidation then follow once for all diagrams
// together.
void SetShowXGridLines(Chart& chart, bool show) {
    for (const auto& diagram : chart.GetDiagrams())
        diagram->XAxis().SetShowGridLinesQuiet(show);
    Put(chart, chart.Settings().showXGridLines, show, Redraw::Diagrams, kInvalidates);
}

// The setting is stored first because UpdateXScrollBar gets no argument and would otherwise act on
// the old state.
void SetShowXScrollbar(Chart& chart, bool show) {
    Put(chart, chart.Settings().showXScrollbar, show, Redraw::Layout, kNoEffect);
    chart.Screen().UpdateXScrollBar();
}

// Zoom mode must not outlast the permission to zoom, so disabling ends it. Enabling does not
// switch the mode on.
void SetEnableXZooming(Chart& chart, bool enable) {
    Put(chart, chart.Settings().enableXZooming, enable, Redraw::None, kNoEffect);
    if (!enable)
        chart.Mouse().SetZoomMode(false);
}

// The interface counts in short, so a larger count saturates instead of wrapping to a negative
// number.
short GetNumDiagrams(Chart& chart) {
    return Saturate<short>(chart.Content().DiagramCount());
}

short GetNumSignals(Chart& chart) {
    return Saturate<short>(chart.Content().Signals().Count());
}

// The vector only borrows the signals; they stay owned by the content. It must not be kept beyond
// this call, since a signal can be removed later.
Variant FilterSignals(Chart& chart, const VARIANT& filter) {
    std::vector<CQZSignal*> signals;
    for (const auto& signal : chart.Content().Signals().Entries())
        signals.push_back(signal.get());
    return GetFilteredSignals(signals, filter);
}

void MoveCaret(Chart& chart, short diagram, short signal) {
    chart.Keyboard().MoveCaret({diagram, signal});
}

// The coordinates come as int, but the answer is narrowed to short, as diagram indices are
// throughout the interface.
short GetDragDropDiagram(Chart& chart, int x, int y, bool draggingDiagram) {
    return Saturate<short>(chart.DropFeedback().GetDragDropDiagram({x, y}, draggingDiagram));
}

short GetRequiredHeight(Chart& chart) {
    return Saturate<short>(chart.Screen().GetTotalHeight());
}

void SetPageRect(Chart& chart, int left, int top, int right, int bottom) {
    chart.Printer().SetPageRect({left, top, right, bottom});
}

// There are two results: the returned count, and whatever the printer writes to y, which is passed
// on by reference.
short GetNumberPages(Chart& chart, IUnknown* dc, int& y) {
    return Saturate<short>(chart.Printer().GetNumberPages(dc, y));
}

// startY is passed on by reference too, so a value the printer stores there reaches the client.
void PrintPage(Chart& chart, IUnknown* dc, short number, int& startY) {
    chart.Printer().PrintPage(dc, number, startY);
}

void PrintCtrl(Chart& chart, IUnknown* dc, short left, short top, short right, short bottom) {
    chart.Printer().PrintCtrl(dc, {left, top, right, bottom});
}

// The exporter is a temporary that lives for this one call, so nothing carries over from one
// export to the next.
void CopyToClipboard(Chart& chart, double width, double height) {
    CPictureExport(chart).CopyToClipboard(width, height);
}

void CopySelectionToClipboard(Chart& chart, double width) {
    CPictureExport(chart).CopySelectionToClipboard(width);
}

/// The caller owns the metafile.
int CopySelectionToEnhMetafile(Chart& chart, double width) {
    // Without release the temporary owner would delete the metafile at the end of this statement
    // and the client would get a dead handle. Windows handles have 32 significant bits even in
    // 64-bit processes, so the int loses nothing.
    return HandleToLong(CPictureExport(chart).CopySelectionToEnhMetafile(width).release());
}

void CopyDiagramToClipboard(Chart& chart, short diagram) {
    CPictureExport(chart).CopyDiagramToClipboard(diagram);
}

}  // namespace

// The table is a local static, built once on the first call and shared by all controls. Clients
// may be bound to the numbers, so an id must keep its member and must not be reused; a new member
// takes a free one. An entry reads as field, level, effects: CursorBarMin, with Diagrams and
// kShowsUnsaved, stores the value, raises the level and invalidates, but leaves the control
// unmodified. AboutBox is private and can be named here only because Members belongs to the class.
const DispatchTable<CZYNChartCtrl>& CZYNChartCtrl::Members() {
    using S = ChartSettings;
    using C = CursorSettings;
    using enum Redraw;
    // clang-format off
    static const DispatchTable<Chart> members(kChartInterfaceId, {
        Property(1, "VirtualHeight", &Get<&S::virtualHeight>, &SetVirtualHeight),
        Setting<&S::useVirtualHeight, Layout>(2, "UseVirtualHeight"),
        Property(3, "YZoomFactor", &Get<&S::yZoomFactor>, &Chart::SetYZoomFactor),
        Setting<&S::contextEnableComtrade>(4, "ContextEnableComtrade"),
        Setting<&S::hdrFile>(5, "HDRFile"),
        Property(6, "XBegin", &Get<&S::xBegin>, kOf<&Chart::XRange, &CXRange::SetXBegin>),
        Property(7, "XEnd", &Get<&S::xEnd>, kOf<&Chart::XRange, &CXRange::SetXEnd>),
        Property(8, "XMin", &Get<&S::xMin>, kOf<&Chart::XRange, &CXRange::SetXMin>),
        Property(9, "XMax", &Get<&S::xMax>, kOf<&Chart::XRange, &CXRange::SetXMax>),
        Property(10, "NumDiagrams", &GetNumDiagrams, &Chart::SetNumDiagrams),
        Property(11, "ShowXGridLines", &Get<&S::showXGridLines>, &SetShowXGridLines),
        Setting<&S::xAxisDivisions, Layout, kShowsAtOnce>(12, "XAxisDivisions"),
        CursorValue<0>(13, "Cursor1XValue"),
        CursorValue<1>(14, "Cursor2XValue"),
        CursorSetting<0, &C::enabled, Diagrams>(15, "Cursor1Enabled"),
        CursorSetting<1, &C::enabled, Diagrams>(16, "Cursor2Enabled"),
        Setting<&S::xName, Layout, kShowsAtOnce>(17, "XName"),
        Setting<&S::xUnit, Layout, kShowsAtOnce>(18, "XUnit"),
        Property(19, "ShowXScrollbar", &Get<&S::showXScrollbar>, &SetShowXScrollbar),
        Property(20, "EnableXZooming", &Get<&S::enableXZooming>, &SetEnableXZooming),
        Setting<&S::enableXPanning, None, kReachesDiagrams>(21, "EnableXPanning"),
        CursorSetting<0, &C::interactive, None, kReachesDiagrams>(22, "Cursor1Interactive"),
        CursorSetting<1, &C::interactive, None, kReachesDiagrams>(23, "Cursor2Interactive"),
        CursorSetting<0, &C::color, Diagrams>(24, "Cursor1Color"),
        CursorSetting<1, &C::color, Diagrams>(25, "Cursor2Color"),
        CursorSetting<0, &C::lineStyle, Diagrams>(26, "Cursor1LineStyle"),
        CursorSetting<1, &C::lineStyle, Diagrams>(27, "Cursor2LineStyle"),
        CursorSetting<0, &C::sticked, None>(28, "Cursor1Sticked"),
        CursorSetting<1, &C::sticked, None>(29, "Cursor2Sticked"),
        DiagramFont<ChartFont::Axis>(30, "AxisFont"),
        DiagramFont<ChartFont::Caption>(31, "CaptionFont"),
        DiagramFont<ChartFont::TickLabel>(32, "TickLabelFont"),
        Setting<&S::enableInternalContextMenu>(33, "EnableInternalContextMenu"),
        CursorSetting<0, &C::lineWidth, Diagrams>(34, "Cursor1LineWidth"),
        CursorSetting<1, &C::lineWidth, Diagrams>(35, "Cursor2LineWidth"),
        Method(36, "Diagram", [](Chart& chart, short index) { return chart.Content().GetDiagram(index); }),
        Method(37, "ZoomAll", kOf<&Chart::XRange, &CXRange::ZoomAll>),
        Method(38, "ZoomCursors", kOf<&Chart::XRange, &CXRange::ZoomCursors>),
        Method(39, "Serialization", [](Chart&, IUnknown*) {}),  // Without effect; clients still call it.
        Method(40, "OpenComtrade", kOf<&Chart::Comtrade, &CComtrade::Open>),
        Method(41, "SaveComtrade", kOf<&Chart::Comtrade, &CComtrade::Save>),
        Method(42, "GetRequiredHeight", &GetRequiredHeight),
        Method(43, "TriggerZoomMode", kOf<&Chart::Mouse, &CChartMouse::TriggerZoomMode>),
        Method(44, "GetZoomMode", [](Chart& chart) { return chart.Mouse().GetZoomMode(); }),
        Method(45, "CopyToClipboard", &CopyToClipboard),
        Method(46, "RezoomXAxis", kOf<&Chart::XRange, &CXRange::RezoomXAxis>),
        Method(47, "RezoomYAxis", kOf<&Chart::XRange, &CXRange::RezoomYAxis>),
        FlagsSetting<&S::menuRowEnabled>(48, "ContextEnabled"),
        Method(49, "PrintCtrl", &PrintCtrl),
        Setting<&S::gridLineColor, Diagrams, kOnlyIfChanged>(50, "GridLineColor"),
        Setting<&S::gridLineStyle, Diagrams, kOnlyIfChanged>(51, "GridLineStyle"),
        Setting<&S::gridLineWidth, Diagrams, kOnlyIfChanged>(52, "GridLineWidth"),
        Property(53, "NumSignals", &GetNumSignals, &Chart::SetNumSignals),
        Method(54, "Signals", [](Chart& chart, short index) { return chart.Content().Signals().Get(index); }),
        Setting<&S::autoZoomOff, None, kLeavesUnmodified>(55, "AutoZoomOff"),
        Setting<&S::showSelection, Diagrams, kShowsUnsaved>(56, "ShowSelection"),
        Property(57, "EditMode", &Get<&S::editMode>, kOf<&Chart::Keyboard, &CChartKeyboard::SetEditMode>),
        Setting<&S::cursorBarEnabled, Layout, kShowsUnsaved>(58, "CursorBarEnabled"),
        Setting<&S::cursorBarConnected, Diagrams, kShowsUnsaved>(59, "CursorBarConnected"),
        Setting<&S::cursorBarMin, Diagrams, kShowsUnsaved>(60, "CursorBarMin"),
        Setting<&S::cursorBarMax, Diagrams, kShowsUnsaved>(61, "CursorBarMax"),
        Method(62, "RemoveSignal", &Chart::RemoveSignal),
        Setting<&S::useAbsoluteHeight, Layout, kLeavesUnmodified>(63, "UseAbsoluteHeight"),
        Method(64, "CopySelectionToClipboard", &CopySelectionToClipboard),
        Method(65, "SetPageRect", &SetPageRect),
        Method(66, "GetNumberPages", &GetNumberPages),
        Method(67, "PrintPage", &PrintPage),
        Setting<&S::printSelection, None, kLeavesUnmodified>(68, "PrintSelection"),
        Method(69, "MoveCaret", &MoveCaret),
        DiagramFont<ChartFont::Symbol>(70, "SymbolFont"),
        Setting<&S::showToolTips, None, kReachesToolTip>(71, "ShowToolTips"),
        Setting<&S::toolTipDelay, None, kReachesToolTip>(72, "ToolTipDelay"),
        Setting<&S::toolTipDistance>(73, "ToolTipDistance"),
        Method(74, "GetModifierFlags", [](Chart& chart) { return chart.Mouse().GetModifierFlags(); }),
        Setting<&S::modifyCursor, None, kLeavesUnmodified>(75, "ModifyCursor"),
        Method(76, "GetFilteredSignals", &FilterSignals),
        Method(77, "CopySelectionToEnhMetafile", &CopySelectionToEnhMetafile),
        Method(78, "GetDragDropDiagram", &GetDragDropDiagram),
        Method(79, "AddUnit", [](Chart&, std::string_view unit, std::string_view name) { AddUnitSymbol(unit, name); }),
        Setting<&S::alwaysShowSelection, Diagrams, kShowsUnsaved>(80, "AlwaysShowSelection"),
        FlagsSetting<&S::pageEnabled>(81, "PropPageEnabled"),
        Property(82, "ToolTipFont", [](Chart& chart) { return chart.ToolTip().Font().GetFontDispatch(); },
                 kOf<&Chart::ToolTip, &CChartToolTip::SetFont>),
        Setting<&S::reportResizing, None, kLeavesUnmodified>(83, "ReportResizing"),
        Method(84, "CopyDiagramToClipboard", &CopyDiagramToClipboard),
        Method(85, "CalculateHeight", kOf<&Chart::Printer, &CChartPrinter::CalculateHeight>),
        Property(DISPID_BACKCOLOR, "BackColor", &Chart::GetBackColor, &Chart::SetBackColor),
        Property(DISPID_FORECOLOR, "ForeColor", &Chart::GetForeColor, &Chart::SetForeColor),
        Property(DISPID_FONT, "Font", &Chart::GetFont, &Chart::SetFont),
        Property(DISPID_CAPTION, "Caption", &Chart::GetCaption, &Chart::SetCaption),
        Property(DISPID_ENABLED, "Enabled", &Chart::GetEnabled, &Chart::SetEnabled),
        Property(DISPID_BORDERSTYLE, "BorderStyle", &Chart::GetBorderStyle, &Chart::SetBorderStyle),
        Method(DISPID_REFRESH, "Refresh", &Chart::Refresh),
        Method(DISPID_ABOUTBOX, "AboutBox", &Chart::AboutBox),
    });
    // clang-format on
    return members;
}
