/*
 * A size in centimetres and the dialog that lets the user edit it.
 */
#pragma once

#include "chart/control/ChartResources.h"
#include "platform/win/Dialog.h"

/// In centimetres.
struct PictureSize {
    double width = 10;
    double height = 10;
};

/// Asks for the size of an exported picture.
class CMetafileExportDlg : public CDialog {
public:
    explicit CMetafileExportDlg(PictureSize size) : CDialog(IDD_METAFILE_EXPORT), m_size(size) {}

    PictureSize GetSize() const { return m_size; }

private:
    static constexpr PictureSize kLargest = {30, 100};

    // The same member serves both directions: it fills the fields with the proposal and receives
    // what the user enters, so GetSize gives the proposal until then.
    void DoDataExchange(CDataExchange& exchange) override {
        exchange.Text(IDC_METAFILE_WIDTH, m_size.width);
        exchange.Range(m_size.width, 0, kLargest.width);
        exchange.Text(IDC_METAFILE_HEIGHT, m_size.height);
        exchange.Range(m_size.height, 0, kLargest.height);
    }

    PictureSize m_size;
};
