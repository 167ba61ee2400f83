#pragma once

#include <functional>

#include "platform/win/Dialog.h"

/// Asks for the size of the picture that goes to the clipboard, and remembers it for the next time.
class CDialogExportClipboard : public CDialog {
public:
    /// The sizes are in centimetres.
    using Copy = std::function<void(double width, double height)>;

    explicit CDialogExportClipboard(Copy copy);

private:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& exchange) override;
    void OnOK() override;

    Copy m_copy;
    double m_height = 25;
    double m_width = 16;
};
