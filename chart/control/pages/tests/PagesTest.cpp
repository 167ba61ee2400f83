/*
 * Drives the chart's four property pages as a user would and checks what reaches the chart.
 * PageFrame plays the part of a property frame for a single page: it creates the page, gives it a
 * site and an object, and activates it in a test window. OpenOwnFrame goes through the control's
 * own properties verb, which also decides which chart the pages work on, so tests call it before
 * they build a PageFrame. Edits are typed through DialogUser, and PopupWatcher answers the modal
 * windows that would otherwise block the test.
 */
#include <windows.h>

#include <colordlg.h>
#include <commctrl.h>

#include "chart/control/pages/PageResources.h"
#include "chart/control/tests/ChartFixture.h"
#include "platform/win/Registry.h"
#include "tools/testing/DialogUser.h"

namespace {

using testing::ElementsAre;

// ChooseOchre types the same three numbers into the colour dialog, so both places have to change
// together.
constexpr Color kOchre = MakeColor(200, 120, 0);

// The page's counterpart in the frame, which remembers just the last reported dirty state. A
// status without the dirty bit clears it again.
class CPageSite : public CComObject<IPropertyPageSite> {
public:
    STDMETHODIMP OnStatusChange(DWORD flags) override {
        dirty = (flags & PROPPAGESTATUS_DIRTY) != 0;
        return S_OK;
    }
    STDMETHODIMP GetLocaleID(LCID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*) override { return E_NOTIMPL; }

    bool dirty = false;
};

/// One page of an object, shown as a frame shows it.
class PageFrame {
public:
    // The order matters: a page needs its site and its objects before it is activated, since
    // activation creates the dialog and fills it.
    PageFrame(const CLSID& id, const CDispatchDriver& object) {
        ThrowIfFailed(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_page)));
        IUnknown* objects[] = {object.Dispatch()};
        ThrowIfFailed(m_page->SetPageSite(m_site.Get()));
        ThrowIfFailed(m_page->SetObjects(1, objects));
        Activate();
    }
    // Runs before the members are destroyed, so the dialog is gone before the window that contains
    // it.
    ~PageFrame() { m_page->Deactivate(); }

    void Activate() {
        const RECT area = ToWin(m_window.GetClientRect());
        ThrowIfFailed(m_page->Activate(m_window.Handle(), &area, TRUE));
        ThrowIfFailed(m_page->Show(SW_SHOW));
    }

    IPropertyPage* operator->() const { return m_page.Get(); }
    DialogUser User() const { return DialogUser(Window()); }
    // Searched for on each call, because a page that is deactivated and activated again has a new
    // dialog. A DialogUser taken earlier still refers to the old one.
    CWindow Window() const { return FindDescendant(CWindow(m_window.Handle()), PopupWatcher::kDialogClass); }
    // Also checks that the page's own answer agrees with what it last told its site.
    bool IsDirty() const {
        EXPECT_EQ(m_page->IsPageDirty(), m_site->dirty ? S_OK : S_FALSE);
        return m_site->dirty;
    }

private:
    TestWindow m_window{{400, 200}};
    ComPtr<CPageSite> m_site = MakeCom<CPageSite>();
    ComPtr<IPropertyPage> m_page;
};

// The returned watcher answers colour dialogs for as long as the caller keeps it, so it must be
// held in a variable while the button is clicked.
PopupWatcher ChooseOchre() {
    return PopupWatcher([](CWindow popup) {
        const DialogUser user(popup);
        user.Type(COLOR_RED, "200");
        user.Type(COLOR_GREEN, "120");
        user.Type(COLOR_BLUE, "0");
        PostCommand(popup, IDOK);
    });
}

class ChartPages : public ChartFixture {
protected:
    ChartPages() { FillDiagrams(3); }

    /// From then on, the pages work on this chart.
    void OpenOwnFrame(const std::function<void(CWindow frame)>& work = [](CWindow) {}) {
        // Has to exist before the verb runs: the property frame is modal, and DoVerb returns only
        // after the watcher has cancelled it.
        const PopupWatcher watcher([&](CWindow frame) {
            work(frame);
            PostCommand(frame, IDCANCEL);
        });
        EXPECT_HRESULT_SUCCEEDED(
            host.As<IOleObject>()->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, nullptr, nullptr));
    }

    template <class T>
    std::vector<T> OfDiagrams(const char* property) const {
        // Reads indexes 0 to 2, which fits the three diagrams that the constructor fills.
        return {Diagram(0).Get<T>(property), Diagram(1).Get<T>(property), Diagram(2).Get<T>(property)};
    }
    template <class T>
    std::vector<T> OfSignals(const char* property) const {
        return {Signal(0).Get<T>(property), Signal(1).Get<T>(property), Signal(2).Get<T>(property)};
    }
};

