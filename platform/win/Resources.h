#pragma once

#include <string>

#include "platform/win/Handles.h"

/// Empty when the module has no such string.
std::string LoadResourceString(UINT id, HINSTANCE module = ThisModule());
Unique<HMENU> LoadResourceMenu(UINT id, HINSTANCE module = ThisModule());
/// The system keeps the cursor until the module is unloaded.
HCURSOR LoadResourceCursor(UINT id, HINSTANCE module = ThisModule());

std::wstring GetWideModulePath(HINSTANCE module = ThisModule());
std::string GetModulePath(HINSTANCE module = ThisModule());
/// With its closing backslash.
std::string GetModuleFolder(HINSTANCE module = ThisModule());

/// Keeps the module that holds the address loaded until the process ends. Code that runs a modal loop needs this when
/// its last user may end, and unload it, under that loop.
void PinModuleAt(const void* address);
