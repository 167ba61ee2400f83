#include "tools/browser/Pages.h"

#include <commctrl.h>

#include <cmath>

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "tools/common/WindowTools.h"

std::unique_ptr<CPluginInstance> EmbedPlugin(const CPluginModule& module, const std::string& recordUrl,
                                             PageParameters attributes, CWindow page) {
    attributes.emplace_back("src", recordUrl);
    auto instance = std::make_unique<CPluginInstance>(module, attributes);
    instance->CreatePluginWindow(page.Handle(), page.GetClientRect());
    instance->Request(recordUrl);
    return instance;
}

std::unique_ptr<CEmbeddedControl> EmbedViewerControl(const std::string& recordUrl, PageParameters parameters,
                                                     CWindow page) {
    const std::string name(FileNameOf(recordUrl));
    const std::string extension(ExtensionOf(name));
    if (EqualsNoCase(extension, ".cfg")) {
        const auto sibling = [&](const char* ending) {
            return std::string(WithoutExtension(name)) + (extension == ".CFG" ? ToUpper(ending) : ending);
        };
        parameters.insert(parameters.end(), {{"CFG", name}, {"DAT", sibling(".dat")}, {"HDR", sibling(".hdr")}});
    } else {
        parameters.emplace_back(EqualsNoCase(extension, ".ztf") ? "ZTF" : "SRC", name);
    }
    return std::make_unique<CEmbeddedControl>(kViewerProgId, parameters, recordUrl, page.Handle(),
                                              page.GetClientRect());
}

std::unique_ptr<CEmbeddedControl> EmbedRecorder(CWindow page) {
    enum Signal : short { kCurrent1 = 1, kCurrent2, kVoltage, kBreaker };
    enum Type : short { kBinary, kAnalog };
    auto recorder = std::make_unique<CEmbeddedControl>(kRecorderProgId, PageParameters(), "about:blank", page.Handle(),
                                                       page.GetClientRect());
    const CDispatchDriver script = recorder->Script();
    script.Call("AddSignal", kCurrent1, "IL1", "Currents in A", kAnalog);
    script.Call("AddSignal", kCurrent2, "IL2", "Currents in A", kAnalog);
    script.Call("AddSignal", kVoltage, "UL12", "Voltage in kV", kAnalog);
    script.Call("AddSignal", kBreaker, "Breaker closed", "States", kBinary);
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
    return toolbar.Send(TB_ISBUTTONENABLED, kSaveCommand) > 0;
}
