/*
 * Installs a PostScript printer whose port is a file, makes it the default, and reads that file
 * back as the result of a print job. The constructor clears away leftovers, installs the driver
 * from a description written on the spot, and only then adds the printer, which refers to the
 * driver by name. Colour is switched through the user's settings of the printer. The destructor
 * deletes the printer but leaves the output file.
 */
#include "tools/testing/TestPrinter.h"

#include <gtest/gtest.h>
#include <winspool.h>

#include "platform/base/Files.h"
#include "tools/testing/Desktop.h"

namespace {

// Names both the driver and the printer. It is not const because the Windows structures take plain
// char pointers.
char kPrinterName[] = "Velda Test Printer";

// Lengths are in points, 72 to the inch: A4 is 595 by 842, and a margin of 12 leaves 12 to 583
// across and 12 to 830 down.
constexpr char kDescription[] = R"ppd(*PPD-Adobe: "4.3"
*NickName: "Velda Test Printer"
*LanguageLevel: "2"
*ColorDevice: True
*TTRasterizer: Type42
*DefaultResolution: 600dpi
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "12 12 583 830"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
)ppd";

void InstallDriver() {
    char folder[MAX_PATH] = {};
    DWORD needed = 0;
    GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), CountOf(folder), &needed);
    CreateDirectoryA(folder, nullptr);
    std::string description = SnapshotFolder() + "velda.ppd";
    // A failed assertion leaves only this function; the constructor goes on and then tries to add
    // the printer.
    ASSERT_TRUE(WriteWholeFile(description, kDescription));

    char driverFile[] = "wineps.drv";
    DRIVER_INFO_2A driver{3, kPrinterName, nullptr, driverFile, description.data(), driverFile};
    ASSERT_TRUE(AddPrinterDriverExA(nullptr, 2, reinterpret_cast<BYTE*>(&driver),
                                    APD_COPY_ALL_FILES | APD_COPY_FROM_DIRECTORY));
}

void RemovePrinter(HANDLE printer) {
    // Deleting needs the open handle, so closing comes second.
    DeletePrinter(printer);
    ClosePrinter(printer);
}

}  // namespace

TestPrinter::TestPrinter(const std::string& name) : m_outputPath(SnapshotFolder() + name + ".ps") {
    if (OpenPrinterA(kPrinterName, &m_printer, nullptr))
        RemovePrinter(m_printer);  // Left by a test that crashed.
    // Otherwise Output could return the pages of an earlier run.
    DeleteFileA(m_outputPath.c_str());
    InstallDriver();

    char processor[] = "WinPrint";
    char dataType[] = "RAW";
    PRINTER_INFO_2A printer{};
    printer.pPrinterName = printer.pDriverName = kPrinterName;
    // With a file path as its port, the printer writes its jobs to that file.
    printer.pPortName = m_outputPath.data();
    printer.pPrintProcessor = processor;
    printer.pDatatype = dataType;
    m_printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    EXPECT_TRUE(m_printer && SetDefaultPrinterA(kPrinterName));
    // The user's settings of a printer outlive it, and an earlier test may have switched its colour off.
    if (m_printer)
        SetColour(DMCOLOR_COLOR);
}

TestPrinter::~TestPrinter() {
    RemovePrinter(m_printer);
}

void TestPrinter::SwitchColourOff() const {
    SetColour(DMCOLOR_MONOCHROME);
}

void TestPrinter::SetColour(short colour) const {
    // The first call only asks for the size, as a driver may keep private data behind the DEVMODE.
    // The second fills in the current settings, so that nothing but the colour changes.
    std::vector<BYTE> settings(DocumentPropertiesA(nullptr, m_printer, kPrinterName, nullptr, nullptr, 0));
    PRINTER_INFO_9A info{reinterpret_cast<DEVMODEA*>(settings.data())};
    DocumentPropertiesA(nullptr, m_printer, kPrinterName, info.pDevMode, nullptr, DM_OUT_BUFFER);
    info.pDevMode->dmColor = colour;
    // Without this flag dmColor does not count as set.
    info.pDevMode->dmFields |= DM_COLOR;
    // Level 9 holds the settings of the current user, not those of the whole machine.
    EXPECT_TRUE(SetPrinterA(m_printer, 9, reinterpret_cast<BYTE*>(&info), 0));
}

HDC TestPrinter::CreateContext() const {
    return CreateDCA("WINSPOOL", kPrinterName, nullptr, nullptr);
}

std::string TestPrinter::Output() const {
    // Empty when the file cannot be read, for instance before the first job; CountPages then gives
    // 0.
    return ReadWholeFile(m_outputPath).value_or("");
}

int TestPrinter::CountPages() const {
    const std::string output = Output();
    int pages = 0;
    // The colon right after the word keeps the total in a "%%Pages: 2" line from counting as a
    // page.
    for (auto at = output.find("%%Page:"); at != output.npos; at = output.find("%%Page:", at + 1))
        ++pages;
    return pages;
}

TestPrintJob::TestPrintJob(CDC& dc) : m_dc(dc) {
    const DOCINFOA document{sizeof document, "Test", nullptr, nullptr, 0};
    EXPECT_GT(StartDocA(dc.Handle(), &document), 0);
}