TEST_F(ChartPages, AreRegisteredUnderTheirNames) {
    const std::pair<const char*, const char*> kNames[] = {
        {"ZYNCHART.ZYNChartPropPagePelko40.1", "ZYNChart Eigenschaftsseite/Pelko"},
        {"ZYNChart.CZYNChartPropCursorPelko40", "ZYNChart Cursor Eigenschaften/Pelko"},
        {"ZYNChart.CZYNChartPropDiagramPelko40", "Diagramm Pelko"},
        {"ZYNChart.CZYNChartPropSignalPelko40", "Signal Pelko"}};
    for (const auto& [progId, name] : kNames) {
        // Without a CLSID key the program name itself is looked up, so a missing registration
        // shows as a failed comparison.
        const std::string id = ReadRegistryText(HKEY_CLASSES_ROOT, std::string(progId) + "\\CLSID").value_or(progId);
        EXPECT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, "CLSID\\" + id), name);
    }
}

TEST_F(ChartPages, ShowInTheSystemsFrame) {
    Texts titles;
    OpenOwnFrame([&](CWindow frame) {
        for (int index = 0; index < 4; ++index) {
            frame.Send(PSM_SETCURSEL, index);
            const CWindow sheet(PropSheet_GetCurrentPageHwnd(frame.Handle()));
            const CWindow page = FindDescendant(sheet, PopupWatcher::kDialogClass);
            // Pages with a list get their second object selected, so that the snapshot shows them
            // with settings filled in.
            if (page.Item(IDC_OBJECT_LIST).HasWindow())
                DialogUser(page).Select(IDC_OBJECT_LIST, {1});
            // Lets the page paint before it is checked and its picture is saved.
            PumpMessages();
            EXPECT_TRUE(IsWindowVisible(page.Handle()));
            SaveSnapshot(CPicture(frame), "page-" + std::to_string(index));

            char title[64] = {};
            TCITEMA tab{};
            tab.mask = TCIF_TEXT;
            tab.pszText = title;
            // The size includes the terminating null, so up to 63 characters of the title fit.
            tab.cchTextMax = sizeof title;
            CWindow(PropSheet_GetTabControl(frame.Handle())).Send(TCM_GETITEMA, index, &tab);
            titles.push_back(title);
        }
    });
    EXPECT_THAT(titles, ElementsAre("Allgemeines Pelko", "Diagramm Pelko", "Signal Pelko", "Cursor/Pelko"));
}

TEST_F(ChartPages, GeneralPageWritesWhatTheUserChanged) {
    PageFrame page(kGeneralPageId, chart);
    const DialogUser user = page.User();
    EXPECT_EQ(user.Text(IDC_X_MIN) + ' ' + user.Text(IDC_X_MAX) + ' ' + user.Text(IDC_X_UNIT), "-100 200 ms");
    EXPECT_FALSE(page.IsDirty());

    user.Type(IDC_CAPTION, "Bay 7");
    user.Type(IDC_X_END, "62.5");
    // One entry that the page refuses, next to others that it would accept.
    user.Type(IDC_X_DIVISIONS, "70000");
    user.Click(IDC_X_PANNING);
    // Changed behind the page's back. Apply writes the fields that the user touched, so this 5
    // must survive although the page still holds the old start.
    chart.Put("XBegin", 5);
    EXPECT_TRUE(page.IsDirty());
    {
        // Closes the message about the refused entry; Apply would wait for it otherwise.
        const PopupWatcher refusal([](CWindow box) { PostCommand(box, IDOK); });
        EXPECT_HRESULT_FAILED(page->Apply());
        // A refused Apply writes nothing at all: the valid 62.5 has not reached the chart either.
        EXPECT_EQ(Number("XEnd"), 100);
    }
    user.Type(IDC_X_DIVISIONS, "4");
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_FALSE(page.IsDirty());
    EXPECT_EQ(chart.Get<std::string>("Caption"), "Bay 7");
    // The 5 comes from the direct write and the 62.5 from the page.
    EXPECT_EQ(ShownRange(), std::pair(5.0, 62.5));
    EXPECT_EQ(Number("XAxisDivisions"), 4);
    EXPECT_FALSE(chart.Get<bool>("EnableXPanning"));
    EXPECT_TRUE(chart.Get<bool>("EnableXZooming"));

    user.Type(IDC_CAPTION, "Abandoned");
    // Deactivating drops the caption that was never applied, and the new dialog reads the chart
    // again.
    page->Deactivate();
    page.Activate();
    EXPECT_EQ(page.User().Text(IDC_CAPTION), "Bay 7");
    EXPECT_FALSE(page.IsDirty());
}

