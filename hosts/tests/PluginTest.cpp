/*
 * Drives a browser plug-in for fault records the way a browser would and checks what its window
 * shows, what it requests and what it tells the user. Some tests load through a local HTTP server.
 * Most others feed bytes by hand through a stream object, which fixes the order, the announced
 * size and the ending of each file. Files that come before the window must be held, and the halves
 * of a set must pair by name. A failed stream must leave the record already shown alone. Tests of
 * once-only messages run in separate processes.
 */
#include "chart/control/ChartIds.h"
#include "hosts/tests/ViewerPage.h"
#include "platform/base/ScopedValue.h"
#include "platform/ole/UrlLimit.h"
#include "platform/win/Resources.h"

namespace {

using enum HttpServer::Delivery;
using testing::HasSubstr;
using Requests = std::vector<CPluginInstance::UrlRequest>;

class Plugin : public ViewerPage {
protected:
    // Runs after the test body has released its instances and streams but before the module goes,
    // so a block of browser memory still counted here has leaked.
    ~Plugin() override { EXPECT_EQ(CPluginModule::BrowserMemory().blocks, 0); }

    // Creates the window at once, so that a record can be shown as soon as it is complete. Tests
    // of early files construct the instance themselves.
    std::unique_ptr<CPluginInstance> MakeInstance(const PageParameters& attributes = {}) {
        auto instance = std::make_unique<CPluginInstance>(m_module, attributes);
        instance->CreatePluginWindow(m_page.Handle(), m_page.GetClientRect());
        return instance;
    }

    // Announces the exact size and ends normally, so no failure can come from the transport. End
    // must succeed even for content that the plug-in cannot read.
    static void Deliver(CPluginInstance& instance, const std::string& url, std::string_view bytes) {
        CPluginStream stream(instance, url, bytes.size());
        EXPECT_TRUE(stream.Write(bytes));
        EXPECT_EQ(stream.End(NPRES_DONE), NPERR_NO_ERROR);
    }

    // As a member of the fixture it outlives the instances that the test bodies hold.
    const CPluginModule m_module{GetModuleFolder(), kViewerMimeType};
};

}  // namespace

TEST_F(Plugin, ShowsEachFormat) {
    m_server.Add("slow.dcf", m_dcf, Slow);
    for (const char* name : {"fault.cfg", "fault.dcf", "fault.ztf", "slow.dcf"}) {
        const auto instance = EmbedPlugin(m_module, m_server.UrlOf(name), {}, m_page);
        ASSERT_TRUE(WaitUntilShown(*instance)) << name;
        EXPECT_THAT(PeakShown(instance->Window()), IsTheFaultCurrent()) << name;
        // The window goes before the instance does, so the instance's cleanup has to cope with a
        // window that no longer exists.
        DestroyWindow(instance->Window().Handle());
    }
}

TEST_F(Plugin, AsksForTheRestOfAComtradeSet) {
    // Five characters of "http:", kLongestUrl - 9 letters and a four-character ending make exactly
    // kLongestUrl, the longest URL that may still be requested.
    const std::string stem = "http:" + std::string(kLongestUrl - 9, 'a');
    const auto instance = MakeInstance();
    Deliver(*instance, stem + ".dat", m_files.dat);
    EXPECT_EQ(PeakShown(instance->Window()), std::nullopt);
    Deliver(*instance, stem + ".CFG", m_files.cfg);
    EXPECT_THAT(PeakShown(instance->Window()), IsTheFaultCurrent());
    // The endings are in lower case although the configuration came as .CFG, and the data file is
    // in the list although it had already arrived. The empty second field means no target frame.
    EXPECT_EQ(instance->Requests(), (Requests{{stem + ".hdr", {}}, {stem + ".dat", {}}}));

    // The browser's parser would overrun with the sibling of a longer one.
    Deliver(*instance, stem + "a.cfg", m_files.cfg);
    // With one more letter the sibling would be kLongestUrl + 1 characters long, so the count
    // stays at two.
    EXPECT_EQ(instance->Requests().size(), 2u);

    Deliver(*instance, "x", "a URL shorter than an ending");
    // The configuration delivered in between has no data yet, so the first set is still the one
    // shown and takes this header.
    Deliver(*instance, stem + ".hdr", m_files.hdr);
    EXPECT_THAT(InformationIn(instance->Window()), HasSubstr(HeaderLine()));
}

