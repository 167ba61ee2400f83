#pragma once

#include <gmock/gmock.h>

#include "platform/grid/GridCtrl.h"
#include "platform/win/frame/ToolBar.h"
#include "samples/ComtradeWriter.h"
#include "samples/EarthFault.h"
#include "tools/testing/Desktop.h"
#include "viewer/MainFrame.h"
#include "viewer/ViewerResources.h"
#include "viewer/frame/chart/ChartView.h"

using Texts = std::vector<std::string>;

/// A viewer in a window of its own, as its user and its chart see it.
class TestViewer {
public:
    explicit TestViewer(CSize size = {1100, 760});

    CMainFrame& Frame() { return *m_frame; }
    /// As a page does that is closed.
    void Close() { m_frame = nullptr; }

    bool Show(const ComtradeFiles& files);
    bool Show(const SampleRecord& record) { return Show(WriteComtrade(record)); }
    void Command(int id) { m_frame->Send(WM_COMMAND, id); }
    /// Until the toolbar has polled and the windows have painted.
    void Settle();
    CPicture Picture();

    const CZYNChart& Chart() { return m_frame->GetChartView()->GetChart(); }
    CWindow ChartWindow() { return m_frame->GetChartView()->Item(IDC_CHART); }
    Texts DiagramNames();
    std::pair<double, double> YRange(int diagram);
    CToolBar& ToolBar() { return static_cast<CToolBar&>(*CWnd::FromHandle(m_frame->Item(IDC_TOOLBAR).Handle())); }
    std::string InfoText();

    CGridCtrl& Grid();
    /// Time, signal and value.
    Texts Row(int row);
    void TypeTime(int row, const std::string& text);
    /// Entry 0 is no signal.
    void ChooseSignal(int row, int entry);

private:
    TestWindow m_window;
    std::unique_ptr<CMainFrame> m_frame = std::make_unique<CMainFrame>();
};

class ViewerTest : public testing::Test, public TestViewer {
protected:
    /// What holds for the whole process is put back.
    ~ViewerTest() override;
};

/// A 1997 pair with the given analog channel lines, whose multiplier is 1, and the given lines of data.
ComtradeFiles MakePair(const Texts& channels, const Texts& samples, const std::string& rate = "1000");

/// The texts of a menu; a checked entry begins with "*".
Texts MenuTexts(HMENU menu);
HMENU MenuOf(CWindow popup);

/// Types the path into a file dialog and confirms it.
void ChooseFile(CWindow dialog, const std::string& path);
