#pragma once

// What a DLL's own export macro expands to while the DLL is built, and for its users.
#ifdef _WIN32
#define MODULE_EXPORT __declspec(dllexport)
#define MODULE_IMPORT __declspec(dllimport)
#else
#define MODULE_EXPORT
#define MODULE_IMPORT
#endif
