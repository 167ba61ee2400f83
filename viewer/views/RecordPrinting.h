#pragma once

#include "viewer/frame/print/PrintDocument.h"
#include "viewer/model/Record.h"

/// The present values of the fields that do not come from a record. The page number is that of the last printed page.
FieldContext GetFieldContext();

/// The header, the footer and the information lines that the record's settings ask for. It refers to the record.
PrintDocument MakePrintDocument(CRecord& record, int wrapAfter);
