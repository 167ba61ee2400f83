// The viewer with its chart, in a window.

#include "bench/Measurement.h"
#include "bench/Rows.h"
#include "bench/TimedViewer.h"

namespace {

// Each trial gets a new viewer, whose creation and first paint come before TimeHandOver starts its
// clock. The workload is held by reference and must outlive the trial.
Trial HandOverOf(const CWorkload& workload) {
    return [&] { return CTimedViewer().TimeHandOver(workload.Files()); };
}

void PrintRedrawRow(CTimedViewer& viewer, const SampleRecord& record) {
    // The curves are taken once, at the present zoom, and TimeRedraw changes only colours, so they
    // fit all five trials.
    const std::vector<BareCurve> curves = viewer.VisibleCurves(record);
    CPicture picture(CSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    PrintRow({"redraw, zoomed out", [&] { return viewer.TimeRedraw(); },
              [&] { return TimeBareStrokes(picture.DC(), curves); }, 2});
}

void PrintInteractionRows(const CWorkload& longRecord) {
    CTimedViewer viewer;
    viewer.TimeHandOver(longRecord.Files());
    PrintRedrawRow(viewer, longRecord.Record());

    CTimedViewer reference;
    // The temporary workload lives until the end of this statement, long enough for the hand-over.
    // Its record has a hundredth of the samples, yet the long one may take at most twice as long.
    reference.TimeHandOver(CWorkload({.samples = 5000}).Files());
    const auto compare = [&](const char* name, double (CTimedViewer::*time)()) {
        PrintRow({name, [&] { return (viewer.*time)(); }, [&] { return (reference.*time)(); }, 2});
    };
    compare("cursor move", &CTimedViewer::TimeCursorMove);
    compare("hit test", &CTimedViewer::TimeHitTest);
    // The zoom is not undone, so the rows above must come first to work on whole records. From
    // here on both viewers show 1,000 samples.
    viewer.ZoomTo(1000);
    reference.ZoomTo(1000);
    compare("redraw, zoomed to 1,000 samples", &CTimedViewer::TimeRedraw);
}

}  // namespace

void PrintViewerRows() {
    const CWorkload large({});
    PrintRow({"BINARY hand-over to first picture", HandOverOf(large), [&] { return TimeBareWidening(large); }, 8});
    PrintInteractionRows(large);

    const CWorkload many({.analogChannels = 200, .binaryChannels = 300, .samples = 10'000});
    const CWorkload few({.analogChannels = 20, .binaryChannels = 30, .samples = 10'000});
    // Ten times the channels at equal length may take up to 15 times as long.
    PrintRow({"first picture of 200 + 300 channels", HandOverOf(many), HandOverOf(few), 15});
}