TEST_F(Plugin, HoldsAFileThatComesBeforeTheWindow) {
    // The window comes either after the whole stream or in its middle, 100 bytes in. In the second
    // case nothing may show until the rest has arrived.
    for (const bool endsBefore : {true, false}) {
        CPluginInstance instance(m_module, {});
        CPluginStream stream(instance, "early.dcf", m_dcf.size());
        EXPECT_TRUE(stream.Write(m_dcf.substr(0, 100)));
        if (endsBefore) {
            EXPECT_TRUE(stream.Write(m_dcf.substr(100)));
            stream.End(NPRES_DONE);
        }
        instance.CreatePluginWindow(m_page.Handle(), m_page.GetClientRect());
        if (!endsBefore) {
            EXPECT_EQ(PeakShown(instance.Window()), std::nullopt);
            EXPECT_TRUE(stream.Write(m_dcf.substr(100)));
            stream.End(NPRES_DONE);
        }
        EXPECT_THAT(PeakShown(instance.Window()), IsTheFaultCurrent()) << endsBefore;
    }
}

TEST_F(Plugin, NeverShowsHalfARecord) {
    const auto instance = MakeInstance();
    Deliver(*instance, "x:fault.cfg", m_files.cfg);
    // Cut just after a line end, so the half is well-formed text and its content does not give the
    // loss away.
    const std::string half = m_files.dat.substr(0, m_files.dat.find('\n', m_files.dat.size() / 2) + 1);

    // A size of 0 means that the length is unknown, which leaves the reason passed to End as the
    // only sign of the failure.
    CPluginStream brokenOff(*instance, "x:fault.dat", 0);
    EXPECT_TRUE(brokenOff.Write(half));
    brokenOff.End(NPRES_NETWORK_ERR);

    // Some browsers end a connection that the server closed early as if it were complete.
    Deliver(*instance, "x:fault.cfg", m_files.cfg);
    // Here the reason claims success, and only the announced size shows that bytes are missing.
    CPluginStream cutOff(*instance, "x:fault.dat", m_files.dat.size());
    EXPECT_TRUE(cutOff.Write(half));
    cutOff.End(NPRES_DONE);
    EXPECT_EQ(PeakShown(instance->Window()), std::nullopt);
    EXPECT_EQ(m_told, std::vector<std::string>(2, "The record could not be loaded."));
}

