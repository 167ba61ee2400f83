#pragma once

#include <guiddef.h>

/// The identifiers of a control's module, as its IDL file has them.
struct HostIds {
    /// They are numbered on from the first.
    explicit constexpr HostIds(unsigned long first)
        : library(Make(first)),
          dispatch(Make(first + 1)),
          events(Make(first + 2)),
          control(Make(first + 3)),
          page(Make(first + 4)) {}

    GUID library;
    IID dispatch;
    IID events;
    CLSID control;
    CLSID page;

private:
    static constexpr GUID Make(unsigned long number) {
        return {number, 0x1B86, 0x4C3F, {0x9A, 0x71, 0xC0, 0x8E, 0x4F, 0x6B, 0x2D, 0x10}};
    }
};

constexpr HostIds kVeldaXIds(0x5D2E7A40);
constexpr HostIds kKVLXIds(0x5D2E7A50);
