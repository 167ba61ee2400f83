#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Paths are ANSI text; both kinds of slash separate folders.

/// The folder with its closing separator; empty for a bare name.
std::string_view FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);
/// From the last dot of the file name on; empty when the name has no dot.
std::string_view ExtensionOf(std::string_view path);
std::string_view WithoutExtension(std::string_view path);
/// Whether Windows takes the name for just what it says: an entry of a folder, not a path, stream, pattern or device.
bool IsPlainFileName(std::string_view name);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

/// Whether a file (not a folder) of that name is there. Asks the file system without opening the file, which
/// another program may be writing or deleting.
bool FileExists(const std::string& path);
/// None when the file cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);
[[nodiscard]] bool WriteWholeFile(const std::string& path, std::string_view content);

/// Reads a large file piece by piece through a buffer that stays in the cache.
class CFileReader {
public:
    explicit CFileReader(const std::string& path);

    /// What the file system claims; good for reserving memory only.
    std::size_t ExpectedSize() const { return m_expectedSize; }
    /// The last `keep` bytes of the previous piece, followed by new ones. None when the file cannot be opened or read.
    std::optional<std::string_view> ReadPiece(std::size_t keep);
    /// Whether the last piece reached the end of the file.
    bool AtEnd() const { return !m_file || std::feof(m_file.get()); }

private:
    UniqueFile m_file;
    std::size_t m_expectedSize;
    std::string m_buffer;
};

/// Creates or truncates a file and writes it through a buffer. A failure is remembered and reported by Close.
class CFileWriter {
public:
    explicit CFileWriter(const std::string& path);

    bool IsOpen() const { return m_file != nullptr; }

    void Write(std::string_view bytes) {
        m_buffer.append(bytes);
        if (m_buffer.size() >= kBufferSize)
            Flush();
    }

    /// Whether the file was created and every byte reached it. Without this call the end of the file is lost.
    [[nodiscard]] bool Close();

private:
    static constexpr std::size_t kBufferSize = 256 * 1024;

    void Flush();

    UniqueFile m_file;
    std::string m_buffer;
    bool m_failed = false;
};