// Files of two sets, a and b, in the orders that overlapping streams may bring; "!" marks a stream that broke off.
// Each half pairs only with the other half of its own set, and a header text goes only with the set that asked
// for it.
TEST_F(Plugin, PairsOnlyTheHalvesOfOneSet) {
    SampleRecord other = m_fault;
    // Doubling the step while the raw samples stay the same doubles the peak: a raw maximum of 100
    // at a step of 0.5 gives 50 for a and 100 for b. The peak alone thus tells which set is shown.
    other.analog.front().step *= 2;
    other.header = "Feeder b, relay test";
    const ComtradeFiles b = WriteComtrade(other);
    const std::map<std::string, std::string> files = {
        {"a.cfg", m_files.cfg}, {"a.dat", m_files.dat}, {"a.hdr", m_files.hdr},    {"b.cfg", b.cfg},
        {"b.dat", b.dat},       {"b.hdr", b.hdr},       {"b.dcf", WriteDcf(other)}};
    const SampleAnalog& current = m_fault.analog.front();
    const double peakOfA = std::ranges::max(current.raw) * current.step;
    struct Case {
        std::vector<std::string> streams;
        char shown;   // 'a', 'b' or none
        char header;  // the set whose header text is shown, or none
        std::size_t told;
    };
    // A configuration waits for its data even when another overtakes it, as in the first row. A
    // header that follows its data is kept even before the configuration comes (b.dat, b.hdr,
    // b.cfg), but one that precedes its data is not shown (a.cfg, a.hdr, a.dat). A broken stream
    // also uses up its configuration: after a.cfg and a.dat!, a later a.dat finds no partner.
    const Case cases[] = {
        {{"a.cfg", "b.cfg", "a.dat"}, 'a', 0, 0},
        {{"a.cfg", "b.cfg", "a.dat", "b.dat"}, 'b', 0, 0},
        {{"b.dat", "a.cfg", "b.hdr", "a.dat", "b.cfg"}, 'b', 'b', 0},
        {{"a.cfg", "a.dat", "b.cfg", "a.hdr"}, 'a', 'a', 0},
        {{"a.cfg", "a.dat", "b.cfg", "a.hdr", "b.dat"}, 'b', 0, 0},
        {{"a.cfg", "a.dat", "b.cfg", "b.dat", "a.hdr"}, 'b', 0, 0},
        {{"a.cfg", "a.dat", "a.hdr", "b.dcf"}, 'b', 0, 0},
        {{"a.cfg", "a.dat", "b.dcf", "a.hdr"}, 'b', 0, 0},
        {{"a.cfg", "a.hdr", "a.dat"}, 'a', 0, 0},
        {{"a.cfg", "a.dat!", "b.cfg", "a.dat"}, 0, 0, 1},
        {{"a.cfg", "a.dat!", "b.cfg", "a.dat", "a.hdr", "b.dat"}, 'b', 0, 1},
        {{"a.cfg", "a.dat!", "b.cfg", "b.dat!", "a.dat", "b.cfg"}, 0, 0, 2},
        {{"a.cfg", "a.dat", "a.cfg", "a.dat!", "a.hdr", "a.dat"}, 'a', 0, 1},
    };
    for (const Case& c : cases) {
        const std::string order = testing::PrintToString(c.streams);
        // The list belongs to the fixture, so without this the messages of earlier cases would be
        // counted again.
        m_told.clear();
        const auto instance = MakeInstance();
        for (const std::string& stream : c.streams) {
            // The file names are all five characters long, so this drops the mark: "a.dat!"
            // becomes "a.dat".
            const std::string name = stream.substr(0, 5);
            if (stream.ends_with('!')) {
                CPluginStream brokenOff(*instance, "x:" + name, 0);
                EXPECT_TRUE(brokenOff.Write(files.at(name).substr(0, 100)));
                brokenOff.End(NPRES_NETWORK_ERR);
            } else {
                Deliver(*instance, "x:" + name, files.at(name));
            }
        }
        const std::string information = InformationIn(instance->Window());
        if (c.shown) {
            EXPECT_THAT(PeakShown(instance->Window()),
                        testing::Optional(testing::DoubleEq(c.shown == 'a' ? peakOfA : 2 * peakOfA)))
                << order;
            EXPECT_THAT(information, HasSubstr(std::string("x:") + c.shown + ".cfg")) << order;
        } else {
            EXPECT_EQ(PeakShown(instance->Window()), std::nullopt) << order;
        }
        // Both sets are checked in every case, so a header that shows up with the wrong record
        // fails as surely as one that is missing. With c.header at 0 neither may appear.
        for (const char set : {'a', 'b'}) {
            const std::string& header = set == 'a' ? m_files.hdr : b.hdr;
            EXPECT_EQ(information.find(header.substr(0, header.find('\r'))) != std::string::npos, c.header == set)
                << order << " shows the header of " << set << ":\n"
                << information;
        }
        EXPECT_EQ(m_told.size(), c.told) << order;
    }
}

