#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "samples/DcfWriter.h"
#include "tools/browser/Pages.h"
#include "tools/testing/Automation.h"
#include "viewer/tests/ViewerTest.h"

namespace {

/// What the process holds.
struct Holdings {
    std::int64_t heapBytes = 0;
    int windows = 0;
    int gdiObjects = 0;
};

std::int64_t CountHeapBytes() {
    std::array<HANDLE, 64> heaps{};
    const DWORD count = GetProcessHeaps(CountOf(heaps), heaps.data());
    std::int64_t bytes = 0;
    for (const HANDLE heap : std::span(heaps).first(count)) {
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
        HeapUnlock(heap);
    }
    return bytes;
}

int CountWindows() {
    int count = 0;
    for (const HWND parent : {HWND_DESKTOP, HWND_MESSAGE}) {
        for (HWND window = nullptr; (window = FindWindowExA(parent, window, nullptr, nullptr));) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId())
                count += 1 + CountOf(CWindow(window).Descendants());
        }
    }
    return count;
}

/// Wine does not count them, but takes an index into the process's table of objects for a handle.
int CountGdiObjects() {
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return Saturate(counted);
    int count = 0;
    for (std::uintptr_t index = 1; index <= 0xFFFF; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

Holdings GrowthOver(int rounds, const std::function<void()>& round) {
    const Holdings before{CountHeapBytes(), CountWindows(), CountGdiObjects()};
    for (int done = 0; done < rounds; ++done)
        round();
    return {CountHeapBytes() - before.heapBytes, CountWindows() - before.windows,
            CountGdiObjects() - before.gdiObjects};
}

void OpenUseAndClose(const ComtradeFiles& files) {
    TestViewer viewer({640, 400});
    ASSERT_TRUE(viewer.Show(files));
    PumpMessages();
    viewer.Command(ID_PHYSICAL_SORT);
    viewer.TypeTime(1, "0.15");
    viewer.ChooseSignal(1, 2);
    PumpMessages();
}

TEST(LeakTest, CountsNoticeEachKindOfLeak) {
    std::array<std::vector<char>, 2> blocks;
    EXPECT_EQ(GrowthOver(1, [&] { blocks[0].resize(1); }).heapBytes, 1);
    EXPECT_GE(GrowthOver(1, [&] { blocks[1].resize(5'000'000); }).heapBytes, 5'000'000);

    const TestWindow page;
    std::array<CWnd, 3> windows;
    const auto createWindows = [&] {
        windows[0].Create({.parent = page.Handle()});
        windows[1].Create({.style = WS_POPUP});
        windows[2].Create({.parent = HWND_MESSAGE});
    };
    EXPECT_EQ(GrowthOver(1, createWindows).windows, 3);

    std::tuple<Unique<HPEN>, Unique<HBRUSH>, Unique<HFONT>, Unique<HBITMAP>, Unique<HRGN>, Unique<HDC>> objects;
    const auto createObjects = [&] {
        const LOGFONTA font{};
        objects = decltype(objects)(CreatePen(PS_SOLID, 1, kBlack), CreateSolidBrush(kBlack),
                                    CreateFontIndirectA(&font), CreateBitmap(1, 1, 1, 1, nullptr),
                                    CreateRectRgn(0, 0, 1, 1), CreateCompatibleDC(nullptr));
    };
    EXPECT_EQ(GrowthOver(1, createObjects).gdiObjects, 6);
}

TEST(LeakTest, TwoHundredViewersLeaveNothingBehind) {
    constexpr int kViewers = 200;
    const ComtradeFiles files = WriteComtrade(MakeEarthFault());
    const auto round = [&] { OpenUseAndClose(files); };
    GrowthOver(5, round);  // The first ones load the modules and fill the system's caches.

    const Holdings growth = GrowthOver(kViewers, round);
    EXPECT_LT(growth.heapBytes, kViewers);  // Not one byte for each.
    EXPECT_EQ(growth.windows, 0);
    EXPECT_EQ(growth.gdiObjects, 0);
}

/// The system's HTTP client keeps some memory of every request, so the files come from this machine. Every URL, id,
/// name and group is new, so that memory kept by one of them for the process shows, too.
TEST(LeakTest, TheControlsKeepNothingOfADownloadOrASignal) {
    constexpr int kControls = 10;
    constexpr int kDownloads = 20;
    constexpr int kSignals = 40;
    const TempFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder / "fault.dcf", WriteDcf(MakeEarthFault())));
    // All of one length: a path longer than those before can make the system grow a buffer once, which is no leak.
    int fresh = 10000;
    // Every other one fails.
    const auto nextUrl = [&] {
        const std::string path = folder / ("fault" + std::to_string(++fresh) + ".dcf");
        if (fresh % 2 == 0) {
            EXPECT_TRUE(CopyFileA((folder / "fault.dcf").c_str(), path.c_str(), TRUE));
        }
        return "file:///" + path;
    };
    const auto downloadInto = [&](const CDispatchDriver& viewer, CWindow window) {
        // The viewer tells of each record that fails. The watcher's own memory goes with it.
        const PopupWatcher user([](CWindow box) { PostCommand(box, IDOK); });
        for (int download = 0; download < kDownloads; ++download) {
            const int told = user.Count();
            viewer.Put("SRC", nextUrl());
            // Until the viewer has told of the failure, or names the file among the record's information.
            const std::string name = "fault" + std::to_string(fresh);
            EXPECT_TRUE(PumpUntil([&] {
                return fresh % 2 == 0 ? FindDescendant(window, "EDIT").GetText().find(name) != std::string::npos
                                      : user.Count() > told;
            })) << name;
        }
    };
    const auto downloads = [&] {
        const AtlHost viewer("VELDAX.VeldaXCtrl.1", {300, 200});
        downloadInto(viewer.Control(), viewer.Window());
    };
    // Through the page's bind host, which resolves each URL against the page and judges its zone.
    const TestWindow page({300, 200});
    const auto pageDownloads = [&] {
        const auto viewer = EmbedViewerControl(nextUrl(), {}, page);
        downloadInto(viewer->Script(), viewer->Window());
    };
    const auto signals = [&] {
        const AtlHost recorder("KVLX.KVLXCtrl.1", {300, 200});
        for (int signal = 0; signal < kSignals; ++signal) {
            const std::string number = std::to_string(++fresh);
            recorder.Control().Call("AddSignal", static_cast<short>(fresh % 30000), "I" + number, "Group " + number, 1);
            PumpMessages();
        }
    };
    for (const auto& [round, count] : {std::pair<std::function<void()>, int>{downloads, kDownloads},
                                       {pageDownloads, kDownloads},
                                       {signals, kSignals}}) {
        GrowthOver(2, round);
        const Holdings growth = GrowthOver(kControls, round);
        EXPECT_LT(growth.heapBytes, kControls * count);  // Not one byte for each.
        EXPECT_EQ(growth.windows, 0);
        EXPECT_EQ(growth.gdiObjects, 0);
    }
}

}  // namespace
