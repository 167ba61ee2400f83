/*
 * Describes the recorder control's module to the control framework, with one factory for the
 * control and one for its placeholder property page. GetControlModule builds the single instance
 * on its first call.
 */
#include "hosts/activex/HostIds.h"
#include "hosts/activex/recorder/KVLXCtrl.h"

namespace {

using CKVLXPropPage = CPlaceholderPropPage;

class CKVLXApp : public COleControlModule {
public:
    // The page's ID must be the one that CKVLXCtrl passes to its base class, which reports it as
    // the control's property page.
    CKVLXApp()
        : COleControlModule({kKVLXIds.library, 1, 0, LOCALE_NEUTRAL},
                            {COleObjectFactory::ForControl<CKVLXCtrl>(CKVLXCtrl::kClass),
                             COleObjectFactory::ForPropertyPage<CKVLXPropPage>(kKVLXIds.page, "KVLX.KVLXPropPage.1",
                                                                               IDS_PROPPAGE_NAME)}) {}

private:
    void InitInstance() override { InitKVLBaseDll(); }
};

}  // namespace

COleControlModule& GetControlModule() {
    static CKVLXApp module;
    return module;
}
