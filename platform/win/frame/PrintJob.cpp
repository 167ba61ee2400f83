#include "platform/win/frame/PrintJob.h"

#include <utility>

CPrintJob::CPrintJob(CDC& printer, const std::string& name, const std::string& outputPath) : m_printer(printer) {
    const DOCINFOA document{sizeof document, name.c_str(), outputPath.empty() ? nullptr : outputPath.c_str(), nullptr,
                            0};
    m_open = StartDocA(printer.Handle(), &document) > 0;
}

CPrintJob::~CPrintJob() {
    if (m_open)
        AbortDoc(m_printer.Handle());
}

bool CPrintJob::PrintPage(const std::function<void()>& draw) {
    if (StartPage(m_printer.Handle()) <= 0)
        return false;
    draw();
    return EndPage(m_printer.Handle()) > 0;
}

void CPrintJob::Finish() {
    if (std::exchange(m_open, false))
        EndDoc(m_printer.Handle());
}
