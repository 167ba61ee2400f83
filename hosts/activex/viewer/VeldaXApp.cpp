/*
 * Describes the viewer control's module to the control framework, with one factory for the control
 * and one for its placeholder property page. GetControlModule builds the single instance on its
 * first call.
 */
#include "hosts/activex/HostIds.h"
#include "hosts/activex/viewer/VeldaXCtrl.h"

namespace {

using CVeldaXPropPage = CPlaceholderPropPage;

class CVeldaXApp : public COleControlModule {
public:
    // The page's ID must match the one that CVeldaXCtrl passes to its base class.
    CVeldaXApp()
        : COleControlModule({kVeldaXIds.library, 1, 0, LOCALE_NEUTRAL},
                            {COleObjectFactory::ForControl<CVeldaXCtrl>(CVeldaXCtrl::kClass),
                             COleObjectFactory::ForPropertyPage<CVeldaXPropPage>(
                                 kVeldaXIds.page, "VELDAX.VeldaXPropPage.1", IDS_PROPPAGE_NAME)}) {}

private:
    void InitInstance() override { InitVeldaBaseDll(); }
};

}  // namespace

COleControlModule& GetControlModule() {
    static CVeldaXApp module;
    return module;
}
