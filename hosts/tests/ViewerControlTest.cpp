/*
 * Embeds the viewer control in a test page, names files for it by address, property or parameter,
 * and checks the chart, the information text, ReadyState and the message boxes. The server in the
 * base class decides how a file arrives: slowly, broken off, or held until the test releases it,
 * which fixes the order of arrival. The control takes downloaded files only when it next draws, so
 * the tests wait through the base class's helpers before they look. Destruction at awkward
 * moments, over-long addresses, local files and the IObjectSafety answers are covered as well.
 */
#include "hosts/activex/viewer/VeldaXCtrl.h"
#include "hosts/tests/ViewerPage.h"
#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/ole/UrlLimit.h"
#include "tools/testing/ScopedImport.h"

namespace {

using enum HttpServer::Delivery;
using testing::HasSubstr;
using testing::Not;

class ViewerControl : public ViewerPage {
protected:
    // The file itself stands as the page's address and no parameter names it. The control looks
    // for the companions beside it: fault.cfg also brings fault.dat and fault.hdr.
    std::unique_ptr<CEmbeddedControl> Embed(const std::string& name) {
        return EmbedViewerControl(m_server.UrlOf(name), {}, m_page);
    }
};

}  // namespace

TEST_F(ViewerControl, ShowsEachFormat) {
    m_server.Add("slow.dcf", m_dcf, Slow);
    for (const char* name : {"fault.cfg", "fault.dcf", "fault.ztf", "slow.dcf"}) {
        const auto control = Embed(name);
        // Attached while ReadyState is still 1, so the log must hold exactly one change, to 4.
        const EventLog events(control->Script());
        EXPECT_EQ(control->Script().Get<int>("ReadyState"), 1);
        ASSERT_TRUE(WaitUntilShown(*control)) << name;
        EXPECT_THAT(PeakShown(control->Window()), IsTheFaultCurrent()) << name;
        EXPECT_EQ(events.Events(), (std::vector<EventLog::Event>{{DISPID_READYSTATECHANGE, {"4"}}}));
    }
}

TEST_F(ViewerControl, WaitsForBothFilesOfAPairInEitherOrder) {
    for (const auto& [late, content] : {std::pair{"fault.cfg", m_files.cfg}, {"fault.dat", m_files.dat}}) {
        m_server.Add(late, content, Held);
        // Starting with the header alone leaves both files of the pair to be named below, with one
        // of them held back.
        const auto control = EmbedHeaderOnly();
        ASSERT_TRUE(WaitUntilLoaded(*control));
        control->Script().Put("CFG", "fault.cfg");
        control->Script().Put("DAT", "fault.dat");
        // Needed before the next wait, whose limit of one download could also be met before the
        // held file was requested.
        ASSERT_TRUE(PumpUntil([&] { return m_server.WasAskedFor(late); }));
        ASSERT_TRUE(WaitUntilOnlyHeld(*control, 1)) << late;
        // The other file has been handed over by now, and must not be shown without its partner.
        EXPECT_EQ(PeakShown(control->Window()), std::nullopt);

        m_server.Release(late);
        ASSERT_TRUE(WaitUntilShown(*control)) << late;
        EXPECT_THAT(PeakShown(control->Window()), IsTheFaultCurrent()) << late;
        EXPECT_THAT(InformationIn(control->Window()), HasSubstr(HeaderLine()));
    }
}

