#include "platform/win/Resources.h"

#include "platform/base/Files.h"

std::string LoadResourceString(UINT id, HINSTANCE module) {
    // With a size of 0 the system hands out the resource itself.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? Narrow({text, static_cast<std::size_t>(length)}) : std::string();
}

Unique<HMENU> LoadResourceMenu(UINT id, HINSTANCE module) {
    return Unique<HMENU>(LoadMenuA(module, MAKEINTRESOURCEA(id)));
}

HCURSOR LoadResourceCursor(UINT id, HINSTANCE module) {
    return LoadCursorA(module, MAKEINTRESOURCEA(id));
}

std::wstring GetWideModulePath(HINSTANCE module) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(module, path.data(), CountOf(path))) == path.size())
        path.resize(2 * path.size());
    path.resize(length);
    return path;
}

std::string GetModulePath(HINSTANCE module) {
    return Narrow(GetWideModulePath(module));
}

std::string GetModuleFolder(HINSTANCE module) {
    return std::string(FolderOf(GetModulePath(module)));
}

void PinModuleAt(const void* address) {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       static_cast<const char*>(address), &module);
}
