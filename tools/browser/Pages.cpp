/*
 * Builds the pages for a plug-in, a viewer control and a recorder control, hands a viewer its next
 * record, and judges whether it shows one. RecordParameters is shared by the first page of a
 * control and by ShowNext, so both name a record's files by the same rules. The loads that begin
 * here go on only while the caller pumps messages.
 */
#include "tools/browser/Pages.h"

#include <commctrl.h>

#include <cmath>

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "tools/common/WindowTools.h"

std::unique_ptr<CPluginInstance> EmbedPlugin(const CPluginModule& module, const std::string& recordUrl,
                                             PageParameters attributes, CWindow page) {
    // The record's URL goes in after the page's own attributes, as the src that the plug-in sees
    // on creation.
    attributes.emplace_back("src", recordUrl);
    auto instance = std::make_unique<CPluginInstance>(module, attributes);
    instance->CreatePluginWindow(page.Handle(), page.GetClientRect());
    // Asked for last, so that the plug-in has its window before the stream comes.
    instance->Request(recordUrl);
    return instance;
}

namespace {

/// The parameters that name a record's files, as the page names them.
PageParameters RecordParameters(const std::string& name) {
    const std::string extension(ExtensionOf(name));
    if (!EqualsNoCase(extension, ".cfg"))
        return {{EqualsNoCase(extension, ".ztf") ? "ZTF" : "SRC", name}};
    const auto sibling = [&](const char* ending) {
        // The siblings follow the case of the extension: "b.CFG" leads to "b.DAT" and "b.HDR", but
        // "b.cfg" and "b.Cfg" lead to "b.dat" and "b.hdr". This matters where file names are
        // case-sensitive, as on many web servers.
        return std::string(WithoutExtension(name)) + (extension == ".CFG" ? ToUpper(ending) : ending);
    };
    return {{"CFG", name}, {"DAT", sibling(".dat")}, {"HDR", sibling(".hdr")}};
}

}  // namespace

std::unique_ptr<CEmbeddedControl> EmbedViewerControl(const std::string& recordUrl, PageParameters parameters,
                                                     CWindow page) {
    // Bare names suffice, because the record's URL is also passed as the page's URL, against which
    // they are resolved.
    std::ranges::copy(RecordParameters(std::string(FileNameOf(recordUrl))), std::back_inserter(parameters));
    return std::make_unique<CEmbeddedControl>(kViewerProgId, parameters, recordUrl, page.Handle(),
                                              page.GetClientRect());
}

void ShowNext(IEmbedding& viewer, const std::string& recordUrl) {
    if (auto* plugin = dynamic_cast<CPluginInstance*>(&viewer)) {
        plugin->Request(recordUrl);
    } else if (const auto* control = dynamic_cast<CEmbeddedControl*>(&viewer)) {
        // Here the names keep their full URL, as the next record may lie in another folder than
        // the page. For a .cfg, three properties are set one after the other: CFG, DAT, HDR.
        for (const auto& [name, value] : RecordParameters(recordUrl))
            control->Script().Put(name.c_str(), value);
    }
}

std::unique_ptr<CEmbeddedControl> EmbedRecorder(CWindow page) {
    // The numbers tie each AddData call to the signal that AddSignal declared.
    enum Signal : short { kCurrent1 = 1, kCurrent2, kVoltage, kBreaker };
    enum Type : short { kBinary, kAnalog };
    auto recorder = std::make_unique<CEmbeddedControl>(kRecorderProgId, PageParameters(), "about:blank", page.Handle(),
                                                       page.GetClientRect());
    const CDispatchDriver script = recorder->Script();
    script.Call("AddSignal", kCurrent1, "IL1", "Currents in A", kAnalog);
    script.Call("AddSignal", kCurrent2, "IL2", "Currents in A", kAnalog);
    script.Call("AddSignal", kVoltage, "UL12", "Voltage in kV", kAnalog);
    script.Call("AddSignal", kBreaker, "Breaker closed", "States", kBinary);
    // One point a second, from 0 to 30. The breaker is open from 18 to 21, where both currents are
    // 0 and the voltage is 112. At second 0 the load is 320, which gives 272 for IL2 and 112 - 4 =
    // 108 for UL12.
    for (int second = 0; second <= 30; ++second) {
        const bool closed = second < 18 || second >= 22;
        const double load = closed ? 320 + 6 * second + 25 * std::sin(second / 2.0) : 0;
        script.Call("AddData", kCurrent1, second, load);
        script.Call("AddData", kCurrent2, second, 0.85 * load);
        script.Call("AddData", kVoltage, second, 112 - load / 80);
        script.Call("AddData", kBreaker, second, closed ? 1 : 0);
    }
    return recorder;
}

bool ShowsRecord(CWindow viewer) {
    constexpr WPARAM kSaveCommand = 32803;
    const CWindow toolbar = FindDescendant(viewer, TOOLBARCLASSNAMEA);
    if (toolbar.Send(TB_ISBUTTONENABLED, kSaveCommand) <= 0)
        return false;
    const CWindow chartWindow = FindDescendant(viewer, "VeldaControl");
    // The chart's window object must live in this process and be an IDispatch itself. If there is
    // none, the cast gives null, and no record counts as shown.
    auto* const chart = dynamic_cast<IDispatch*>(CWnd::FromHandle(chartWindow.Handle()));
    // Windows calls a window visible only if its parents are too, so a chart on a hidden page does
    // not count.
    if (!chart || !IsWindowVisible(chartWindow.Handle()))
        return false;
    const CDispatchDriver driver(chart);
    return driver.Get<int>("NumDiagrams") > 0 && driver.Get<int>("NumSignals") > 0;
}
