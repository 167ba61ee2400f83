/*
 * Gives OLE Automation clients access to a diagram through one dispatch table of numbered names.
 * An entry leads straight to a method of the diagram or through a small adapter, which narrows a
 * count or an enum to short, holds the module lock, or picks one coordinate out of a point.
 * Filtering has its own path: ReadFilter turns the client's array into steps, and
 * GetFilteredSignals tests the given signals against them and returns the matches as dispatch
 * pointers.
 */
#include "chart/diagram/DiagramAutomation.h"

#include "chart/diagram/QZDiagram.h"
#include "chart/diagram/SignalFilter.h"
#include "chart/diagram/layout/DiagramScaling.h"
#include "platform/ole/Dispatch.h"

namespace {

constexpr IID kDiagramInterfaceId = {0xBAF827AB, 0x6347, 0x11D2, {0x95, 0x6A, 0x00, 0xA0, 0xC9, 0x61, 0x25, 0xB2}};

// The same convention as IDiagramOwner::ScreenToLogical, where (0, 0) stands for the mouse.
// GetUserXValue with x = 0 and y = 0 therefore asks for the same point as GetCursorXValue.
constexpr CPoint kMousePosition = {0, 0};

// No value means that the argument is not a usable table, whereas a table without rows gives an
// empty list of steps.
std::optional<std::vector<FilterStep>> ReadFilter(const VARIANT& filter) {
    const auto table = CArrayView<int>::Of(filter);
    // Both columns must be full before the loop indexes them: 3 rows need at least 6 elements.
    // Columns after the second are ignored.
    if (!table || table->Dimensions() != 2 || table->Extent(1) < 2 || table->Elements().size() < 2 * table->Extent(0))
        return std::nullopt;
    std::vector<FilterStep> steps;
    for (std::size_t row = 0; row < table->Extent(0); ++row)
        steps.push_back({static_cast<short>(table->Column(0)[row]), table->Column(1)[row]});
    return steps;
}

// Passes on the signals in the order in which the diagram shows them, and the matches keep that
// order.
Variant FilterShownSignals(CQZDiagram& diagram, const VARIANT& filter) {
    std::vector<CQZSignal*> signals;
    for (const ShownSignal& entry : diagram.ShownSignals())
        signals.push_back(entry.signal);
    return GetFilteredSignals(signals, filter);
}

void SetLegend(CQZDiagram& diagram, bool on) {
    const ModuleLock lock;
    diagram.SetStyle(DiagramStyle::Legend, on);
}

bool GetSelected(CQZDiagram& diagram) {
    const ModuleLock lock;
    return diagram.Selection().IsSelected();
}

// The test and the change share one lock, so the state cannot change in between under another
// holder of it. Setting the present state again does not reach SelectSignal.
void SetSignalSelected(CQZDiagram& diagram, short index, bool selected) {
    const ModuleLock lock;
    if (diagram.Selection().IsSignalSelected(index) != selected)
        diagram.Selection().SelectSignal(index, selected);
}

// The event must stay last: client code runs during FireRangeChanged and may delete this diagram,
// so nothing may use the reference afterwards.
void RezoomYAxis(CQZDiagram& diagram) {
    RezoomYAxes(diagram);
    diagram.Owner().SetRedrawLevel(Redraw::Layout);
    diagram.Owner().FireRangeChanged();
}

// Without a point the result is false and both outputs keep the values that the caller put there.
bool GetClientPoint(CQZDiagram& diagram, short axis, double x, double y, int& clientX, int& clientY) {
    const std::optional<CPoint> point = diagram.GetClientPoint(axis, {x, y});
    if (point) {
        clientX = point->x;
        clientY = point->y;
    }
    return point.has_value();
}

}  // namespace

// An unusable filter gives an empty Variant, but a valid one that no signal matches still gives an
// array, with no elements. The ComPtr entries hold their references until the array has been made.
Variant GetFilteredSignals(std::span<CQZSignal* const> signals, const VARIANT& filter) {
    const std::optional<std::vector<FilterStep>> steps = ReadFilter(filter);
    if (!steps)
        return {};
    std::vector<ComPtr<IDispatch>> matches;
    for (CQZSignal* signal : signals) {
        if (MatchesFilter(*signal, *steps))
            matches.push_back(DispatchOf(signal));
    }
    return MakeArray(matches);
}

