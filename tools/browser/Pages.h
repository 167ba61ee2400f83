#pragma once

#include "tools/browser/EmbeddedControl.h"
#include "tools/browser/PluginInstance.h"

// The pages that the browser can show, as a page's author would write them.

constexpr char kViewerMimeType[] = "application/x-veldaplugin";
constexpr char kViewerProgId[] = "VELDAX.VeldaXCtrl.1";
constexpr char kRecorderProgId[] = "KVLX.KVLXCtrl.1";

std::unique_ptr<CPluginInstance> EmbedPlugin(const CPluginModule& module, const std::string& recordUrl,
                                             PageParameters attributes, CWindow page);
/// The page lies beside the record and names its files by their bare names.
std::unique_ptr<CEmbeddedControl> EmbedViewerControl(const std::string& recordUrl, PageParameters parameters,
                                                     CWindow page);
/// Names another record, as the page's script does for a control; a plug-in is handed it as a stream that it asked for.
void ShowNext(IEmbedding& viewer, const std::string& recordUrl);
/// Its script feeds a short trend.
std::unique_ptr<CEmbeddedControl> EmbedRecorder(CWindow page);

/// Whether a viewer shows a record, judged as a user would: its Save button is enabled, and its chart shows diagrams
/// with signals. An empty chart under a record's information is no record shown.
bool ShowsRecord(CWindow viewer);
