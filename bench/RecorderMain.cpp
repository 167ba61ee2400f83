// The recorder's row. It has a program of its own, since one program cannot link the main frames of both products.

#include <cmath>

#include "bench/Measurement.h"
#include "platform/grid/GridCtrl.h"
#include "recorder/MainFrame.h"
#include "tools/testing/Desktop.h"
#include "viewer/frame/chart/ChartView.h"

namespace {

/// A recorder with one analog signal.
class CTimedRecorder {
public:
    /// The points go in before there are views, which each of them would renew.
    explicit CTimedRecorder(int points) {
        m_frame.AddSignal(kSignal, "IL1", "Currents", KVLSignal::kAnalog);
        while (m_points < points)
            AddPoint();
        m_frame.Create({.rect = m_page.GetClientRect(), .parent = m_page.Handle()});
        m_frame.InitializeView();
        PumpMessages();
    }

    /// Without the paint, which a page that sends many points gets only once.
    double TimeAddData() {
        const double time = MillisecondsEach(kCalls, [&](int) { AddPoint(); });
        const auto* table = static_cast<CGridCtrl*>(CWnd::FromHandle(FindDescendant(m_frame, "PDGrid").Handle()));
        const CChartSignal curve = m_frame.GetChartView()->GetChart().Diagram(0).Signals(0);
        Require(table->GetColumnCount() == m_points + 1 && curve.Call<int>("GetNumDataLong") == m_points,
                "table and chart have every point");
        return time;
    }

private:
    static constexpr short kSignal = 1;
    static constexpr int kCalls = 5;  // So few that the number of points stays much the same.

    void AddPoint() {
        m_frame.AddData(kSignal, m_points, 320 + 25 * std::sin(m_points / 20.0));
        ++m_points;
    }

    TestWindow m_page{{1100, 760}};
    CMainFrame m_frame;
    int m_points = 0;
};

}  // namespace

int main() {
    return ReportingFailure([] {
        CTimedRecorder many(10'000);
        CTimedRecorder few(1000);
        PrintRow({"recorder AddData at 10,000 points", [&] { return many.TimeAddData(); },
                  [&] { return few.TimeAddData(); }, 12});
        return 0;
    });
}
