/*
 * Supplies the diagram-specific steps of the list page. The base class lists the diagrams, takes a
 * record of each through Describe, has the selected values edited through ExchangeSettings and
 * finally hands every record to ApplyTo, including those of diagrams that were never selected.
 */
#include "chart/control/pages/ZYNChartPropDiagram.h"

std::vector<CQZDiagram*> CZYNChartPropDiagram::ListObjects(const CZYNChartCtrl& control) const {
    std::vector<CQZDiagram*> diagrams;
    for (const Owned<CQZDiagram>& diagram : control.GetDiagrams())
        diagrams.push_back(diagram.get());
    return diagrams;
}

DiagramDescription CZYNChartPropDiagram::Describe(const CQZDiagram& diagram) const {
    // Each field gets a value here. ApplyTo relies on that.
    return {.name = diagram.GetName(),
            .enable = diagram.IsEnabled(),
            .enableXAxis = diagram.XAxis().IsEnabled(),
            .legend = diagram.HasStyle(DiagramStyle::Legend),
            .shadow = diagram.HasStyle(DiagramStyle::Shadow),
            .showName = diagram.GetShowName(),
            .showXGridLines = diagram.XAxis().GetShowGridLines(),
            .gridInFront = diagram.GetGridInFront()};
}

void CZYNChartPropDiagram::ApplyTo(CQZDiagram& diagram, const DiagramDescription& record) const {
    // Dereferencing needs no check: records start out complete, and the base class copies only
    // fields that have a value into them.
    diagram.SetEnabled(*record.enable);
    diagram.SetStyle(DiagramStyle::Legend, *record.legend);
    diagram.SetStyle(DiagramStyle::Shadow, *record.shadow);
    diagram.SetShowName(*record.showName);
    diagram.XAxis().SetEnabled(*record.enableXAxis);
    diagram.XAxis().SetShowGridLines(*record.showXGridLines);
    // The setter would also replace a Z order that the host has given the grid.
    if (diagram.GetGridInFront() != *record.gridInFront)
        diagram.SetGridInFront(*record.gridInFront);
    diagram.SetNameQuiet(*record.name);
}

void CZYNChartPropDiagram::ExchangeSettings(CDataExchange& exchange, DiagramDescription& values) {
    // A field without a value means that the selected diagrams differ in it. It stays out of the
    // records unless the user sets it.
    exchange.Check(IDC_DIAGRAM_VISIBLE, values.enable);
    exchange.Check(IDC_DIAGRAM_X_AXIS, values.enableXAxis);
    exchange.Check(IDC_DIAGRAM_LEGEND, values.legend);
    exchange.Check(IDC_DIAGRAM_SHADOW, values.shadow);
    exchange.Check(IDC_DIAGRAM_SHOW_NAME, values.showName);
    exchange.Check(IDC_DIAGRAM_X_GRID, values.showXGridLines);
    exchange.Check(IDC_DIAGRAM_GRID_IN_FRONT, values.gridInFront);
}