TEST_F(Plugin, TellsOfAFileThatTheMemoryCannotHoldAndKeepsTheRecord) {
    const auto instance = MakeInstance();
    // This record must survive all the failures below.
    Deliver(*instance, "x:fault.dcf", m_dcf);
    std::vector<std::string> told;
    const PopupWatcher user([&](CWindow box) {
        told.push_back(box.GetText() + ": " + MessageText(box));
        PostCommand(box, IDOK);
    });
    const std::string tellsIt = "Velda PlugIn - Error: The record could not be loaded.";
    // A reference to the module's own limit, so that a ScopedValue can lower it for one stream and
    // restore it afterwards.
    std::uint32_t& largestBlock = CPluginModule::BrowserMemory().largestBlock;
    const std::string other = WriteDcf(MakeEarthFault({.sections = {{2000, 2000}}}));
    struct Case {
        const char* what;
        std::size_t announced;
        std::size_t largestBlock;
        bool outOfMemory;
    };
    // Growing by halves asks for at most half as much again as it holds.
    const Case cases[] = {
        {"grows beyond the memory", 0, other.size() / 2, true},
        {"announced beyond the memory", other.size(), other.size() / 2, true},
        {"announced beyond any stream", UINT32_MAX, UINT32_MAX, true},
        {"announced falsely, beyond the memory", other.size() * 2, other.size() * 3 / 2, false},
    };
    for (const Case& c : cases) {
        told.clear();
        {
            // Declared before the stream, so the limit holds until the stream is gone and is
            // lifted before the shown record is read back.
            const ScopedValue memory(largestBlock, static_cast<std::uint32_t>(c.largestBlock));
            CPluginStream stream(*instance, "x:other.dcf", c.announced);
            EXPECT_EQ(stream.Write(other), !c.outOfMemory) << c.what;
            stream.End(NPRES_DONE);
        }
        // A stream that ends short of its announcement is told as one that broke off.
        EXPECT_EQ(told, std::vector{tellsIt}) << c.what;
        EXPECT_THAT(PeakShown(instance->Window()), IsTheFaultCurrent()) << c.what;
    }

    // A stream that the browser ends after the plug-in has refused it is told the same.
    told.clear();
    {
        CPluginStream starved(*instance, "x:other.dcf", 0);
        EXPECT_TRUE(starved.Write(other.substr(0, 100)));
        const ScopedValue memory(largestBlock, 0u);
        EXPECT_FALSE(starved.Write(other.substr(100)));
        // An instance needs browser memory of its own, so creating one now fails with an
        // exception. It must not add a message to the list checked below.
        EXPECT_THROW(CPluginInstance(m_module, {}), std::runtime_error);
        starved.End(NPRES_NETWORK_ERR);
    }
    EXPECT_EQ(told, std::vector{tellsIt});
}

TEST_F(Plugin, ShowsNothingOfADownloadThatBrokeOff) {
    // The server closes the connection after the first half, which here ends with a whole line.
    const std::size_t half = m_files.dat.find('\n', m_files.dat.size() / 2) + 1;
    // Pads the file to 2 * half bytes, so that the server's cut falls on the line end. With 1000
    // bytes and a line ending at 520, 40 line feeds make 1040. As half lies beyond the middle, the
    // padding is never negative.
    const std::string dat = m_files.dat + std::string(2 * half - m_files.dat.size(), '\n');
    // Whole comes first: it proves that the padding does no harm, and it must leave m_told empty,
    // since the list is not cleared before the broken download adds its one message.
    for (const auto delivery : {Whole, BrokenOff}) {
        m_server.Add("fault.dat", dat, delivery);
        const auto instance = EmbedPlugin(m_module, m_server.UrlOf("fault.cfg"), {}, m_page);
        ASSERT_TRUE(delivery == Whole ? WaitUntilShown(*instance) : WaitUntilLoaded(*instance));
        if (delivery == Whole)
            EXPECT_THAT(PeakShown(instance->Window()), IsTheFaultCurrent());
        else
            EXPECT_EQ(PeakShown(instance->Window()), std::nullopt);
        EXPECT_EQ(m_told.size(), delivery == Whole ? 0u : 1u);
    }
}

TEST_F(Plugin, CollectsALongStreamInFewBlocks) {
    const auto instance = MakeInstance();
    const std::string bytes(20'000'000, 'x');  // NOLINT(bugprone-string-constructor): meant to be long
    const int& allocations = CPluginModule::BrowserMemory().allocations;
    // An announced size should be reserved in one block. Without one the buffer grows by halves,
    // and 1.5 to the 30th is about 190,000, so 30 blocks reach 20 million bytes from a first block
    // of little more than 100.
    for (const auto& [announced, mostBlocks] : {std::pair<std::size_t, int>{bytes.size(), 1}, {0, 30}}) {
        CPluginStream stream(*instance, "x:long", announced);
        const int before = allocations;
        EXPECT_TRUE(stream.Write(bytes));
        EXPECT_LE(allocations - before, mostBlocks);
    }
}

