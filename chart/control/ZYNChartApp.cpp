/*
 * Sets up the chart library as a COM module: it lists the factories for the control and its own
 * property pages, and hands out the one module object that owns them. GetControlModule creates
 * that object on its first call, and the locale is set when the module is initialised.
 */
#include <clocale>

#include "chart/control/ChartIds.h"
#include "chart/control/ZYNChartCtrl.h"
#include "chart/control/pages/PageResources.h"
#include "chart/control/pages/ZYNChartPropCursor.h"
#include "chart/control/pages/ZYNChartPropDiagram.h"
#include "chart/control/pages/ZYNChartPropPage.h"
#include "chart/control/pages/ZYNChartPropSignal.h"

namespace {

std::vector<COleObjectFactory> MakeFactories() {
    using Factory = COleObjectFactory;
    // The stock font and colour pages, which CZYNChartCtrl::GetPropPageIDs also names, have no
    // factory here.
    return {
        Factory::ForControl<CZYNChartCtrl>(CZYNChartCtrl::kClass),
        Factory::ForPropertyPage<CZYNChartPropPage>(kGeneralPageId, "ZYNCHART.ZYNChartPropPagePelko40.1",
                                                    IDS_GENERAL_PAGE_NAME),
        Factory::ForPropertyPage<CZYNChartPropCursor>(kCursorPageId, "ZYNChart.CZYNChartPropCursorPelko40",
                                                      IDS_CURSOR_PAGE_NAME),
        Factory::ForPropertyPage<CZYNChartPropDiagram>(kDiagramPageId, "ZYNChart.CZYNChartPropDiagramPelko40",
                                                       IDS_DIAGRAM_PAGE),
        Factory::ForPropertyPage<CZYNChartPropSignal>(kSignalPageId, "ZYNChart.CZYNChartPropSignalPelko40",
                                                      IDS_SIGNAL_PAGE),
    };
}

// The locale set here holds for the C runtime as a whole, so number parsing follows it as well as
// printing: with a German one, 1.5 is written 1,5.
class CZYNChartApp : public COleControlModule {
public:
    CZYNChartApp() : COleControlModule({kChartLibraryId, 1, 52, 0x409}, MakeFactories()) {}

private:
    /// Labels and dialogs show numbers as the user writes them.
    void InitInstance() override { std::setlocale(LC_ALL, ""); }
};

}  // namespace

COleControlModule& GetControlModule() {
    // Built on the first call, and the same object is returned from then on.
    static CZYNChartApp module;
    return module;
}
