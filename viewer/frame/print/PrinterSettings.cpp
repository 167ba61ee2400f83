/*
 * Holds the two global memory blocks in which the Windows print dialog describes a printer and its
 * settings. DoPrintDialog refreshes a held default printer, shows the dialog and, if the held
 * choice no longer matches the system, tries once more without it.
 */
#include "viewer/frame/print/PrinterSettings.h"

#include <cderr.h>

namespace {

// A cancelled dialog reports no error, so it is not taken for a stale choice.
bool WasChoiceStale() {
    const DWORD error = CommDlgExtendedError();
    return error == PDERR_DNDMMISMATCH || error == PDERR_PRINTERNOTFOUND || error == PDERR_DEFAULTDIFFERENT;
}

}  // namespace

void CPrinterSettings::UpdatePrinterSelection(bool forceDefaults) {
    if (!forceDefaults && m_devNames && !IsDefaultPrinter())
        return;
    PRINTDLGA request{};
    request.lStructSize = sizeof request;
    // Fills the blocks without showing a dialog. Both handles have to be null for this, which a
    // new object ensures.
    request.Flags = PD_RETURNDEFAULT;
    CPrinterSettings defaults;
    defaults.CallDialog(request);
    // If the default printer is still the same, the held blocks stay, and with them the settings
    // made for it.
    if (forceDefaults || !IsSamePrinter(defaults))
        *this = std::move(defaults);
}

bool CPrinterSettings::DoPrintDialog(PRINTDLGA& dialog) {
    UpdatePrinterSelection(false);
    if (CallDialog(dialog))
        return true;
    if (!WasChoiceStale())
        return false;
    *this = {};
    return CallDialog(dialog);
}

/// The dialog may replace the two blocks.
bool CPrinterSettings::CallDialog(PRINTDLGA& dialog) {
    // Ownership passes to the dialog for the call and comes back even after a cancel, since the
    // handles may have changed.
    dialog.hDevNames = m_devNames.release();
    dialog.hDevMode = m_devMode.release();
    const bool confirmed = PrintDlgA(&dialog);
    m_devNames.reset(dialog.hDevNames);
    m_devMode.reset(dialog.hDevMode);
    return confirmed;
}

std::string CPrinterSettings::GetName(WORD DEVNAMES::*offset) const {
    const LockedGlobal<DEVNAMES> names(m_devNames.get());
    // The offsets count characters from the start of the block. Without a block the name is empty.
    return names ? reinterpret_cast<const char*>(names.get()) + names.get()->*offset : "";
}

bool CPrinterSettings::IsDefaultPrinter() const {
    const LockedGlobal<DEVNAMES> names(m_devNames.get());
    return names && (names->wDefault & DN_DEFAULTPRN);
}

bool CPrinterSettings::IsSamePrinter(const CPrinterSettings& other) const {
    return GetName(&DEVNAMES::wDriverOffset) == other.GetName(&DEVNAMES::wDriverOffset) &&
           GetDeviceName() == other.GetDeviceName() && GetPortName() == other.GetPortName();
}

bool CPrinterSettings::PrintsInColor() const {
    const LockedGlobal<DEVMODEA> mode(m_devMode.get());
    // Without a settings block the printer counts as monochrome.
    return mode && mode->dmColor == DMCOLOR_COLOR;
}
