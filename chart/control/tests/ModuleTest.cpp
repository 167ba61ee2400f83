/*
 * Tests the built control module from the outside, as the system, scripts and containers use it:
 * registration, type library, painting, saving, clipping and keys. The first test removes the
 * module's registration and puts it back, and most of the others depend on that, since they create
 * the control by its ProgId. These go through a container or a script host and standard OLE
 * interfaces, and judge the result by pixels, script output or returned codes.
 */
#include <gtest/gtest.h>
#include <objsafe.h>

#include "chart/control/ChartIds.h"
#include "chart/control/ZYNChartCtrl.h"
#include "platform/ole/container/ControlHost.h"
#include "platform/ole/container/PropertyBag.h"
#include "platform/win/Registry.h"
#include "platform/win/Resources.h"
#include "tools/testing/Automation.h"

namespace {

constexpr char kModuleName[] = "ZYNChartVZ40.ocx";
constexpr Color kAmber = MakeColor(255, 192, 0);

// /s suppresses the message boxes, which would wait for a user. The module is taken from the
// folder of the running program, in quotes as its path may contain spaces. An exit code of 0 means
// success.
DWORD RunRegsvr32(const std::string& options) {
    return RunProgram("regsvr32 /s " + options + " \"" + GetModuleFolder() + kModuleName + '"').exitCode;
}

}  // namespace

TEST(ChartModule, UnregistersAndRegisters) {
    const std::string classKey = "CLSID\\{BAF827A4-6347-11D2-956A-00A0C96125B2}";
    ComPtr<ITypeLib> library;

    EXPECT_EQ(RunRegsvr32("/u"), 0u);
    EXPECT_FALSE(ReadRegistryText(HKEY_CLASSES_ROOT, classKey));
    EXPECT_FALSE(ReadRegistryText(HKEY_CLASSES_ROOT, kChartProgId));
    EXPECT_HRESULT_FAILED(LoadRegTypeLib(kChartLibraryId, 1, 52, 0x409, &library));
    // Unregistering must also succeed when nothing is registered any more.
    EXPECT_EQ(RunRegsvr32("/u"), 0u);

    // Has to come last and is asserted, because the tests below need the module registered.
    ASSERT_EQ(RunRegsvr32(""), 0u);
    EXPECT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, classKey), "ZYNChart Control/Pelko");
    EXPECT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    // The registry holds the number as decimal text, here "131473".
    EXPECT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, classKey + "\\MiscStatus\\1"), std::to_string(0x20191));
    EXPECT_HRESULT_SUCCEEDED(LoadRegTypeLib(kChartLibraryId, 1, 52, 0x409, &library));
}

TEST(ChartModule, TableAgreesWithTypeLibrary) {
    // The control's member table and the type library are two descriptions of the same interface.
    // Whoever changes a member in one has to change it in the other.
    ExpectTableMatchesTypeLibrary(CZYNChartCtrl::Members(), kModuleName);
}

TEST(ChartModule, PaintsInTheSystemsContainerAndLetsGoOfEverything) {
    AtlHost host(kChartProgId, {400, 300});
    host.Control().Put("BackColor", OleColor{kAmber});
    const CPicture picture(host.Window());
    SaveSnapshot(picture, "chart-new");
    EXPECT_EQ(picture.Pixel({1, 1}), kAmber);
    // The strip is 200 by 25 pixels, 5000 in all. Fewer than 4900 may have the background colour,
    // so more than 100 must belong to the text.
    EXPECT_LT(picture.CountPixels(kAmber, {100, 0, 300, 25}), 200 * 25 - 100) << "the caption";

    CAUUID pages{};
    ASSERT_HRESULT_SUCCEEDED(host.As<ISpecifyPropertyPages>()->GetPages(&pages));
    EXPECT_EQ(std::vector(pages.pElems, pages.pElems + pages.cElems),
              (std::vector{kGeneralPageId, kDiagramPageId, kSignalPageId, kStockFontPageId, kCursorPageId}));
    // GetPages allocates the array, and the caller has to free it.
    CoTaskMemFree(pages.pElems);
    ComPtr<IUnknown> safety;
    EXPECT_EQ(host.Control().Dispatch()->QueryInterface(IID_IObjectSafety, &safety), E_NOINTERFACE);

    EXPECT_FALSE(CanUnloadNow(kModuleName));
    // Closed by hand rather than by the destructor, so that the module can be asked afterwards. A
    // single reference left behind would keep it loaded.
    host.Close();
    EXPECT_TRUE(CanUnloadNow(kModuleName));
}

