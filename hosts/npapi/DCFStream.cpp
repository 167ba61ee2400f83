#include "hosts/npapi/DCFStream.h"

#include <algorithm>

#include "platform/base/Numeric.h"

std::int32_t CDCFStream::Write(std::int32_t offset, std::int32_t length, const char* bytes) {
    // Until the bytes are stored the file has a hole, also when that throws.
    if (std::exchange(m_failed, true) || offset < 0 || length < 0 || (length > 0 && !bytes))
        return -1;
    const std::int64_t stored = std::int64_t{std::max(offset, m_file.size)} + length;
    const std::int64_t end = std::max<std::int64_t>(Stream().end, stored);
    // No offset of the plug-in interface reaches further, in either width.
    if (end > INT32_MAX) {
        m_outOfMemory = true;
        return -1;
    }

    Stream().end = static_cast<std::uint32_t>(end);
    if (stored > m_capacity)
        Grow(stored, end);
    std::copy_n(bytes, length, m_file.block.get() + m_file.size);
    m_file.size += length;
    m_failed = false;
    return length;
}

/// An announced length is taken at once, unless the memory cannot give it, as the announcement may be false. Otherwise
/// a small file grows piece by piece, and a large one by halves.
void CDCFStream::Grow(std::int64_t size, std::int64_t announced) {
    if (m_capacity == 0 && announced > size) {
        try {
            return Reallocate(static_cast<std::int32_t>(announced));
        } catch (const std::bad_alloc&) {
            // What comes is collected as without an announcement.
        }
    }
    constexpr std::int32_t kSmallFile = 64 * 1024;
    const std::int64_t ahead = m_capacity < kSmallFile ? 0 : std::int64_t{m_capacity} * 3 / 2;
    try {
        Reallocate(Saturate<std::int32_t>(std::max(size, ahead)));
    } catch (const std::bad_alloc&) {
        m_outOfMemory = true;
        throw;
    }
}

void CDCFStream::Reallocate(std::int32_t capacity) {
    decltype(m_file.block) block(static_cast<char*>(NPN_MemAlloc(capacity)));
    std::ranges::copy(m_file.Bytes(), block.get());
    m_file.block = std::move(block);
    m_capacity = capacity;
}

NPError CDCFStream::DestroyStream(NPReason reason) {
    const auto receiver = m_receiver.lock();
    if (!receiver)
        return NPERR_GENERIC_ERROR;
    if (m_outOfMemory) {
        // What was collected makes room for the word.
        m_file = {};
        ReceivedFile word;
        word.url = Stream().url ? Stream().url : "";
        word.outOfMemory = true;
        (*receiver)(std::move(word));
        return NPERR_NO_ERROR;
    }
    // A browser may end a connection that the server closed early as if it were complete.
    const bool whole = static_cast<std::uint32_t>(m_file.size) >= m_announced;
    const std::string url = Stream().url ? Stream().url : "";
    if (reason == NPRES_DONE && !m_failed && m_file.size > 0 && whole) {
        m_file.url = url;
        (*receiver)(std::move(m_file));
    } else if (reason != NPRES_USER_BREAK) {
        ReceivedFile word;
        word.url = url;
        word.broken = true;
        (*receiver)(std::move(word));
    }
    return NPERR_NO_ERROR;
}
