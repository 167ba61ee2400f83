#pragma once

#include <gmock/gmock.h>

#include "samples/DcfWriter.h"
#include "samples/EarthFault.h"
#include "samples/ZipWriter.h"
#include "tools/browser/Pages.h"
#include "tools/testing/Automation.h"
#include "tools/testing/Desktop.h"
#include "tools/testing/HttpServer.h"

/// A page, and a server that has the same fault in each format.
class ViewerPage : public testing::Test {
protected:
    ViewerPage() {
        m_server.Add("fault.cfg", m_files.cfg);
        m_server.Add("fault.dat", m_files.dat);
        m_server.Add("fault.hdr", m_files.hdr);
        m_server.Add("fault.dcf", m_dcf);
        m_server.Add("fault.ztf", WriteZtf(m_files));
    }

    /// Until the downloads have ended and the viewer has been handed what they brought, with its message boxes
    /// answered. False when the time ran out first.
    [[nodiscard]] static bool WaitUntilLoaded(const IEmbedding& viewer) {
        if (!PumpUntil([&] { return !viewer.IsLoading(); }))
            return false;
        // The control takes the files when it next draws, which it asked for when the last one came: that is in the
        // queue already.
        PumpMessages();
        return true;
    }

    /// Until no more than `held` of the control's downloads are under way, and it has been handed what the others
    /// brought. False when the time ran out first.
    [[nodiscard]] static bool WaitUntilOnlyHeld(const CEmbeddedControl& control, int held) {
        if (!PumpUntil([&] { return control.DownloadsUnderWay() <= held; }))
            return false;
        PumpMessages();  // As in WaitUntilLoaded.
        return true;
    }

    /// Until it has loaded and shows a record, which its toolbar tells only at its next poll.
    [[nodiscard]] static bool WaitUntilShown(const IEmbedding& viewer) {
        return WaitUntilLoaded(viewer) && PumpUntil([&] { return ShowsRecord(viewer.Window()); });
    }

    /// A control that has been given the fault's header text, and no pair yet: the pair that a test names once this
    /// has loaded takes it.
    std::unique_ptr<CEmbeddedControl> EmbedHeaderOnly() const {
        return std::make_unique<CEmbeddedControl>(kViewerProgId, PageParameters{{"HDR", "fault.hdr"}},
                                                  m_server.UrlOf("page.html"), m_page.Handle(), m_page.GetClientRect());
    }

    /// The highest value of the first current in the viewer's chart; none without one.
    static std::optional<double> PeakShown(CWindow viewer) {
        const CDispatchDriver chart = FindControl(viewer);
        for (int i = 0; i < chart.Get<int>("NumSignals"); ++i) {
            const auto signal = chart.Call<CDispatchDriver>("Signals", i);
            if (signal.Get<std::string>("YUnit") == "A")
                return signal.Call<double>("GetMaxYValue", chart.Get<double>("XMin"), chart.Get<double>("XMax"));
        }
        return std::nullopt;
    }

    auto IsTheFaultCurrent() const {
        const SampleAnalog& current = m_fault.analog.front();
        return testing::Optional(testing::DoubleNear(std::ranges::max(current.raw) * current.step, 1e-6));
    }

    static std::string InformationIn(CWindow viewer) { return FindDescendant(viewer, "EDIT").GetText(); }
    std::string HeaderLine() const { return m_files.hdr.substr(0, m_files.hdr.find('\r')); }

    /// What the message boxes told, which are answered as a user would. A test's own watcher takes them over.
    std::vector<std::string> m_told;
    const PopupWatcher m_user{[this](CWindow box) {
        m_told.push_back(MessageText(box));
        PostCommand(box, IDOK);
    }};

    const SampleRecord m_fault = MakeEarthFault();
    const ComtradeFiles m_files = WriteComtrade(m_fault);
    const std::string m_dcf = WriteDcf(m_fault);
    HttpServer m_server;
    TestWindow m_page{{1000, 700}};
};