TEST(ChartModule, ScriptsReadAndWriteStockProperties) {
    // The script creates the control without a container. The caption is set from a number and
    // comes back as text. The colour comes back as a negative long, -2147483633, which >>> 0 turns
    // into 8000000f again. An invalid border style has to raise an error that the script can
    // catch.
    EXPECT_EQ(RunScript("js", R"(
        var chart = new ActiveXObject("ZYNCHART.ZYNChartCtrl.VZ40");
        WScript.Echo(chart.caption);
        chart.Caption = 17;
        chart.BackColor = 0x8000000F;
        chart.Font.Weight = 700;
        WScript.Echo(chart.Caption + " " + (chart.BackColor >>> 0).toString(16) + " " + chart.Font.Weight);
        try { chart.BorderStyle = 7; } catch (error) { WScript.Echo("refused"); })")
                  .output,
              "ZYNChart Pelko\n17 8000000f 700\nrefused\n");
    // Refresh is called on a control that has no container to show it in, and must not fail.
    EXPECT_EQ(RunScript("vbs", R"(
        Set chart = CreateObject("ZYNCHART.ZYNChartCtrl.VZ40")
        state = False
        chart.Enabled = state
        chart.Refresh
        WScript.Echo CStr(chart.Enabled))")
                  .output,
              "False\n");
}

TEST(ChartModule, StockPropertiesSurviveStreamStorageAndBag) {
    const AtlHost source(kChartProgId);
    source.Control().Put("Caption", "Feeder 7");
    source.Control().Get<CDispatchDriver>("Font").Put("Size", 8.25);
    EXPECT_EQ(source.As<IPersistStreamInit>()->IsDirty(), S_OK);
    const auto expectRestored = [](const CDispatchDriver& chart) {
        EXPECT_EQ(chart.Get<std::string>("Caption"), "Feeder 7");
        EXPECT_EQ(chart.Get<CDispatchDriver>("Font").Get<double>("Size"), 8.25);
    };

    const auto stream = MakeStream();
    ASSERT_HRESULT_SUCCEEDED(source.As<IPersistStreamInit>()->Save(stream.Get(), TRUE));
    // The TRUE passed to Save clears the dirty flag; with FALSE it would have to stay set.
    EXPECT_EQ(source.As<IPersistStreamInit>()->IsDirty(), S_FALSE);
    // Containers write several objects into one stream. Load must therefore stop right after its
    // own data, so that "next" can still be read from there.
    const auto shared = MakeStream(ContentOf(*stream.Get()) + "next");
    const AtlHost fromStream(kChartProgId);
    ASSERT_HRESULT_SUCCEEDED(fromStream.As<IPersistStreamInit>()->Load(shared.Get()));
    expectRestored(fromStream.Control());
    // One byte more than is read, so the text stays terminated.
    char rest[5] = {};
    shared->Read(rest, 4, nullptr);
    EXPECT_STREQ(rest, "next");

    ComPtr<IStorage> storage;
    // Without a name this makes a temporary file, which is deleted on release.
    StgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0, &storage);
    ASSERT_HRESULT_SUCCEEDED(source.As<IPersistStorage>()->Save(storage.Get(), FALSE));
    const AtlHost fromStorage(kChartProgId);
    ASSERT_HRESULT_SUCCEEDED(fromStorage.As<IPersistStorage>()->Load(storage.Get()));
    expectRestored(fromStorage.Control());

    const auto bag = MakeCom<CPropertyBag>();
    ASSERT_HRESULT_SUCCEEDED(source.As<IPersistPropertyBag>()->Save(bag.Get(), FALSE, FALSE));
    const TestWindow window;
    // The host is a temporary that lives until the end of the statement, so the properties are
    // checked while the control still exists.
    expectRestored(CDispatchDriver(CControlHost(kChartClassId, window.Handle(), {0, 0, 99, 99}, bag.Get()).Dispatch()));
}

