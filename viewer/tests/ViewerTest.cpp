/*
 * Plays the user of a viewer: it finds the child windows of the frame, sends them keys and
 * messages, and reads back texts, ranges and pictures. The constructor brings up the frame, Show
 * fills it from memory, and the other methods work on what is then displayed. The free functions
 * write the records to show and handle menus and file dialogs.
 */
#include "viewer/tests/ViewerTest.h"

#include <dlgs.h>

#include "platform/base/Text.h"
#include "viewer/tests/ToolBarPoll.h"

// The frame is a child that fills m_window. As m_window is declared before m_frame, it is
// destroyed after it, so the parent outlives its child.
TestViewer::TestViewer(CSize size) : m_window(size) {
    InitVeldaBaseDll();
    m_frame->Create({.rect = m_window.GetClientRect(), .parent = m_window.Handle()});
    m_frame->InitializeView();
}

bool TestViewer::Show(const ComtradeFiles& files) {
    m_frame->SetHDRFile(files.hdr);
    return m_frame->ParseStream(files.cfg, files.dat, "http://host/a.b/record.dat");
}

// A wait that fails is recorded as a test failure, but the test goes on.
void TestViewer::Settle() {
    EXPECT_TRUE(WaitForPoll(ToolBar()));
}

CPicture TestViewer::Picture() {
    Settle();
    return CPicture(m_window);
}

Texts TestViewer::DiagramNames() {
    Texts names;
    for (int index = 0; index < Chart().GetNumDiagrams(); ++index)
        names.push_back(Chart().Diagram(index).GetName());
    return names;
}

std::pair<double, double> TestViewer::YRange(int diagram) {
    const CChartAxis axis = Chart().Diagram(diagram).YAxis(0);
    return {axis.Get<double>("Begin"), axis.Get<double>("End")};
}

// The info pane has no lookup of its own: it is taken as the window that follows the grid's parent
// in the Z order, so a change in the order of the panes breaks this.
std::string TestViewer::InfoText() {
    const CWindow tablePane = Grid().Parent();
    return CWindow(GetWindow(tablePane.Handle(), GW_HWNDNEXT)).Item(IDC_RECORD_INFO).GetText();
}

// The cast is unchecked and holds only while the window found is a CGridCtrl.
CGridCtrl& TestViewer::Grid() {
    return static_cast<CGridCtrl&>(*CWnd::FromHandle(FindDescendant(*m_frame, "PDGrid").Handle()));
}

Texts TestViewer::Row(int row) {
    return {Grid().GetItemText(row, 1), Grid().GetItemText(row, 2), Grid().GetItemText(row, 3)};
}

// F2 opens the cell's editor, which takes the focus, and so GetFocus finds it. Enter ends the
// edit, upon which the table accepts or refuses the text.
void TestViewer::TypeTime(int row, const std::string& text) {
    Grid().SetFocusCell(row, 1);
    PressKey(Grid(), VK_F2);
    const CWindow editor(GetFocus());
    editor.SetText(text);
    PressKey(editor, VK_RETURN);
}

void TestViewer::ChooseSignal(int row, int entry) {
    Grid().SetFocusCell(row, 2);
    PressKey(Grid(), VK_F2);
    const CWindow list(GetFocus());
    // CB_SETCURSEL sends the combo box's parent no notification, so the choice counts only with
    // the Enter that follows.
    list.Send(CB_SETCURSEL, entry);
    PressKey(list, VK_RETURN);
}

// Runs while the test's own viewer still exists. A second one does the work, as Close leaves the
// first without a frame.
ViewerTest::~ViewerTest() {
    TestViewer other;
    other.Command(ID_SHOW_SECONDARY_VALUES);
    other.Frame().SetIniFile("");
}

// Numbers channels and samples from 1. Two channels give the count line "2,2A,0D", and four
// samples at the default rate give "1000,4".
ComtradeFiles MakePair(const Texts& channels, const Texts& samples, const std::string& rate) {
    ComtradeFiles files;
    files.cfg = Printf("Station,7,1997\n%d,%dA,0D\n", CountOf(channels), CountOf(channels));
    for (int index = 0; index < CountOf(channels); ++index)
        files.cfg += Printf("%d,%s\n", index + 1, channels[index].c_str());
    files.cfg += Printf("50\n1\n%s,%d\n", rate.c_str(), CountOf(samples));
    // Start and trigger are the same moment, so the first sample lies at time 0.
    files.cfg += "02/03/2021,10:00:00.000000\n02/03/2021,10:00:00.000000\nASCII\n1\n";
    for (int index = 0; index < CountOf(samples); ++index)
        files.dat += Printf("%d,0,%s\n", index + 1, samples[index].c_str());
    return files;
}

Texts MenuTexts(HMENU menu) {
    Texts texts;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        char text[100] = {};
        GetMenuStringA(menu, position, text, CountOf(text), MF_BYPOSITION);
        // An entry that opens a submenu is listed without the mark, whatever its state.
        const bool checked = !GetSubMenu(menu, position) && (GetMenuState(menu, position, MF_BYPOSITION) & MF_CHECKED);
        texts.push_back(std::string(checked ? "*" : "") + text);
    }
    return texts;
}

HMENU MenuOf(CWindow popup) {
    return reinterpret_cast<HMENU>(popup.Send(MN_GETHMENU));
}

void ChooseFile(CWindow dialog, const std::string& path) {
    // The name field is a combo box in some file dialogs and an edit box in others, so both are
    // filled.
    dialog.Item(cmb13).SetText(path);
    dialog.Item(edt1).SetText(path);
    PostCommand(dialog, IDOK);
}