// The table is built on the first call and shared from then on. Clients may have the ids compiled
// in, so a new member needs an unused number and existing ones must keep theirs. Setting Type runs
// the presets of SetType, which remove the signals. XOrg and YOrg each read the other coordinate
// back, so that setting one leaves the other alone. The :: before GetClientPoint selects the
// adapter above, since the plain name would find the diagram's own method.
const DispatchTable<CQZDiagram>& CQZDiagram::Members() {
    using D = CQZDiagram;
    // clang-format off
    static const DispatchTable<D> members(kDiagramInterfaceId, {
        Property(1, "Name", &D::GetName, &D::SetName),
        Property(2, "BinaryAutoscale", &D::GetBinaryAutoscale, &D::SetBinaryAutoscale),
        Property(3, "Type", [](D& d) { return static_cast<short>(d.GetDiagramType()); },
                 [](D& d, short type) { d.SetType(static_cast<DiagramType>(type)); }),
        Property(4, "Enable", &D::IsEnabled, &D::SetEnabled),
        Property(5, "XAxisType", [](D& d) { return static_cast<short>(d.XAxis().GetType()); },
                 [](D& d, short type) { d.SetXAxisType(type); }),
        Property(6, "NumSignals", [](D& d) { return Saturate<short>(d.GetNumSignals()); },
                 [](D& d, short count) { d.SetNumSignals(count); }),
        Property(7, "Shadow", [](D& d) { return d.HasStyle(DiagramStyle::Shadow); },
                 [](D& d, bool on) { d.SetStyle(DiagramStyle::Shadow, on); }),
        Property(8, "Legend", [](D& d) { return d.HasStyle(DiagramStyle::Legend); }, &SetLegend),
        Property(9, "EnableXAxis", [](D& d) { return d.XAxis().IsEnabled(); },
                 [](D& d, bool on) { d.XAxis().SetEnabled(on); }),
        Property(10, "NumYAxis", [](D& d) { return Saturate<short>(d.GetNumYAxis()); },
                 [](D& d, short count) { d.SetNumYAxis(count); }),
        Property(11, "RelativeSize", &D::GetRelativeSize, &D::SetRelativeSize),
        Property(12, "ShowName", &D::GetShowName, &D::SetShowName),
        Property(13, "ShowXGridLines", [](D& d) { return d.XAxis().GetShowGridLines(); },
                 [](D& d, bool on) { d.XAxis().SetShowGridLines(on); }),
        Property(14, "MinimumHeight", &D::GetMinimumHeight, &D::SetMinimumHeight),
        Method(15, "Signals", [](D& d, short index) { return d.GetSignal(index); }),
        Method(16, "YAxis", [](D& d, short index) { return d.YAxis(index); }),
        Property(17, "GridInFront", &D::GetGridInFront, &D::SetGridInFront),
        Method(18, "AddSignal", &D::AddSignal),
        Method(19, "RemoveSignal", &D::RemoveSignalObject),
        Method(20, "ExchangeSignal", &D::ExchangeSignal),
        Property(21, "TickLabel", &D::GetTickLabel, &D::SetTickLabel),
        Property(22, "UseTickLabel", &D::GetUseTickLabel, &D::SetUseTickLabel),
        Property(23, "Selected", &GetSelected, [](D& d, bool selected) { d.Selection().SetSelected(selected); }),
        Property(24, "SignalSelected", [](D& d, short index) { return d.Selection().IsSignalSelected(index); },
                 &SetSignalSelected),
        Method(25, "RezoomYAxis", &RezoomYAxis),
        Property(26, "AutoScale", &D::GetAutoScale, &D::SetAutoScale),
        Method(27, "GetCursorXValue", [](D& d) { return d.GetValueAtPoint(kMousePosition, kCurrentYAxis).x; }),
        Method(28, "GetCursorYValue", [](D& d, short axis) { return d.GetValueAtPoint(kMousePosition, axis).y; }),
        Method(29, "XAxis", [](D& d) { return &d.XAxis(); }),
        Method(30, "GetClientPoint", &::GetClientPoint),
        Property(31, "GridZOrder", &D::GetGridZOrder, &D::SetGridZOrder),
        Method(32, "GetUserXValue", [](D& d, int x, int y) { return d.GetValueAtPoint({x, y}, kCurrentYAxis).x; }),
        Method(33, "GetUserYValue", [](D& d, short axis, int x, int y) { return d.GetValueAtPoint({x, y}, axis).y; }),
        Method(34, "GetFilteredSignals", &FilterShownSignals),
        Property(35, "XOrg", [](D& d) { return d.GetOrigin().x; },
                 [](D& d, double x) { d.SetOrigin({x, d.GetOrigin().y}); }),
        Property(36, "YOrg", [](D& d) { return d.GetOrigin().y; },
                 [](D& d, double y) { d.SetOrigin({d.GetOrigin().x, y}); }),
        Method(37, "RemoveSignalByIndex", [](D& d, short index) { return d.RemoveSignalObject(d.GetSignal(index)); }),
    });
    // clang-format on
    return members;
}
