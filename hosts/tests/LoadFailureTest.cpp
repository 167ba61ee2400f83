// A record that cannot be loaded is told, once, and the record shown before stays, in both hosts.

#include "hosts/tests/ViewerPage.h"
#include "platform/base/ScopedValue.h"
#include "platform/win/Resources.h"

namespace {

using enum HttpServer::Delivery;
using testing::HasSubstr;

constexpr char kNotLoaded[] = "The record could not be loaded.";

/// Rate sections that repeat an end sample, which the reader refuses.
ComtradeFiles RepeatedEndSample() {
    ComtradeFiles files = WriteComtrade(MakeEarthFault({.sections = {{2000, 300}, {1000, 300}}}));
    files.cfg.replace(files.cfg.find("\n1000,600\r\n"), 9, "\n1000,300");
    files.hdr = "Of the refused set";
    return files;
}

class LoadFailure : public ViewerPage {
protected:
    LoadFailure() {
        const ComtradeFiles refused = RepeatedEndSample();
        m_server.Add("refused.cfg", refused.cfg);
        m_server.Add("refused.dat", refused.dat);
        m_server.Add("refused.hdr", refused.hdr);
        m_server.Add("cut.dat", m_files.dat, BrokenOff);
        m_server.Add("cut.hdr", m_files.hdr);
        m_server.Add("cut.dcf", m_dcf, BrokenOff);
        m_server.Add("lone.cfg", m_files.cfg);  // Its data file is missing.
        m_server.Add("roomless.cfg", m_files.cfg);
        m_server.Add("roomless.dat", m_files.dat);
        m_server.Add("roomless.hdr", m_files.hdr);
    }

    /// What the user has of the fault: its curve and its information.
    void ExpectTheFault(CWindow viewer, const std::string& what) {
        EXPECT_THAT(PeakShown(viewer), IsTheFaultCurrent()) << what;
        EXPECT_THAT(InformationIn(viewer), HasSubstr(HeaderLine())) << what;
        EXPECT_TRUE(ShowsRecord(viewer)) << what;
    }
};

}  // namespace

// The plug-in is handed the next record as streams that it asked for, with its own requests for the rest of a set.
TEST_F(LoadFailure, ThePlugInTellsEachRecordOnceAndKeepsTheOneShown) {
    const CPluginModule module(GetModuleFolder(), kViewerMimeType);
    const auto instance = EmbedPlugin(module, m_server.UrlOf("fault.cfg"), {}, m_page);
    ASSERT_TRUE(WaitUntilShown(*instance));
    ExpectTheFault(instance->Window(), "first");

    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"refused.cfg", {kNotLoaded}},  // And its header text is not taken either.
        {"cut.dcf", {kNotLoaded}},
        {"lone.cfg", {kNotLoaded}},  // The browser tells the plug-in that its request failed.
        {"missing.cfg", {}},         // It hands the plug-in nothing of the page's own request that failed.
        {"page.html", {}},           // No record.
    };
    for (const auto& [name, told] : cases) {
        m_told.clear();
        ShowNext(*instance, m_server.UrlOf(name));
        ASSERT_TRUE(WaitUntilLoaded(*instance)) << name;
        EXPECT_EQ(m_told, told) << name;
        ExpectTheFault(instance->Window(), name);
    }

    // The data file breaks off: the set is told once, and the header text that the plug-in does not ask for stays.
    m_told.clear();
    CPluginStream cfg(*instance, m_server.UrlOf("cut.cfg"), m_files.cfg.size());
    EXPECT_TRUE(cfg.Write(m_files.cfg));
    cfg.End(NPRES_DONE);
    ASSERT_TRUE(WaitUntilLoaded(*instance));
    EXPECT_EQ(m_told, std::vector<std::string>{kNotLoaded});
    EXPECT_FALSE(m_server.WasAskedFor("cut.hdr"));
    ExpectTheFault(instance->Window(), "cut.dat");

    // The data file finds no room in the browser's memory, which then tells the plug-in that its request failed: the
    // set is told once, and nothing more is asked for it until the page asks for it again.
    m_told.clear();
    {
        const ScopedValue memory(CPluginModule::BrowserMemory().largestBlock,
                                 static_cast<std::uint32_t>(m_files.dat.size() / 2));
        ShowNext(*instance, m_server.UrlOf("roomless.cfg"));
        // The browser tells the plug-in how a request ended before it lets go of the request.
        ASSERT_TRUE(WaitUntilLoaded(*instance));
    }
    ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); }));
    EXPECT_EQ(m_told, std::vector<std::string>{kNotLoaded});
    EXPECT_FALSE(m_server.WasAskedFor("roomless.hdr"));
    ExpectTheFault(instance->Window(), "roomless.dat");
    m_told.clear();
    ShowNext(*instance, m_server.UrlOf("roomless.cfg"));
    ASSERT_TRUE(WaitUntilShown(*instance));
    EXPECT_TRUE(m_told.empty());
    EXPECT_TRUE(m_server.WasAskedFor("roomless.hdr"));
    ExpectTheFault(instance->Window(), "roomless.cfg again");

    // A header text that breaks off is no record.
    m_told.clear();
    CPluginStream hdr(*instance, m_server.UrlOf("other.hdr"), 100);
    EXPECT_TRUE(hdr.Write("Other"));
    hdr.End(NPRES_NETWORK_ERR);
    EXPECT_TRUE(m_told.empty());
}

