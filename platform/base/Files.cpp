/*
 * Splits paths, checks file names, and reads and writes files through the C library. ReadWholeFile
 * and CFileReader take the reported size as a hint and go by what fread delivers. CFileWriter
 * remembers a failure in m_failed and reports it only from Close, so a caller must look at that
 * result.
 */
#include "platform/base/Files.h"

#include <algorithm>
#include <cstring>

#include <sys/stat.h>

#include "platform/base/Text.h"

namespace {

/// What the file system claims, as a first guess only: devices and folders claim nonsense.
std::size_t ExpectedSize(std::FILE& file) {
    constexpr long kLargestGuess = 1L << 30;
    // A failed ftell gives -1, which ends as 0, the same as no guess.
    const long size = std::fseek(&file, 0, SEEK_END) == 0 ? std::ftell(&file) : 0;
    std::rewind(&file);
    return size > 0 && size <= kLargestGuess ? static_cast<std::size_t>(size) : 0;
}

/// A device keeps its meaning in every folder and with every extension. Ports can have superscript numbers.
bool IsDeviceName(std::string_view name) {
    // Only the part before the first dot counts, without blanks at its end, so "nul.tar.gz" and
    // "con .txt" are device names too.
    const std::string stem = ToUpper(TrimRight(name.substr(0, name.find('.'))));
    if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")))
        return IsDigit(stem[3]) || stem.find_first_of("\xB9\xB2\xB3") == 3;
    return stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$";
}

}  // namespace

std::string_view FolderOf(std::string_view path) {
    // Without a separator, npos + 1 is 0 and the folder is empty. The separator stays with the
    // folder, so folder and file name together give the path again.
    return path.substr(0, path.find_last_of("\\/:") + 1);
}

std::string_view FileNameOf(std::string_view path) {
    return path.substr(FolderOf(path).size());
}

std::string_view ExtensionOf(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    // The extension includes its dot: "a.tar.gz" gives ".gz". Without a dot, rfind gives npos,
    // which min turns into the end of the name and so an empty extension.
    return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view WithoutExtension(std::string_view path) {
    return path.substr(0, path.size() - ExtensionOf(path).size());
}

bool IsPlainFileName(std::string_view name) {
    const bool hasControl = std::ranges::any_of(name, [](unsigned char c) { return c < ' '; });
    return !name.empty() && !hasControl && name.find_first_of("\\/:*?\"<>|") == std::string_view::npos &&
           !name.ends_with('.') && !name.ends_with(' ') && !IsDeviceName(name);
}

bool FileExists(const std::string& path) {
#ifdef _WIN32
    // With 64-bit sizes, so that a file over 2 GB exists in both widths.
    struct _stat64 status {};
    return _stat64(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
#else
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
#endif
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const UniqueFile file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;

    // One byte more than expected, so that the first read also meets the end.
    std::string content(ExpectedSize(*file) + 1, '\0');
    std::size_t size = 0;
    // A full buffer means there may be more, so it doubles and reads on. A file of 10 bytes as
    // expected fills 10 of 11 and ends the loop at once; with a guess of 0 the buffer grows from 1
    // to 2, 4 and so on.
    while ((size += std::fread(&content[size], 1, content.size() - size, file.get())) == content.size())
        content.resize(2 * size);
    if (std::ferror(file.get()))
        return std::nullopt;
    content.resize(size);
    return content;
}

bool WriteWholeFile(const std::string& path, std::string_view content) {
    CFileWriter file(path);
    file.Write(content);
    return file.Close();
}

// Needs m_file declared before m_expectedSize in the class, because members are initialised in the
// order of their declaration.
CFileReader::CFileReader(const std::string& path)
    : m_file(std::fopen(path.c_str(), "rb")), m_expectedSize(m_file ? ::ExpectedSize(*m_file) : 0) {}

// Moves the last `keep` bytes of the previous piece to the front and reads new ones behind them.
// `keep` must not exceed the size of that piece. At the end of the file the result holds just the
// kept bytes. Each call overwrites the buffer, so earlier views become invalid.
std::optional<std::string_view> CFileReader::ReadPiece(std::size_t keep) {
    constexpr std::size_t kPieceSize = 256 * 1024;
    if (!m_file)
        return std::nullopt;
    std::memmove(m_buffer.data(), m_buffer.data() + m_buffer.size() - keep, keep);
    // Doubling keeps the time linear for a caller that keeps everything.
    m_buffer.resize(std::max(kPieceSize, 2 * keep));
    // Shrinks the buffer to what was read, because the next call counts `keep` back from its end.
    m_buffer.resize(keep + std::fread(&m_buffer[keep], 1, m_buffer.size() - keep, m_file.get()));
    if (std::ferror(m_file.get()))
        return std::nullopt;
    return m_buffer;
}

// Opening empties an existing file. A failure to open shows up in Flush, which sets m_failed.
CFileWriter::CFileWriter(const std::string& path) : m_file(std::fopen(path.c_str(), "wb")) {}

void CFileWriter::Flush() {
    if (!m_file || std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file.get()) != m_buffer.size())
        m_failed = true;
    // Emptied after a failure too, so that the buffer does not keep growing.
    m_buffer.clear();
}

bool CFileWriter::Close() {
    Flush();
    // fclose comes before the test of m_failed, so that the file is closed even when a write
    // failed. It can fail itself, when the C library writes out its last bytes.
    return m_file && std::fclose(m_file.release()) == 0 && !m_failed;
}
