/*
 * Lets the user enter a width and a height and hands them to the copy function given at
 * construction. OnOK moves the fields through DoDataExchange into the members, which keep the
 * sizes for the next opening.
 */
#include "viewer/frame/chart/DialogExportClipboard.h"

#include "viewer/frame/Application.h"
#include "viewer/frame/FrameResources.h"
#include "viewer/frame/language/LanguageTable.h"

namespace {

constexpr double kLargestSize = 100;

constexpr TextId kLabels[] = {TEXT_ID(IDC_STATIC_SIZE), TEXT_ID(IDC_STATIC_WIDTH), TEXT_ID(IDC_STATIC_HEIGHT),
                              TEXT_ID(IDOK), TEXT_ID(IDCANCEL)};

// A missing or empty translation leaves the text of the dialog resource.
void Translate(CWindow window, const char* key) {
    if (const std::string text = GetLanguageText(key); !text.empty())
        window.SetText(text);
}

/// A refused size is not kept.
void ExchangeSize(CDataExchange& exchange, int id, double& size) {
    // The member changes only after the range check, so an entry of 150 leaves the old size.
    double value = size;
    exchange.Text(id, value);
    exchange.Range(value, 0, kLargestSize);
    size = value;
}

}  // namespace

CDialogExportClipboard::CDialogExportClipboard(Copy copy) : CDialog(IDD_CLIPBOARD_EXPORT), m_copy(std::move(copy)) {}

void CDialogExportClipboard::OnInitDialog() {
    CDialog::OnInitDialog();
    Translate(*this, "IDD_CLIPBOARD_EXPORT");
    for (const TextId label : kLabels)
        Translate(Item(label.id), label.key);
}

void CDialogExportClipboard::DoDataExchange(CDataExchange& exchange) {
    ExchangeSize(exchange, IDC_HEIGHT, m_height);
    ExchangeSize(exchange, IDC_WIDTH, m_width);
}

void CDialogExportClipboard::OnOK() {
    // Refused input keeps the dialog open and copies nothing.
    if (!UpdateData(Exchange::FromControls))
        return;
    m_copy(m_width, m_height);
    EndDialog(IDOK);
}