TEST_F(LoadFailure, TheControlTellsEachRecordOnceAndKeepsTheOneShown) {
    const auto control = EmbedHeaderOnly();
    ASSERT_TRUE(WaitUntilLoaded(*control));
    control->Script().Put("CFG", "fault.cfg");
    control->Script().Put("DAT", "fault.dat");
    ASSERT_TRUE(WaitUntilShown(*control));
    ExpectTheFault(control->Window(), "first");

    struct Case {
        const char* what;
        PageParameters files;
    };
    const Case cases[] = {
        {"a refused set", {{"CFG", "refused.cfg"}, {"DAT", "refused.dat"}, {"HDR", "refused.hdr"}}},
        {"a data file that breaks off", {{"CFG", "fault.cfg"}, {"DAT", "cut.dat"}, {"HDR", "cut.hdr"}}},
        {"a missing pair", {{"CFG", "missing.cfg"}, {"DAT", "missing.dat"}}},
        {"a device file that breaks off", {{"SRC", "cut.dcf"}}},
        {"a missing device file", {{"SRC", "missing.dcf"}}},
    };
    for (const auto& [what, files] : cases) {
        m_told.clear();
        for (const auto& [name, value] : files)
            control->Script().Put(name.c_str(), value);
        ASSERT_TRUE(WaitUntilLoaded(*control)) << what;
        ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); })) << what;
        EXPECT_EQ(m_told, std::vector<std::string>{kNotLoaded}) << what;
        ExpectTheFault(control->Window(), what);
    }

    // A set may have no header text.
    m_told.clear();
    control->Script().Put("HDR", "missing.hdr");
    ASSERT_TRUE(WaitUntilLoaded(*control));  // And it has drawn since the download ended.
    EXPECT_TRUE(m_told.empty());
}

// A page's script in the system's own container, as the page of a user would run it.
TEST_F(LoadFailure, APageScriptIsToldOfARefusedRecord) {
    const AtlHost host(kViewerProgId);
    host.Control().Put("SRC", m_server.UrlOf("fault.dcf"));
    ASSERT_TRUE(PumpUntil([&] { return ShowsRecord(host.Window()); }));
    const std::string script =
        "viewer.CFG = '" + m_server.UrlOf("refused.cfg") + "'; viewer.DAT = '" + m_server.UrlOf("refused.dat") + "';";
    ASSERT_TRUE(RunPageScript("JScript", script, "viewer", host.Control()));
    // It tells once both files have come, as it hands the pair over.
    ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); }));
    EXPECT_EQ(m_told, std::vector<std::string>{kNotLoaded});
    EXPECT_THAT(PeakShown(host.Window()), IsTheFaultCurrent());
}

// The stand-in browser counts no record as shown whose chart is empty, though the viewer holds one and would save it.
TEST_F(LoadFailure, AnEmptyChartIsNoRecordShown) {
    const auto control = EmbedViewerControl(m_server.UrlOf("fault.dcf"), {}, m_page);
    ASSERT_TRUE(WaitUntilShown(*control));
    const CDispatchDriver chart = FindControl(control->Window());
    chart.Put("NumDiagrams", 0);
    EXPECT_FALSE(ShowsRecord(control->Window()));
    chart.Put("NumSignals", 0);
    EXPECT_FALSE(ShowsRecord(control->Window()));
}
