#pragma once

#include <functional>

#include "hosts/npapi/NetscapePlugin.h"

struct BrowserMemoryFreer {
    void operator()(char* block) const { NPN_MemFree(block); }
};

/// A whole file in the browser's memory, or word of one that the memory could not hold or that did not arrive whole.
struct ReceivedFile {
    std::string url;
    std::unique_ptr<char, BrowserMemoryFreer> block;
    std::int32_t size = 0;
    bool outOfMemory = false;  ///< Then there are no bytes.
    bool broken = false;       ///< The stream ended short, empty or with an error; then there are no bytes.

    std::string_view Bytes() const { return {block.get(), static_cast<std::size_t>(size)}; }
};

/// Collects a stream whole, and hands it over only when it has ended normally with every byte that the browser
/// announced. A stream that the memory cannot hold is told as it ends, however it ends; one that ends otherwise is
/// told as broken, unless the user or the plug-in stopped it.
class CDCFStream : public CNetscapeStream {
public:
    using Receiver = std::function<void(ReceivedFile)>;

    /// The receiver belongs to the instance, which may end before the stream does.
    CDCFStream(NPStream& stream, std::weak_ptr<Receiver> receiver)
        : CNetscapeStream(stream), m_receiver(std::move(receiver)), m_announced(stream.end) {}

    std::int32_t Write(std::int32_t offset, std::int32_t length, const char* bytes) override;
    NPError DestroyStream(NPReason reason) override;

private:
    void Grow(std::int64_t size, std::int64_t announced);
    void Reallocate(std::int32_t capacity);

    std::weak_ptr<Receiver> m_receiver;
    ReceivedFile m_file;
    std::uint32_t m_announced;  // 0 when the browser does not know the length.
    std::int32_t m_capacity = 0;
    bool m_failed = false;
    bool m_outOfMemory = false;
};
