/*
 * Redirects a loaded module's calls by overwriting the address in its import table that those
 * calls go through. FindSlot walks the module's PE headers to that address, and Exchange swaps it,
 * once to install the replacement and once to put the old one back. The memory limit uses this to
 * place LimitedMalloc before the C++ runtime's malloc.
 */
#include "tools/testing/ScopedImport.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/win/Win32.h"

namespace {

template <class T>
T* At(HMODULE module, std::uintptr_t offset) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(module) + offset);
}

std::size_t g_largestBlock = SIZE_MAX;
DWORD g_limitedThread = 0;

void* LimitedMalloc(std::size_t size) {
    // With a limit of 1000, the limited thread gets a block of 1000 bytes but null for 1001.
    return GetCurrentThreadId() == g_limitedThread && size > g_largestBlock ? nullptr : std::malloc(size);
}

}  // namespace

void** ScopedImport::FindSlot(const char* module, const char* function) {
    const HMODULE base = GetModuleHandleA(module);
    const auto* headers = At<IMAGE_NT_HEADERS>(base, At<IMAGE_DOS_HEADER>(base, 0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(base, imports); library->Name; ++library) {
        void** slot = At<void*>(base, library->FirstThunk);
        // Two tables run in parallel: one keeps the names, the other holds the addresses that the
        // loader filled in. Both pointers must advance together.
        for (const auto* name = At<std::uintptr_t>(base, library->OriginalFirstThunk); *name; ++name, ++slot) {
            // An import by ordinal has no name to compare.
            if (!IMAGE_SNAP_BY_ORDINAL(*name) &&
                std::string_view(At<char>(base, *name + offsetof(IMAGE_IMPORT_BY_NAME, Name))) == function)
                return slot;
        }
    }
    throw std::runtime_error(std::string(module) + " does not import " + function);
}

void* ScopedImport::Exchange(void* target) const {
    DWORD protection = 0;
    // The table's page may be read-only, so it is made writable for the swap and then gets its old
    // protection back.
    VirtualProtect(m_slot, sizeof *m_slot, PAGE_READWRITE, &protection);
    void* const before = std::exchange(*m_slot, target);
    VirtualProtect(m_slot, sizeof *m_slot, protection, &protection);
    return before;
}

ScopedMemoryLimit::ScopedMemoryLimit(std::size_t largestBlock)
    : m_saved(std::exchange(g_largestBlock, largestBlock)), m_malloc("libstdc++-6.dll", "malloc", &LimitedMalloc) {
    g_limitedThread = GetCurrentThreadId();
}

ScopedMemoryLimit::~ScopedMemoryLimit() {
    // Lifts the limit first; the member's destructor then puts malloc back.
    g_largestBlock = m_saved;
}
