#pragma once

#include <functional>

#include "platform/win/Wnd.h"
#include "viewer/frame/chart/ZYNChart.h"
#include "viewer/frame/print/PrintDocument.h"

/// Asks for a printer and prints the document with the chart, which may be an empty wrapper. Failures are silent.
/// Once the view has ended under one of the dialogs, nothing that belongs to it is used any more.
void RunPrintCommand(const CWnd& view, const CZYNChart& chart, const std::function<PrintDocument()>& getDocument);