TEST_F(Plugin, FollowsTheWindowAndGivesItBackInTheMiddleOfAStream) {
    const auto instance = MakeInstance();
    const CWindow window = instance->Window();
    const std::size_t children = window.Descendants().size();
    instance->Move({0, 0, 600, 400});
    // Moving must resize the existing child windows, not create them anew.
    EXPECT_EQ(window.Descendants().size(), children);
    EXPECT_NEAR(FindControlWindow(window).GetWindowRect().right, window.GetWindowRect().right, 4);

    CPluginStream stream(*instance, "x:fault.dcf", m_dcf.size());
    EXPECT_TRUE(stream.Write(m_dcf));
    instance->Destroy();
    // Once the instance is destroyed the stream has no owner, so its end must report an error and
    // not touch the instance.
    EXPECT_EQ(stream.End(NPRES_DONE), NPERR_GENERIC_ERROR);

    // The window is the browser's: it has to survive without the plug-in's children and with the
    // window procedure of its class back in place. A procedure left behind would be called after
    // the plug-in has gone.
    EXPECT_TRUE(IsWindow(window.Handle()));
    EXPECT_TRUE(window.Descendants().empty());
    EXPECT_EQ(GetWindowLongPtrA(window.Handle(), GWLP_WNDPROC), GetClassLongPtrA(window.Handle(), GCLP_WNDPROC));
}

// The module offers its update and reports a missing chart once in its process, so these tests run in a process of
// their own, each time.
TEST(PluginProcess, RunsTheTestsOfWhatTheModuleTellsOnce) {
    // The DISABLED_ prefix keeps these out of an ordinary run, where an earlier test could already
    // have used up the single message.
    for (const char* test :
         {"OffersAnUpdateOnce", "MayBeDestroyedWhileItReportsAMissingChart", "MayBeDestroyedUnderTheUpdatePrompt"}) {
        EXPECT_TRUE(PassesInAProcessOfItsOwn(std::string("Plugin.DISABLED_") + test));
    }
}

TEST_F(Plugin, DISABLED_OffersAnUpdateOnce) {
    std::string message;
    const PopupWatcher user([&](CWindow box) {
        message = MessageText(box);
        PostCommand(box, IDYES);
    });
    // An equal version brings no prompt and does not use up the one offer.
    const CPluginInstance upToDate(m_module, {{"version", "1.02.009"}});
    EXPECT_EQ(user.Count(), 0);

    // Names match in any case, and the first of two equal names wins, so "0" is ignored. "1.2.9"
    // differs from "1.02.009" only in its zeros and still counts as another version.
    const PageParameters page = {
        {"VERSION", "1.2.9"}, {"version", "0"}, {"UpdatePage", "new.html"}, {"updateframe", "_top"}};
    EXPECT_EQ(CPluginInstance(m_module, page).Requests(), (Requests{{"new.html", "_top"}}));
    EXPECT_EQ(message, "Please install the updated plugin version.\r\n1.2.9->1.02.009");
    EXPECT_EQ(CPluginInstance(m_module, page).Requests(), Requests());
}

TEST_F(Plugin, MayBeDestroyedUnderAnArchivesErrorBox) {
    for (const bool early : {false, true}) {
        // std::string keeps a text of this length on the heap, where a use after its release can
        // show up.
        CPluginInstance instance(m_module, {{"applicationtitle", "A title that is too long for a small string"}});
        const PopupWatcher user([&](CWindow box) {
            // Destroys the instance while the call that opened the box is still on the stack, so
            // that call must not touch the instance when the box closes.
            instance.Destroy();
            PostCommand(box, IDOK);
        });
        if (early) {
            // Without a window both files are held, and the error box opens during
            // CreatePluginWindow. The record waiting behind the bad archive must then not be shown
            // in a window already given back.
            Deliver(instance, "x:bad.ztf", "no archive");
            Deliver(instance, "x:fault.dcf", m_dcf);
        }
        instance.CreatePluginWindow(m_page.Handle(), m_page.GetClientRect());
        if (!early)
            Deliver(instance, "x:bad.ztf", "no archive");
        EXPECT_EQ(user.Count(), 1);
        EXPECT_TRUE(instance.Window().Descendants().empty());
    }
}

