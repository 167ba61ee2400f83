/*
 * Carries out one print command: it asks for the printer and, if needed, for an output file, opens
 * the job, lays the document out and prints the chosen pages. The choices travel in a PrintOrder.
 * The view is checked after each dialog, after the job has been opened and before each page,
 * because the chart and the document may only be used while it lives.
 */
#include "viewer/frame/print/PrintCommand.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/Dialog.h"
#include "platform/win/Resources.h"
#include "platform/win/frame/PrintJob.h"
#include "viewer/frame/Application.h"
#include "viewer/frame/FrameResources.h"
#include "viewer/frame/print/PageLayout.h"
#include "viewer/frame/print/PrinterSettings.h"

namespace {

constexpr WORD kFirstPage = 1;
// The largest WORD. It serves as "to the end", since PrintPages stops at the last page of the
// layout.
constexpr WORD kLastPage = 0xFFFF;
constexpr std::size_t kLongestDocumentName = 31;

/// What the user has chosen in the dialogs.
struct PrintOrder {
    CPrinterSettings printer;
    // The job and the layout draw on this. RunPrintCommand declares the order before them, so it
    // outlives both.
    Unique<HDC> dc;
    int fromPage = kFirstPage;
    int toPage = kLastPage;  ///< Below `fromPage` for printing backwards.
    bool toFile = false;
    std::string outputPath;
};

std::string FillString(UINT id, std::string_view value) {
    return ReplaceFirst(LoadResourceString(id), "%s", value);
}

/// Shows what is being printed. No messages are dispatched during a job, so its button cannot stop one.
class CPrintingDialog : public CDialog {
public:
    CPrintingDialog(HWND owner, const std::string& documentName, const PrintOrder& order) : CDialog(IDD_PRINT_STATUS) {
        Create(owner);
        SetText(GetApplicationTitle());
        Item(IDC_PRINT_DOCUMENT).SetText(documentName);
        Item(IDC_PRINT_PRINTER).SetText(order.printer.GetDeviceName());
        Item(IDC_PRINT_PORT)
            .SetText(order.toFile ? FillString(IDS_PRINT_TO_FILE, FileNameOf(order.outputPath))
                                  : FillString(IDS_PRINT_ON_PORT, order.printer.GetPortName()));
        Show();
        UpdateWindow();
    }

    void ShowPage(int page) const {
        Item(IDC_PRINT_PAGE).SetText(FillString(IDS_PRINT_PAGE, std::to_string(page)));
        // Paints the new number at once; no paint message would be dispatched before the job ends.
        Item(IDC_PRINT_PAGE).UpdateWindow();
    }
};

bool AskForPrinter(HWND owner, PrintOrder& order) {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // PD_USEDEVMODECOPIES leaves copies to the printer driver, so each page is sent once here.
    dialog.Flags = PD_RETURNDC | PD_USEDEVMODECOPIES | PD_NOSELECTION;
    dialog.nFromPage = dialog.nMinPage = kFirstPage;
    dialog.nToPage = dialog.nMaxPage = kLastPage;
    if (!order.printer.DoPrintDialog(dialog))
        return false;

    order.dc.reset(dialog.hDC);
    order.toFile = dialog.Flags & PD_PRINTTOFILE;
    // Without a page range the defaults stay, which cover the whole document. A 0 in either field
    // is raised to 1.
    if (dialog.Flags & PD_PAGENUMS) {
        order.fromPage = std::max(dialog.nFromPage, kFirstPage);
        order.toPage = std::max(dialog.nToPage, kFirstPage);
    }
    // A confirmed dialog without a device context counts as cancelled.
    return order.dc != nullptr;
}

bool AskForOutputFile(HWND owner, PrintOrder& order) {
    const auto path = AskSaveFileName({.owner = owner,
                                       .filter = LoadResourceString(IDS_PRINT_FILE_FILTER),
                                       .defaultExtension = LoadResourceString(IDS_PRINT_FILE_EXTENSION),
                                       .path = LoadResourceString(IDS_PRINT_FILE_NAME),
                                       .title = LoadResourceString(IDS_PRINT_FILE_CAPTION)});
    order.outputPath = path.value_or("");
    return path.has_value();
}

void PrintPages(CPrintJob& job, const CPageLayout& layout, const PrintOrder& order, const CPrintingDialog& status,
                const CWndWatch& view) {
    const int step = order.toPage < order.fromPage ? -1 : 1;
    // The loop ends one step behind the last page, in either direction: 2 to 5 stops at 6, and 5
    // to 2 prints 5, 4, 3, 2 and stops at 1. Going forwards, it also ends after the last page that
    // exists.
    for (int page = order.fromPage; page != order.toPage + step && page <= layout.GetPageCount(); page += step) {
        status.ShowPage(page);
        // Leaving here skips Finish, so a job that was broken off is not completed.
        if (!view.IsAlive() || !job.PrintPage([&] { layout.PrintPage(page); }))
            return;
    }
    if (layout.GetPageCount() > 0)
        job.Finish();
}

}  // namespace

void RunPrintCommand(const CWnd& view, const CZYNChart& chart, const std::function<PrintDocument()>& getDocument) {
    const CWndWatch watch(view);
    // The dialogs belong to the top-level window, so that the whole frame is disabled while they
    // are open, not just the view.
    const HWND owner = GetAncestor(view.Handle(), GA_ROOT);
    PrintOrder order;
    if (!AskForPrinter(owner, order) || !watch.IsAlive())
        return;
    if (order.toFile && (!AskForOutputFile(owner, order) || !watch.IsAlive()))
        return;

    const std::string name = getDocument().name.substr(0, kLongestDocumentName);
    const CPrintingDialog status(owner, name, order);
    CDC printer(order.dc.get());
    CPrintJob job(printer, name, order.outputPath);  // Some drivers ask for a file here.
    if (!job.IsOpen() || !watch.IsAlive())
        return;
    // The document is fetched again after the last dialog, so that its present state is printed,
    // not the one from which the name was taken.
    const CPageLayout layout(printer, getDocument(), chart, !order.printer.PrintsInColor());
    PrintPages(job, layout, order, status, watch);
}