TEST(ChartModule, DrawsForAContainerAndIntoMetafiles) {
    const AtlHost host(kChartProgId, {400, 300});
    host.Control().Put("BackColor", OleColor{kAmber});
    // Away from the origin, to show that the control draws where it is told to and not at 0, 0.
    const RECTL bounds{50, 40, 450, 340};
    const CRect expected{50, 40, 450, 340};
    // An intersection equal to one of its operands means that this one lies inside the other. So
    // the painted area must lie within 48, 38 to 452, 342 and cover at least 54, 44 to 446, 336,
    // which leaves room for a border and for rounding.
    const auto expectCovered = [&](const CPicture& picture) {
        const CRect painted = picture.BoundsOf(kAmber);
        EXPECT_EQ(painted.Intersection(expected.Inflated(2, 2)), painted);
        EXPECT_EQ(painted.Intersection(expected.Inflated(-4, -4)), expected.Inflated(-4, -4));
    };

    CPicture direct(CSize{500, 400});
    ASSERT_HRESULT_SUCCEEDED(host.As<IViewObject>()->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr,
                                                          direct.DC().Handle(), &bounds, nullptr, nullptr, 0));
    expectCovered(direct);

    FORMATETC format{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
    STGMEDIUM medium{};
    ASSERT_HRESULT_SUCCEEDED(host.As<IDataObject>()->GetData(&format, &medium));
    CPicture played(CSize{500, 400});
    // Played into the same rectangle as the direct drawing, so the same check applies.
    const RECT target = ToWin(expected);
    PlayEnhMetaFile(played.DC().Handle(), medium.hEnhMetaFile, &target);
    ReleaseStgMedium(&medium);
    expectCovered(played);

    format = {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    EXPECT_HRESULT_SUCCEEDED(host.As<IDataObject>()->GetData(&format, &medium));
    ReleaseStgMedium(&medium);
}

TEST(ChartModule, ShowsOnlyWhatTheContainerLeavesVisible) {
    const AtlHost host(kChartProgId, {400, 300});
    // Places the control at 100 to 300 vertically and returns the size of what the system leaves
    // visible. A clip that ends at 150 leaves 50 rows, one that ends at 50 misses the control
    // altogether, and an empty one counts as no clipping.
    const auto visibleUnder = [&](RECT clip) {
        const RECT position{0, 100, 400, 300};
        host.As<IOleInPlaceObject>()->SetObjectRects(&position, &clip);
        RECT box{};
        GetClipBox(CWindowDC(host.Window().Handle()).Handle(), &box);
        return FromWin(box).Size();
    };
    EXPECT_EQ(visibleUnder({0, 0, 400, 150}), (CSize{400, 50}));
    EXPECT_EQ(visibleUnder({0, 0, 400, 50}), CSize{});
    EXPECT_EQ(visibleUnder({}), (CSize{400, 200}));
}

TEST(ChartModule, TakesItsOwnKeysBeforeTheContainerDoes) {
    const AtlHost host(kChartProgId);
    // S_OK means that the control has used the key, S_FALSE that the container may have it. Escape
    // is offered while zoom mode is on, so that the control has a use for it.
    const auto offer = [&](WPARAM key) {
        MSG message{host.Window().Handle(), WM_KEYDOWN, key, 1, 0, {}};
        return host.As<IOleInPlaceActiveObject>()->TranslateAccelerator(&message);
    };
    host.Control().Call("TriggerZoomMode");
    EXPECT_EQ(offer(VK_ESCAPE), S_OK);
    EXPECT_FALSE(host.Control().Call<bool>("GetZoomMode"));
    EXPECT_EQ(offer(VK_DOWN), S_OK);
    EXPECT_EQ(offer(VK_F5), S_FALSE);
}
