/*
 * Offers zip extraction as a plain exported call and turns its outcome into callback reports and a
 * count. UnzDllExec passes the command to Execute, which checks it, loads the whole archive into
 * memory and runs ExtractZip with handlers that lead back to Report. Exceptions become reports in
 * UnzDllExec, because they must not cross the boundary of the library.
 */
#include "platform/unzip/UnzDll.h"

#include <algorithm>

#include "platform/base/Files.h"
#include "platform/base/Numeric.h"
#include "platform/unzip/ZipExtraction.h"

namespace {

constexpr std::int32_t kVersion = 100;

void Report(const UnzipCommand& command, ZipError error, std::string_view text, std::uint32_t fileSize = 0) {
    if (!command.callback)
        return;
    const UnzipAction action = error == ZipError::None ? UnzipAction::FileExtracted : UnzipAction::Message;
    UnzipReport report{command.window, command.caller, kVersion, 0, action, error, fileSize, {}};
    // string_view::copy adds no terminator. The braces above zeroed the buffer, and stopping at
    // 511 characters keeps its last zero.
    text.copy(report.text, sizeof report.text - 1);
    command.callback(&report);
}

bool IsValid(const UnzipCommand& command) {
    // The count is tested as the index of the last pattern, before the patterns are walked: 8
    // gives 7, the last slot, and 0 gives -1.
    return command.checkValue == kUnzipCheckValue && command.archive &&
           std::ranges::all_of(command.modes, [](BOOL mode) { return !mode; }) &&
           IsValidIndex(command.patterns, command.patternCount - 1LL) &&
           std::all_of(command.patterns, command.patterns + command.patternCount, std::identity());
}

// The count belongs to the caller, so files already unpacked still count when an exception ends
// the work.
void Execute(const UnzipCommand& command, std::int32_t& extracted) {
    if (!IsValid(command))
        throw CZipException(ZipError::BadCommand);
    const std::optional<std::string> archive = ReadWholeFile(command.archive);
    if (!archive)
        throw CZipException(ZipError::CannotRead);

    ZipExtraction extraction;
    extraction.patterns.assign(command.patterns, command.patterns + command.patternCount);
    extraction.overwrite = command.overwrite != FALSE;
    extraction.onExtracted = [&](const std::string& name, std::uint32_t size) {
        ++extracted;
        Report(command, ZipError::None, name, size);
    };
    extraction.onError = [&](ZipError error, const std::string& message) { Report(command, error, message); };
    ExtractZip(AsBytes(*archive), extraction);
}

}  // namespace

std::int32_t WINAPI GetUnzDllVersion() {
    return kVersion;
}

std::int32_t WINAPI UnzDllExec(const UnzipCommand* command) {
    if (!command)
        return 0;
    std::int32_t extracted = 0;
    try {
        Execute(*command, extracted);
    } catch (const CZipException& failure) {
        Report(*command, failure.Error(), failure.what());
    } catch (const std::exception&) {
        Report(*command, ZipError::TooLarge, "There is not enough memory.");
    }
    return extracted;
}
