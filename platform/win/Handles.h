#pragma once

#include <memory>
#include <type_traits>

#include "platform/win/Win32.h"

struct HandleCloser {
    void operator()(HPEN pen) const { DeleteObject(pen); }
    void operator()(HBRUSH brush) const { DeleteObject(brush); }
    void operator()(HFONT font) const { DeleteObject(font); }
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
    void operator()(HRGN region) const { DeleteObject(region); }
    void operator()(HDC dc) const { DeleteDC(dc); }
    void operator()(HENHMETAFILE metafile) const { DeleteEnhMetaFile(metafile); }
    void operator()(HMETAFILE metafile) const { DeleteMetaFile(metafile); }
    void operator()(HMENU menu) const { DestroyMenu(menu); }
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
    void operator()(HKEY key) const { RegCloseKey(key); }
    void operator()(HMODULE library) const { FreeLibrary(library); }
};

/// Owns a handle of one of the types above: `Unique<HMENU> menu(CreatePopupMenu());`.
template <class Handle>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, HandleCloser>;

struct KernelHandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueKernelHandle = std::unique_ptr<void, KernelHandleCloser>;

struct GlobalFreer {
    void operator()(HGLOBAL block) const { GlobalFree(block); }
};
using UniqueGlobal = std::unique_ptr<void, GlobalFreer>;

/// The content of a movable memory block, for the scope. Null for a null block.
template <class T>
class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL block)
        : m_block(block), m_content(block ? static_cast<T*>(GlobalLock(block)) : nullptr) {}
    ~LockedGlobal() {
        if (m_content)
            GlobalUnlock(m_block);
    }

    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;

    T* get() const { return m_content; }
    T* operator->() const { return m_content; }
    explicit operator bool() const { return m_content != nullptr; }

private:
    HGLOBAL m_block;
    T* m_content;
};
