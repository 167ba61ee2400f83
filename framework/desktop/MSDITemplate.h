#pragma once

#include "framework/Export.h"
#include "platform/desktop/MultiDocTemplate.h"

/// The template of one kind of view of the document that all templates of a CMSDIWinApp share.
class FRAMEWORK_API CMSDITemplate : public CMultiDocTemplate {
public:
    CMSDITemplate(UINT resourceId, CDocumentClass documentClass, CFrameClass frameClass, CViewClass viewClass)
        : CMultiDocTemplate(resourceId, documentClass, frameClass, viewClass) {}

    /// The next new document is numbered from here.
    void SetUntitleCount(UINT count) { SetUntitledCount(count); }
};
