#pragma once

#include <string>

#include "platform/win/Handles.h"

#include <commdlg.h>

/// A choice of printer, as the print dialog keeps it.
class CPrinterSettings {
public:
    /// Takes the system's default printer when it is forced, when nothing is held, or when the default printer was
    /// held and is now another.
    void UpdatePrinterSelection(bool forceDefaults);
    /// Shows the dialog on the held choice and keeps the new one. Whether it was confirmed.
    bool DoPrintDialog(PRINTDLGA& dialog);

    std::string GetDeviceName() const { return GetName(&DEVNAMES::wDeviceOffset); }
    std::string GetPortName() const { return GetName(&DEVNAMES::wOutputOffset); }
    bool PrintsInColor() const;

private:
    std::string GetName(WORD DEVNAMES::*offset) const;
    bool IsDefaultPrinter() const;
    bool IsSamePrinter(const CPrinterSettings& other) const;
    bool CallDialog(PRINTDLGA& dialog);

    UniqueGlobal m_devNames;
    UniqueGlobal m_devMode;
};
