/*
 * Loads an unzip library at run time and has it unpack an archive, collecting what it reports.
 * Loading must come first, since extraction without the library returns empty lists. During the
 * run the library calls back into OnReport, which finds the result to fill through the caller
 * pointer in the command.
 */
#include "viewer/readers/InfoZip.h"

#include <cstring>
#include <filesystem>

#include "platform/base/Numeric.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/Text.h"

namespace {

constexpr const char* kComtradePatterns[] = {"*.cfg", "*.dat", "*.hdr"};

template <class Function>
void FindEntryPoint(HMODULE library, const char* name, Function*& function) {
    // A missing export gives null, which IsUnzipLoaded then sees.
    function = reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

/// Only takes notes: a message box would let the browser run on in our current directory.
BOOL WINAPI OnReport(UnzipReport* report) {
    auto& extraction = *static_cast<CInfoZip::Extraction*>(report->caller);
    // The length is bounded because a text that fills the whole field may have no terminator.
    const std::string text(report->text, strnlen(report->text, sizeof report->text));
    if (report->error != ZipError::None)
        extraction.errors.push_back(Printf("Zip error %d:\n%s", static_cast<int>(report->error), text.c_str()));
    if (report->action == UnzipAction::FileExtracted)
        extraction.names.push_back(text);
    return FALSE;
}

}  // namespace

bool CInfoZip::LoadUnzip(const std::string& path) {
    if (IsUnzipLoaded())
        return true;
    // With this flag the DLLs that the library itself needs are searched for in its own folder
    // first.
    m_library.reset(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!m_library) {
        m_error = Error::LoadFailed;
        return false;
    }
    FindEntryPoint(m_library.get(), "GetUnzDllVersion", m_getVersion);
    FindEntryPoint(m_library.get(), "UnzDllExec", m_execute);
    if (!IsUnzipLoaded())
        m_error = Error::EntryPointMissing;
    return IsUnzipLoaded();
}

std::int32_t CInfoZip::GetUnzDllVersion() {
    if (IsUnzipLoaded())
        return m_getVersion();
    m_error = Error::NotLoaded;
    return 0;
}

CInfoZip::Extraction CInfoZip::Extract(const std::string& archive, const std::string& folder) {
    Extraction extraction;
    UnzipCommand command;
    command.caller = &extraction;
    command.version = GetUnzDllVersion();
    command.callback = OnReport;
    command.overwrite = TRUE;
    command.archive = archive.c_str();
    command.patternCount = CountOf(kComtradePatterns);
    std::ranges::copy(kComtradePatterns, command.patterns);

    // Kept in UTF-16, since the browser's directory need not have a name in the ANSI code page.
    std::error_code failure;
    const std::filesystem::path previous = std::filesystem::current_path(failure);
    // Without a known previous directory nothing is changed, as there would be no way back.
    if (!IsUnzipLoaded() || failure || !SetCurrentDirectoryA(folder.c_str()))
        return extraction;
    // The current directory belongs to the whole process, and Windows does not remove a folder
    // while it is current, so the caller can delete it only after this has run.
    const ScopeExit restore([&] { SetCurrentDirectoryW(previous.c_str()); });
    m_execute(&command);
    return extraction;
}
