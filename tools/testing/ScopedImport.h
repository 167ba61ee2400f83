#pragma once

#include <cstddef>

/// While this lives, a loaded module calls the replacement in place of a function that it imports by name.
class ScopedImport {
public:
    template <class Function>
    ScopedImport(const char* module, const char* function, Function* replacement)
        : m_slot(FindSlot(module, function)), m_saved(Exchange(reinterpret_cast<void*>(replacement))) {}
    ~ScopedImport() { Exchange(m_saved); }

    ScopedImport(const ScopedImport&) = delete;
    ScopedImport& operator=(const ScopedImport&) = delete;

private:
    static void** FindSlot(const char* module, const char* function);
    void* Exchange(void* target) const;

    void** m_slot;
    void* m_saved;
};

/// While this lives, the C++ runtime refuses the calling thread any block larger than the size, as it does when the
/// address space has no larger room left. Other threads, such as a test's server, go on as before.
class ScopedMemoryLimit {
public:
    explicit ScopedMemoryLimit(std::size_t largestBlock);
    ~ScopedMemoryLimit();

    ScopedMemoryLimit(const ScopedMemoryLimit&) = delete;
    ScopedMemoryLimit& operator=(const ScopedMemoryLimit&) = delete;

private:
    std::size_t m_saved;
    ScopedImport m_malloc;
};