TEST_F(ViewerControl, ShowsALateHeaderForItsPairAndNeverUnderAnother) {
    std::unique_ptr<CEmbeddedControl> control;
    // Reads control through a reference, so it may be defined before there is one, but called only
    // afterwards.
    const auto shows = [&](const std::string& text) {
        return InformationIn(control->Window()).find(text) != std::string::npos;
    };
    m_server.Add("fault.hdr", m_files.hdr, Held);
    control = Embed("fault.cfg");
    // WaitUntilShown would not do here, since the held header still counts as a download under
    // way.
    ASSERT_TRUE(PumpUntil([&] { return PeakShown(control->Window()).has_value(); }));
    EXPECT_FALSE(shows(HeaderLine()));
    m_server.Release("fault.hdr");
    EXPECT_TRUE(PumpUntil([&] { return shows(HeaderLine()); }));

    // A header that comes once another set is shown is dropped, and the sets named next have none either.
    m_server.Add("first.hdr", "Of the first set", Held);
    // A sampling rate of 1000 Hz tells this set from the fixture's, whose information text says
    // 2000 Hz.
    m_server.Add("other.cfg", WriteComtrade(MakeEarthFault({.sections = {{1000, 600}}})).cfg);
    m_server.Add("other.dat", WriteComtrade(MakeEarthFault({.sections = {{1000, 600}}})).dat);
    for (const auto& [property, name] : {std::pair{"HDR", "first.hdr"}, {"CFG", "fault.cfg"}, {"DAT", "fault.dat"}})
        control->Script().Put(property, name);
    // The old header line disappears once the new pair has been taken, which shows that the pair
    // did not wait for its held header.
    ASSERT_TRUE(PumpUntil([&] { return !shows(HeaderLine()); }));
    ASSERT_TRUE(PumpUntil([&] { return ShowsRecord(control->Window()); }));
    control->Script().Put("CFG", "other.cfg");
    control->Script().Put("DAT", "other.dat");
    ASSERT_TRUE(PumpUntil([&] { return shows("1000 Hz"); }));
    m_server.Release("first.hdr");
    ASSERT_TRUE(WaitUntilLoaded(*control));
    EXPECT_FALSE(shows("Of the first set"));
    // The pair that first.hdr was named with comes back, but without HDR being set again, so the
    // dropped text must not return with it.
    control->Script().Put("CFG", "fault.cfg");
    control->Script().Put("DAT", "fault.dat");
    ASSERT_TRUE(PumpUntil([&] { return shows("2000 Hz"); }));
    ASSERT_TRUE(WaitUntilShown(*control));
    EXPECT_FALSE(shows("Of the first set"));
}

TEST_F(ViewerControl, NeverPairsAFileThatThePageHasReplaced) {
    m_server.Add("old.cfg", WriteComtrade(MakeEarthFault({.sections = {{1000, 600}}})).cfg);
    m_server.Add("fault.cfg", m_files.cfg, Held);
    const auto control = Embed("old.cfg");  // Its data file is missing.
    ASSERT_TRUE(WaitUntilLoaded(*control));

    control->Script().Put("CFG", "fault.cfg");
    control->Script().Put("DAT", "fault.dat");
    // By now fault.dat has arrived while old.cfg is still the last configuration received. Pairing
    // the two would show the data at 1000 Hz.
    ASSERT_TRUE(WaitUntilOnlyHeld(*control, 1));
    EXPECT_EQ(PeakShown(control->Window()), std::nullopt);
    m_server.Release("fault.cfg");
    ASSERT_TRUE(WaitUntilShown(*control));
    EXPECT_THAT(InformationIn(control->Window()), HasSubstr("2000 Hz"));
}

TEST_F(ViewerControl, APairThatFailsLeavesTheHeaderToo) {
    m_server.Add("bad.cfg", "nonsense");
    const auto control = Embed("fault.cfg");
    ASSERT_TRUE(WaitUntilShown(*control));
    const std::string before = InformationIn(control->Window());
    m_server.Add("other.hdr", "Of another record");
    // With a record already shown, the new header waits for the next pair. That pair fails, so the
    // header must go with it and the old text stay.
    control->Script().Put("HDR", "other.hdr");
    ASSERT_TRUE(WaitUntilLoaded(*control));
    control->Script().Put("CFG", "bad.cfg");
    control->Script().Put("DAT", "fault.dat");
    ASSERT_TRUE(WaitUntilLoaded(*control));
    EXPECT_EQ(InformationIn(control->Window()), before);
    EXPECT_EQ(m_told, std::vector<std::string>{"The record could not be loaded."});
}

