#include <clocale>

#include "chart/control/ChartIds.h"
#include "chart/control/ZYNChartCtrl.h"

namespace {

class CZYNChartApp : public COleControlModule {
public:
    CZYNChartApp()
        : COleControlModule({kChartLibraryId, 1, 52, 0x409},
                            {COleObjectFactory::ForControl<CZYNChartCtrl>(CZYNChartCtrl::kClass)}) {}

private:
    /// Labels and dialogs show numbers as the user writes them.
    void InitInstance() override { std::setlocale(LC_ALL, ""); }
};

}  // namespace

COleControlModule& GetControlModule() {
    static CZYNChartApp module;
    return module;
}
