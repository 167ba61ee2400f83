/*
 * Writes the product version into the about box, padded like 1.02.003.
 */
#include "viewer/frame/chart/DlgAbout.h"

#include "platform/base/Text.h"
#include "viewer/frame/FrameResources.h"

CDlgAbout::CDlgAbout() : CDialog(IDD_ABOUT) {}

void CDlgAbout::OnInitDialog() {
    Item(IDC_VERSION).SetText(Printf("%d.%02d.%03d", PRODUCT_VERSION));
}