TEST_F(ViewerControl, MayBeDestroyedUnderAnArchivesErrorBox) {
    m_server.Add("bad.ztf", "no archive");
    auto control = Embed("bad.ztf");
    // The box runs its own message loop inside a call of the control, which therefore returns into
    // an object already destroyed. The module can unload only if nothing still holds a reference.
    const PopupWatcher user([&](CWindow box) {
        control = nullptr;
        PostCommand(box, IDOK);
    });
    EXPECT_TRUE(PumpUntil([&] { return !control && CanUnloadNow("VeldaX.ocx"); }));
}

TEST_F(ViewerControl, ShowsNothingOfAFailedDownload) {
    m_server.Add("fault.dat", m_files.dat, BrokenOff);
    // fault.cfg itself arrives and only its data breaks off, so ReadyState reaches 4. missing.dcf
    // never arrives and leaves it at 1.
    for (const auto& [name, readyState] : {std::pair{"fault.cfg", 4}, {"missing.dcf", 1}}) {
        const auto control = Embed(name);
        ASSERT_TRUE(WaitUntilLoaded(*control)) << name;
        EXPECT_EQ(PeakShown(control->Window()), std::nullopt) << name;
        EXPECT_EQ(control->Script().Get<int>("ReadyState"), readyState);
        EXPECT_EQ(m_told, std::vector<std::string>{"The record could not be loaded."}) << name;
        // The whole list is compared, so the next pass must start with an empty one.
        m_told.clear();
    }
}