TEST_F(ChartPages, CursorPageKeepsTheCursorsApart) {
    PageFrame page(kCursorPageId, chart);
    const DialogUser user = page.User();
    EXPECT_EQ(user.Text(IDC_CURSOR1_X) + ' ' + user.Text(IDC_CURSOR2_X) + ' ' + user.Text(IDC_CURSOR1_STYLE),
              "30 70 Punkt");
    user.Type(IDC_CURSOR1_X, "12");
    user.Click(IDC_CURSOR1_STICKED);
    user.Choose(IDC_CURSOR2_STYLE, 4);
    user.Type(IDC_CURSOR2_WIDTH, "3");
    EXPECT_EQ(page->Apply(), S_OK);
    // Each cursor keeps what was not touched: the first its style 2 and width 0, the second its
    // position 70.
    EXPECT_THAT((std::vector{Number("Cursor1XValue"), Number("Cursor1LineStyle"), Number("Cursor1LineWidth"),
                             Number("Cursor2XValue"), Number("Cursor2LineStyle"), Number("Cursor2LineWidth")}),
                ElementsAre(12, 2, 0, 70, 4, 3));
    EXPECT_TRUE(chart.Get<bool>("Cursor1Sticked") && !chart.Get<bool>("Cursor2Sticked"));
}

TEST_F(ChartPages, ColourButtonsActAtOnce) {
    OpenOwnFrame();
    const PopupWatcher user = ChooseOchre();
    // The temporary frame is gone at the end of the statement and Apply is never called, so the
    // colour must have been written by the click itself.
    PageFrame(kCursorPageId, chart).User().Click(IDC_CURSOR2_COLOR);
    EXPECT_EQ(chart.Get<OleColor>("Cursor2Color"), OleColor{kOchre});
    PageFrame(kGeneralPageId, chart).User().Click(IDC_DIAGRAM_COLOR);
    EXPECT_EQ(chart.Get<OleColor>("ForeColor"), OleColor{kOchre});
    EXPECT_GT(Screenshot().CountPixels(kOchre), 50000);
}

TEST_F(ChartPages, DiagramPageLeavesMixedSettingsUntilTheyAreTouched) {
    // Together with the untouched first diagram, this gives a selection that disagrees about the
    // legend and the shadow.
    Diagram(1).Put("Legend", false);
    Diagram(1).Put("Shadow", true);
    Diagram(2).Put("GridZOrder", 5);
    OpenOwnFrame();
    PageFrame page(kDiagramPageId, chart);
    const DialogUser user = page.User();

    user.Select(IDC_OBJECT_LIST, {0, 1});
    EXPECT_EQ(user.Check(IDC_DIAGRAM_LEGEND), BST_INDETERMINATE);
    // Several names cannot be edited as one, so the field is empty and read-only.
    EXPECT_EQ(user.Text(IDC_OBJECT_NAME), "");
    EXPECT_TRUE(page.Window().Item(IDC_OBJECT_NAME).GetStyle() & ES_READONLY);
    EXPECT_FALSE(page.IsDirty());
    // The shadow box starts undetermined. The first click clears it and the second ticks it, which
    // sets the shadow in both selected records.
    user.Click(IDC_DIAGRAM_SHADOW);
    user.Click(IDC_DIAGRAM_SHADOW);
    // Changing the selection must keep the pending edits of the first two diagrams.
    user.Select(IDC_OBJECT_LIST, {2});
    user.Type(IDC_OBJECT_NAME, "Busbar");
    user.Click(IDC_DIAGRAM_VISIBLE);
    // Still the values from the start of the test: edits stay in the page's records until Apply.
    EXPECT_THAT(OfDiagrams<bool>("Shadow"), ElementsAre(false, true, false));

    EXPECT_EQ(page->Apply(), S_OK);
    // The legend was shown as mixed but not clicked, so each diagram keeps its own value.
    EXPECT_THAT(OfDiagrams<bool>("Legend"), ElementsAre(true, false, true));
    EXPECT_THAT(OfDiagrams<bool>("Shadow"), ElementsAre(true, true, false));
    EXPECT_THAT(OfDiagrams<bool>("Enable"), ElementsAre(true, true, false));
    EXPECT_THAT(OfDiagrams<std::string>("Name"), ElementsAre("Bay 0", "Bay 1", "Busbar"));
    EXPECT_EQ(Diagram(2).Get<int>("GridZOrder"), 5);
    // The new name has reached the diagram, while the list keeps the entries it was filled with.
    EXPECT_THAT(user.Entries(IDC_OBJECT_LIST), ElementsAre("Bay 0", "Bay 1", "Bay 2"));
}

