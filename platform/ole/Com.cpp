/*
 * Turns exceptions into HRESULTs and copies data into memory that a COM caller frees.
 */
#include "platform/ole/Com.h"

#include <cstring>
#include <new>

HRESULT ResultFromException() noexcept {
    try {
        // Rethrows the current exception to sort it by type, so this must be called from within a
        // catch block.
        throw;
    } catch (const CComError& error) {
        return error.Result();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

void* AllocateForCaller(const void* content, std::size_t size) {
    void* copy = CoTaskMemAlloc(size);
    if (!copy)
        throw std::bad_alloc();
    return size > 0 ? std::memcpy(copy, content, size) : copy;
}

wchar_t* AllocateForCaller(std::string_view text) {
    const std::wstring wide = Widen(text);
    // The extra character is the terminating null.
    return static_cast<wchar_t*>(AllocateForCaller(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)));
}
