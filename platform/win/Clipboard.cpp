/*
 * Opens and empties the clipboard on construction, offers it pictures, and closes it on
 * destruction.
 */
#include "platform/win/Clipboard.h"

#include <tuple>

CClipboardWriter::CClipboardWriter(HWND owner) : m_open(OpenClipboard(owner)) {
    if (m_open)
        EmptyClipboard();
}

CClipboardWriter::~CClipboardWriter() {
    if (m_open)
        CloseClipboard();
}

void CClipboardWriter::Put(Unique<HENHMETAFILE> picture) {
    // Once SetClipboardData succeeds the system owns the handle, so it must not be freed here.
    if (m_open && picture && SetClipboardData(CF_ENHMETAFILE, picture.get()))
        std::ignore = picture.release();
}

void CClipboardWriter::Put(CMetafilePicture picture) {
    if (m_open && picture.Handle() && SetClipboardData(CF_METAFILEPICT, picture.Handle()))
        picture.Release();
}
