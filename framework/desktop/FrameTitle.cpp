/*
 * Joins the active document's title and the template's window title with a colon, as in
 * "Plan:Table".
 */
#include "framework/desktop/FrameTitle.h"

#include "platform/desktop/MDIChildWnd.h"

void SetViewTitle(CMDIChildWnd& frame, const CMultiDocTemplate* docTemplate) {
    if (const CDocument* document = frame.GetActiveDocument(); document && docTemplate)
        frame.SetText(document->GetTitle() + ":" + docTemplate->GetDocString(DocString::WindowTitle));
}
