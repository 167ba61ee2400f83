#pragma once

#include "platform/desktop/MultiDocTemplate.h"

/// Titles the frame "document:kind of view". Without a document or a template the title stays.
void SetViewTitle(CMDIChildWnd& frame, const CMultiDocTemplate* docTemplate);
