/*
 * Defines the record that the page keeps for each diagram, and the page that edits it.
 */
#pragma once

#include "chart/control/pages/ObjectListPage.h"

// The defaults are values, not none, so without a selection the page shows an empty name and
// cleared settings instead of undecided ones.
struct DiagramDescription {
    std::optional<std::string> name = "";
    std::optional<bool> enable = false;
    std::optional<bool> enableXAxis = false;
    std::optional<bool> legend = false;
    std::optional<bool> shadow = false;
    std::optional<bool> showName = false;
    std::optional<bool> showXGridLines = false;
    std::optional<bool> gridInFront = false;

    // Only the first argument can be changed. The base class passes the shown values first to
    // compare them, and a record first to store into it. A new field must be visited here, or it
    // is neither compared nor stored.
    static void Pair(DiagramDescription& a, const DiagramDescription& b, auto visit) {
        visit(a.name, b.name);
        visit(a.enable, b.enable);
        visit(a.enableXAxis, b.enableXAxis);
        visit(a.legend, b.legend);
        visit(a.shadow, b.shadow);
        visit(a.showName, b.showName);
        visit(a.showXGridLines, b.showXGridLines);
        visit(a.gridInFront, b.gridInFront);
    }
};

/// The page of the diagrams.
class CZYNChartPropDiagram : public CObjectListPage<CQZDiagram, DiagramDescription> {
public:
    CZYNChartPropDiagram() : CObjectListPage(IDD_DIAGRAM_PAGE, IDS_DIAGRAM_PAGE) {}

private:
    std::vector<CQZDiagram*> ListObjects(const CZYNChartCtrl& control) const override;
    DiagramDescription Describe(const CQZDiagram& diagram) const override;
    void ApplyTo(CQZDiagram& diagram, const DiagramDescription& record) const override;
    void ExchangeSettings(CDataExchange& exchange, DiagramDescription& values) override;
};