TEST_F(ViewerControl, TellsOfAFileThatTheMemoryCannotHoldAndKeepsTheRecord) {
    constexpr std::size_t kLargestBlock = 256 * 1024;
    const SampleRecord large = MakeEarthFault({.sections = {{2000, 40'000}}});
    const ComtradeFiles files = WriteComtrade(large);
    // Makes sure that the data cannot fit in one permitted block, or the test would pass without
    // meeting the limit.
    ASSERT_GT(files.dat.size(), 2 * kLargestBlock);
    m_server.Add("large.dcf", WriteDcf(large));
    m_server.Add("large.cfg", files.cfg);
    m_server.Add("large.dat", files.dat);
    const auto control = Embed("fault.dcf");
    ASSERT_TRUE(WaitUntilShown(*control));
    std::vector<std::string> told;
    const PopupWatcher user([&](CWindow box) {
        told.push_back(box.GetText() + ": " + MessageText(box));
        PostCommand(box, IDOK);
    });

    using Paths = std::vector<std::pair<const char*, const char*>>;
    for (const Paths& paths : {Paths{{"SRC", "large.dcf"}}, Paths{{"CFG", "large.cfg"}, {"DAT", "large.dat"}}}) {
        told.clear();
        {
            // The limit covers only the loading and its report. It ends before the checks, which
            // allocate memory themselves.
            const ScopedMemoryLimit memory(kLargestBlock);
            for (const auto& [property, name] : paths)
                control->Script().Put(property, name);
            EXPECT_TRUE(PumpUntil([&] { return !told.empty(); })) << paths.back().second;
        }
        ASSERT_TRUE(WaitUntilLoaded(*control));
        EXPECT_THAT(told,
                    testing::ElementsAre(testing::EndsWith("Velda PlugIn - Error: The record could not be loaded.")));
        // The peak is still that of the record loaded first.
        EXPECT_THAT(PeakShown(control->Window()), IsTheFaultCurrent()) << paths.back().second;
    }
}

TEST_F(ViewerControl, MayBeDestroyedDuringADownloadOrByItsOwnEvent) {
    m_server.Add("held.dcf", m_dcf, Held);
    auto control = Embed("held.dcf");
    ASSERT_TRUE(PumpUntil([&] { return m_server.WasAskedFor("held.dcf"); }));
    // The control goes while its download is open, and the answer released next finds nobody
    // waiting.
    control = nullptr;
    m_server.Release("held.dcf");

    control = Embed("fault.dcf");
    {
        // The handler destroys the control from within the event that it is firing. The block then
        // ends the log before the check that the module can unload.
        const EventLog events(control->Script(), [&](DISPID, auto) { control = nullptr; });
        ASSERT_TRUE(PumpUntil([&] { return !control; }));
    }
    EXPECT_TRUE(m_page.Descendants().empty());
    EXPECT_TRUE(PumpUntil([] { return CanUnloadNow("VeldaX.ocx"); }));
}

TEST_F(ViewerControl, WorksInTheSystemsContainer) {
    const AtlHost host(kViewerProgId);
    host.Control().Put("SRC", m_server.UrlOf("fault.dcf"));
    ASSERT_TRUE(PumpUntil([&] { return ShowsRecord(host.Window()); }));
    EXPECT_THAT(PeakShown(host.Window()), IsTheFaultCurrent());
    const CWindow frame(GetWindow(host.Window().Handle(), GW_CHILD));
    // The control's frame must fill the container's client area exactly.
    EXPECT_EQ(frame.GetWindowRect().Size(), host.Window().GetClientRect().Size());

    ExpectTableMatchesTypeLibrary(CVeldaXCtrl::Members(), "VeldaX.ocx", {"SRC", "CFG", "DAT", "HDR"});

    std::vector<std::string> titles;
    // Both dialogs below hold up the call that opens them, so the watcher has to close them for
    // the test to go on.
    const PopupWatcher user([&](CWindow dialog) {
        titles.push_back(dialog.GetText());
        SaveSnapshot(CPicture(dialog), "viewer-control-dialog-" + std::to_string(titles.size()));
        PostCommand(dialog, IDCANCEL);
    });
    host.Control().Call("AboutBox");
    EXPECT_EQ(host.As<IOleObject>()->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
    EXPECT_THAT(titles, testing::ElementsAre("About VeldaX Control", HasSubstr("VeldaX Control")));
}

TEST_F(ViewerControl, RefusesAUrlLongerThanTheSystemTakes) {
    // The system's file protocol would overrun its buffer with the page's characters.
    const std::string tooLong = "file:///C:/" + std::string(kLongestUrl + 120, 'a') + ".dcf";
    const AtlHost host(kViewerProgId);
    for (const std::string property : {"SRC", "CFG", "DAT", "HDR"}) {
        // A refused address is no script error: the assignment succeeds and the property reads
        // back unchanged.
        EXPECT_TRUE(RunPageScript("JScript", "viewer." + property + " = '" + tooLong + "'", "viewer", host.Control()));
        EXPECT_EQ(host.Control().Get<std::string>(property.c_str()), tooLong);
    }
    // It tells of the refusals when it next draws, once the downloads have ended.
    ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); }));
    EXPECT_THAT(m_told, testing::Each(std::string("The record could not be loaded.")));
    EXPECT_EQ(host.Control().Get<int>("ReadyState"), 1);
    // A refusal must not spoil the control for a proper address that follows.
    host.Control().Put("SRC", m_server.UrlOf("fault.dcf"));
    EXPECT_TRUE(PumpUntil([&] { return ShowsRecord(host.Window()); }));

    const PageParameters parameters = {{"SRC", tooLong}, {"ZTF", tooLong}, {"CFG", tooLong}, {"DAT", tooLong}};
    const CEmbeddedControl page(kViewerProgId, parameters, m_server.UrlOf("page"), m_page.Handle(),
                                m_page.GetClientRect());
    const std::string longName(kLongestUrl - 10, 'a');  // Too long only once it is resolved against the page.
    // The server does have this file, so its not being asked shows that the control refused before
    // any request went out.
    m_server.Add(longName, m_files.hdr);
    page.Script().Put("HDR", longName);
    ASSERT_TRUE(WaitUntilLoaded(page));  // The page sees every binding that the control starts.
    EXPECT_FALSE(m_server.WasAskedFor(longName));
    EXPECT_EQ(page.Script().Get<int>("ReadyState"), 1);
}

TEST_F(ViewerControl, APageReachesNothingOfAMoreTrustedZone) {
    // Declared first and so destroyed last, after the controls that read from it.
    const TempFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder / "local.dcf", m_dcf));
    const std::string local = ToUrl(folder / "local.dcf");

    const auto internetPage = Embed("missing.dcf");
    ASSERT_TRUE(WaitUntilLoaded(*internetPage));
    // Drops the message about missing.dcf, so that the next one can only be about the local file.
    m_told.clear();
    internetPage->Script().Put("SRC", local);
    ASSERT_TRUE(WaitUntilLoaded(*internetPage));
    ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); }));
    EXPECT_EQ(m_told, std::vector<std::string>{"The record could not be loaded."});
    EXPECT_EQ(PeakShown(internetPage->Window()), std::nullopt);
    EXPECT_EQ(internetPage->Script().Get<int>("ReadyState"), 1);
    // A relative name is resolved against the page's address and loads as usual after the refusal.
    internetPage->Script().Put("SRC", "fault.dcf");
    ASSERT_TRUE(WaitUntilShown(*internetPage));
    EXPECT_THAT(PeakShown(internetPage->Window()), IsTheFaultCurrent());

    // A page on this machine, and an application, whose container names no page.
    const auto localPage = EmbedViewerControl(ToUrl(folder / "page.html"), {{"SRC", local}}, m_page);
    ASSERT_TRUE(WaitUntilShown(*localPage));
    EXPECT_THAT(PeakShown(localPage->Window()), IsTheFaultCurrent());
    const AtlHost application(kViewerProgId);
    application.Control().Put("SRC", local);
    EXPECT_TRUE(PumpUntil([&] { return ShowsRecord(application.Window()); }));
}

