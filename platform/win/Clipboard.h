#pragma once

#include "platform/win/DC.h"

/// Replaces the content of the clipboard, which it keeps open for the scope. What the clipboard refuses is freed.
class CClipboardWriter {
public:
    explicit CClipboardWriter(HWND owner);
    ~CClipboardWriter();

    CClipboardWriter(const CClipboardWriter&) = delete;
    CClipboardWriter& operator=(const CClipboardWriter&) = delete;

    void Put(Unique<HENHMETAFILE> picture);
    void Put(CMetafilePicture picture);

private:
    bool m_open;
};