TEST_F(Plugin, DISABLED_MayBeDestroyedWhileItReportsAMissingChart) {
    const ScopedBrokenClass noChart(kChartClassId);
    CPluginInstance instance(m_module, {});
    const PopupWatcher user([&](CWindow box) {
        instance.Destroy();
        PostCommand(box, IDOK);
    });
    // Delivered before the window exists, so that creating the window is what needs the chart and
    // reports it missing.
    Deliver(instance, "x:fault.dcf", m_dcf);
    instance.CreatePluginWindow(m_page.Handle(), m_page.GetClientRect());
    EXPECT_EQ(user.Count(), 1);
}

TEST_F(Plugin, DISABLED_MayBeDestroyedUnderTheUpdatePrompt) {
    NPP_t instance{};  // The browser's part is missing, so a request for the update page would crash.
    const PopupWatcher user([&](CWindow box) {
        // Goes through the function table as a browser does, while newp is still waiting for the
        // answer to the prompt.
        EXPECT_EQ(m_module.Functions().destroy(&instance, nullptr), NPERR_NO_ERROR);
        PostCommand(box, IDYES);
    });
    char version[] = "version", page[] = "updatepage", value[] = "9";
    char *names[] = {version, page}, *values[] = {value, value};
    m_module.Functions().newp(nullptr, &instance, NP_EMBED, 2, names, values, nullptr);
    EXPECT_EQ(user.Count(), 1);
    // newp must not leave a pointer to the instance that was destroyed during the call.
    EXPECT_EQ(instance.pdata, nullptr);
}

TEST_F(Plugin, RefusesBadTablesAndInstances) {
    const NPPluginFuncs& plugin = m_module.Functions();
    NPP_t instance{};
    NPStream stream{};
    EXPECT_EQ(plugin.destroy(nullptr, nullptr), NPERR_INVALID_INSTANCE_ERROR);
    // An NPP without pdata stands for an instance that was never created or is already destroyed.
    // The calls below must refuse it without following the null pointer.
    EXPECT_EQ(plugin.destroy(&instance, nullptr), NPERR_INVALID_PLUGIN_ERROR);
    EXPECT_EQ(plugin.destroystream(&instance, &stream, NPRES_DONE), NPERR_GENERIC_ERROR);
    EXPECT_EQ(plugin.writeready(&instance, &stream), -1);

    auto* const getEntryPoints = m_module.Export<decltype(NP_GetEntryPoints)>("NP_GetEntryPoints");
    auto* const initialize = m_module.Export<decltype(NP_Initialize)>("NP_Initialize");
    m_module.Export<decltype(NP_Shutdown)>("NP_Shutdown")();
    NPPluginFuncs table{};
    NPNetscapeFuncs browser{};
    EXPECT_EQ(initialize(&browser), NPERR_INVALID_FUNCTABLE_ERROR);
    EXPECT_EQ(getEntryPoints(nullptr), NPERR_INVALID_FUNCTABLE_ERROR);
    EXPECT_EQ(getEntryPoints(&table), NPERR_NO_ERROR);
    // The high byte is the major version: 0x0108 is 1.8 and is refused, while 8 is 0.8 and is
    // accepted.
    browser.version = 0x0108;
    EXPECT_EQ(initialize(&browser), NPERR_INCOMPATIBLE_VERSION_ERROR);
    browser.version = 8;
    EXPECT_EQ(initialize(&browser), NPERR_NO_ERROR);
    // URL notification came with minor version 9, so the entry stays null for a browser of version
    // 8, whereas the table of the fixture's module has it.
    EXPECT_EQ(table.urlnotify, nullptr);
    EXPECT_NE(plugin.urlnotify, nullptr);
}