TEST(ObjectSafety, AllowsPagesToScriptAndInitialiseBothControls) {
    for (const char* progId : {kViewerProgId, kRecorderProgId}) {
        const AtlHost host(progId);
        const auto safety = host.As<IObjectSafety>();
        ComPtr<ITypeInfo> type;
        ASSERT_EQ(host.Control().Dispatch()->GetTypeInfo(0, 0, &type), S_OK);
        TYPEATTR* attributes = nullptr;
        ASSERT_EQ(type->GetTypeAttr(&attributes), S_OK);
        // Copied before ReleaseTypeAttr frees the structure. It is the id of the control's own
        // dispatch interface, which must get the same answers as IDispatch.
        const IID dispatch = attributes->guid;
        type->ReleaseTypeAttr(attributes);

        constexpr DWORD kCaller = INTERFACESAFE_FOR_UNTRUSTED_CALLER, kData = INTERFACESAFE_FOR_UNTRUSTED_DATA;
        for (const IID& iid : {IID_IDispatch, dispatch, IID_IPersistStreamInit, IID_IPersistPropertyBag}) {
            DWORD supported = 0, enabled = 0;
            EXPECT_EQ(safety->GetInterfaceSafetyOptions(iid, &supported, &enabled), S_OK) << progId;
            EXPECT_EQ(supported, kCaller | kData);
            EXPECT_EQ(enabled, kCaller | kData);
            EXPECT_EQ(safety->SetInterfaceSafetyOptions(iid, kCaller, kCaller), S_OK);
            // The mask names both options but only one is enabled, so switching an option off is
            // accepted too.
            EXPECT_EQ(safety->SetInterfaceSafetyOptions(iid, kCaller | kData, kData), S_OK);
            // One unsupported bit fails the whole call, even beside kCaller, which is accepted
            // alone.
            for (const DWORD other :
                 std::initializer_list<DWORD>{INTERFACE_USES_DISPEX, INTERFACE_USES_SECURITY_MANAGER, 0x80000000})
                EXPECT_EQ(safety->SetInterfaceSafetyOptions(iid, other | kCaller, other | kCaller), E_FAIL) << other;
        }
        for (const IID& iid : {IID_IOleObject, IID_IPersistStorage, IID_IDataObject, IID_IUnknown}) {
            // Starting from 1 proves that the call itself writes the zeros, even though it fails.
            DWORD supported = 1, enabled = 1;
            EXPECT_EQ(safety->GetInterfaceSafetyOptions(iid, &supported, &enabled), E_NOINTERFACE) << progId;
            EXPECT_EQ(supported | enabled, 0u);
            EXPECT_EQ(safety->SetInterfaceSafetyOptions(iid, kCaller, kCaller), E_NOINTERFACE);
            EXPECT_EQ(safety->SetInterfaceSafetyOptions(iid, kData, kData), E_NOINTERFACE);
        }
    }
}
