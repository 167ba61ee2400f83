/*
 * Carries the settings of signals between the chart and the controls of the signal page. Describe
 * copies a signal into a record, the controls and the colour dialog change records, and ApplyTo
 * writes a record back to its signal. ExchangeSettings moves one set of values to and from the
 * controls, where an empty optional stands for a setting without a single value to show.
 */
#include "chart/control/pages/ZYNChartPropSignal.h"

#include "platform/base/NumberText.h"
#include "platform/win/CommonDialogs.h"

namespace {

// No choice travels as index -1, which a combo box takes as no selection, and a negative index
// read back becomes an empty optional again.
void ExchangeChoice(CDataExchange& exchange, int id, std::optional<int>& choice) {
    int index = choice.value_or(-1);
    exchange.ComboIndex(id, index);
    choice = index >= 0 ? std::optional(index) : std::nullopt;
}

/// An empty or negative entry leaves the widths as they are.
void ExchangeWidth(CDataExchange& exchange, std::optional<short>& width) {
    std::string text = width && *width >= 0 ? std::to_string(*width) : "";
    exchange.Text(IDC_SIGNAL_LINE_WIDTH, text);
    const int typed = ParseInt(text);
    // A typed 40000 is held at 32767, the largest short, instead of wrapping to a negative width.
    width = !text.empty() && typed >= 0 ? std::optional(Saturate<short>(typed)) : std::nullopt;
}

}  // namespace

std::vector<CQZSignal*> CZYNChartPropSignal::ListObjects(const CZYNChartCtrl& control) const {
    std::vector<CQZSignal*> signals;
    for (const Owned<CQZDiagram>& diagram : control.GetDiagrams()) {
        // Nothing is filtered for duplicates here: a signal that two diagrams show is returned
        // twice.
        for (const ShownSignal& entry : diagram->ShownSignals())
            signals.push_back(entry.signal);
    }
    return signals;
}

SignalDescription CZYNChartPropSignal::Describe(const CQZSignal& signal) const {
    return {.name = signal.GetName(),
            .enable = signal.IsEnabled(),
            .showMarker = signal.IsMarkerVisible(),
            .stickCursor = signal.IsCursorSticky(),
            .drawDiscrete = signal.GetDrawDiscrete(),
            .lineWidth = signal.GetLineWidth(),
            .lineStyle = signal.GetLineStyle(),
            .marker = signal.GetMarker(),
            .color = signal.GetColor()};
}

// Dereferences the optionals without a check, so the record must hold a value in each of them.
void CZYNChartPropSignal::ApplyTo(CQZSignal& signal, const SignalDescription& record) const {
    signal.SetEnabled(*record.enable);
    signal.SetShowMarker(*record.showMarker);
    signal.SetStickCursor(*record.stickCursor);
    signal.SetLineWidth(*record.lineWidth);
    signal.SetLineStyle(*record.lineStyle);
    signal.SetMarker(*record.marker);
    signal.SetName(*record.name);
    signal.SetColor(record.color);
    signal.SetDrawDiscrete(*record.drawDiscrete);
}

void CZYNChartPropSignal::ExchangeSettings(CDataExchange& exchange, SignalDescription& values) {
    exchange.Check(IDC_SIGNAL_ENABLE, values.enable);
    exchange.Check(IDC_SIGNAL_MARKER, values.showMarker);
    exchange.Check(IDC_SIGNAL_STICK_CURSOR, values.stickCursor);
    exchange.Check(IDC_SIGNAL_DISCRETE, values.drawDiscrete);
    ExchangeWidth(exchange, values.lineWidth);
    ExchangeChoice(exchange, IDC_SIGNAL_LINE_STYLE, values.lineStyle);
    // The list of markers always shows a choice: the first for hidden markers and for mixed kinds.
    values.marker = std::max(values.marker.value_or(0), 0);
    ExchangeChoice(exchange, IDC_SIGNAL_MARKER_KIND, values.marker);
}

void CZYNChartPropSignal::OnInitDialog() {
    // The position in the list is the number stored in the signal, so the order of the texts
    // matters: "Dash Dot" is line style 3.
    FillDropDownList(IDC_SIGNAL_MARKER_KIND,
                     {"Dreieck", "Kreis", "Plus", "Quadrat", "Fehler", "Fehlerende", "Schalter auf", "Schalter zu",
                      "Kreuz", "Raute", "Dreieck R", "Dreieck U", "Dreieck L", "Zonenanfang", "Zonenende"});
    FillDropDownList(IDC_SIGNAL_LINE_STYLE, {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot", "Invisible"});
    CObjectListPage::OnInitDialog();
}

bool CZYNChartPropSignal::OnCommand(int id, int code, HWND control) {
    if (id != IDC_SIGNAL_COLOR || code != BN_CLICKED)
        return CObjectListPage::OnCommand(id, code, control);
    OnColor();
    return true;
}

void CZYNChartPropSignal::OnColor() {
    // The dialog starts with the colour of the current record; without one it does not open. The
    // chosen colour goes into the selected records, and cancelling changes nothing.
    const SignalDescription* current = CurrentRecord();
    if (!current)
        return;
    if (const std::optional<Color> color = AskColor(Handle(), current->color)) {
        ForEachSelectedRecord([&](SignalDescription& record) { record.color = *color; });
        SetModifiedFlag();
    }
}
