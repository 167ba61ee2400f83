#pragma once

#include <string>

#include "platform/win/DC.h"

/// A colour PostScript printer for A4 at 600 dpi, which is the default printer while this lives.
/// Each job replaces snapshots/NAME.ps beside the test programs; Ghostscript turns that into pictures.
class TestPrinter {
public:
    explicit TestPrinter(const std::string& name);
    ~TestPrinter();

    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    /// Changes the printer's default settings.
    void SwitchColourOff() const;
    /// For a COwnedDC.
    HDC CreateContext() const;
    /// The PostScript of the last job that has ended.
    std::string Output() const;
    int CountPages() const;

private:
    void SetColour(short colour) const;
    std::string m_outputPath;
    HANDLE m_printer = nullptr;
};

/// A print job that ends with the scope.
class TestPrintJob {
public:
    explicit TestPrintJob(CDC& dc);
    ~TestPrintJob() { EndDoc(m_dc.Handle()); }

    void PrintPage(const auto& draw) {
        StartPage(m_dc.Handle());
        draw();
        EndPage(m_dc.Handle());
    }

private:
    CDC& m_dc;
};