TEST_F(ChartPages, SignalPageEditsTheSelectedSignals) {
    // A signal without a name is not listed, so rows 0 and 1 below are the signals of diagrams 1
    // and 2.
    Signal(0).Put("Name", "");
    for (const int index : {1, 2}) {
        Signal(index).Put("ShowMarker", true);
        // Gives the two listed signals the values 1 and 2, so that the page has no common value to
        // show.
        for (const char* property : {"LineWidth", "LineStyle", "Marker"})
            Signal(index).Put(property, index);
    }
    Signal(2).Put("DrawDiscrete", true);
    OpenOwnFrame();
    {
        PageFrame page(kSignalPageId, chart);
        const DialogUser user = page.User();
        EXPECT_THAT(user.Entries(IDC_OBJECT_LIST), ElementsAre("Curve 1", "Curve 2"));
        user.Select(IDC_OBJECT_LIST, {0, 1});
        EXPECT_EQ(user.Text(IDC_SIGNAL_LINE_WIDTH), "");
        EXPECT_EQ(user.Choice(IDC_SIGNAL_LINE_STYLE), -1);
        EXPECT_EQ(user.Check(IDC_SIGNAL_DISCRETE), BST_INDETERMINATE);

        const PopupWatcher colourUser = ChooseOchre();
        user.Click(IDC_SIGNAL_COLOR);
        // Here the chosen colour waits in the records and makes the page dirty, unlike the colour
        // buttons of the cursor and general pages.
        EXPECT_TRUE(page.IsDirty());
        user.Type(IDC_SIGNAL_LINE_WIDTH, "3");
        EXPECT_EQ(page->Apply(), S_OK);
    }
    // The unlisted first signal keeps its 0; the typed 3 replaces the 1 and the 2.
    EXPECT_THAT(OfSignals<int>("LineWidth"), ElementsAre(0, 3, 3));
    EXPECT_THAT(OfSignals<int>("LineStyle"), ElementsAre(0, 1, 2));
    // The marker list has no empty state and shows its first entry for mixed kinds, so Apply
    // writes 0 to both signals, while the style above stays mixed.
    EXPECT_THAT(OfSignals<int>("Marker"), ElementsAre(-1, 0, 0));
    EXPECT_THAT(OfSignals<bool>("DrawDiscrete"), ElementsAre(false, false, true));
    EXPECT_THAT(OfSignals<int>("Color"), ElementsAre(CurveColor(0), kOchre, kOchre));
    EXPECT_GT(Screenshot().CountPixels(kOchre), 1000);
}

TEST_F(ChartPages, SignalInTwoDiagramsKeepsItsEdit) {
    // The page now finds this signal through two diagrams. Applying must not let an unedited
    // record of it put the old style 0 back over the chosen 3.
    Diagram(2).Call("AddSignal", Signal(0));
    OpenOwnFrame();
    PageFrame page(kSignalPageId, chart);
    page.User().Select(IDC_OBJECT_LIST, {0});
    page.User().Choose(IDC_SIGNAL_LINE_STYLE, 3);
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_THAT(OfSignals<int>("LineStyle"), ElementsAre(3, 0, 0));
}

TEST_F(ChartPages, StartAfreshWhenTheChartChangesOrGoes) {
    OpenOwnFrame();
    // The page is handed a signal rather than the chart, and still lists the signals of the whole
    // chart.
    PageFrame page(kSignalPageId, Signal(0));
    const DialogUser user = page.User();
    user.Select(IDC_OBJECT_LIST, {0});
    user.Type(IDC_OBJECT_NAME, "Lost");
    // Changing the number of diagrams invalidates the page's records, so the pending name is
    // dropped. Apply then succeeds without writing it and the list is filled anew.
    chart.Put("NumDiagrams", 2);
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(Signal(0).Get<std::string>("Name"), "Curve 0");
    EXPECT_THAT(user.Entries(IDC_OBJECT_LIST), ElementsAre("Curve 0", "Curve 1"));

    AtlHost other(kChartProgId);
    {
        // Opening the second chart's frame makes the pages work on that chart; closing the chart
        // afterwards leaves them with none.
        const PopupWatcher cancel([](CWindow frame) { PostCommand(frame, IDCANCEL); });
        other.As<IOleObject>()->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, nullptr, nullptr);
    }
    other.Close();
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_THAT(user.Entries(IDC_OBJECT_LIST), ElementsAre());

    const PopupWatcher colourUser = ChooseOchre();
    // With no chart to work on, neither colour button may open its dialog, not even on a new page
    // that was given the first chart.
    user.Click(IDC_SIGNAL_COLOR);
    PageFrame(kGeneralPageId, chart).User().Click(IDC_BACKGROUND_COLOR);
    EXPECT_EQ(colourUser.Count(), 0);
}

}  // namespace
