/*
 * Tests what the chart shows once a record has been handed to the viewer as COMTRADE text or
 * binary, as a device file or as an archive. Most tests load a sample record and then ask the
 * chart for its signals, diagrams and axis ranges, or count coloured pixels in a picture of the
 * window. Others make memory requests inside the record library or the chart control fail, and
 * check that the user is told and which record remains. ExpectCurvesOf is the common comparison of
 * chart and sample record.
 */
#include <stdexcept>

#include "samples/DcfWriter.h"
#include "samples/ZipWriter.h"
#include "tools/testing/ScopedImport.h"
#include "viewer/model/Record.h"
#include "viewer/tests/ViewerTest.h"

namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

class ChartBuilding : public ViewerTest {
protected:
    /// Every sample and every binary state, as the chart reads them. Analog signals follow the state signal, if any.
    void ExpectCurvesOf(const SampleRecord& record) {
        // The record's times count from its first sample and the chart's from XMin, so this offset
        // is added to each time.
        const double start = Chart().Get<double>("XMin");
        // Counted from the end, because a state signal may come first: with 7 signals, 4 of them
        // analog and 2 binary, the first analog one is 1.
        const int first = Chart().GetNumSignals() - CountOf(record.analog) - CountOf(record.binary);
        ASSERT_GE(first, 0);
        EXPECT_NEAR(Chart().Get<double>("XEnd") - start, record.TimeOf(record.SampleCount() - 1), 1e-6);
        for (int channel = 0; channel < CountOf(record.analog); ++channel) {
            const SampleAnalog& analog = record.analog[channel];
            const CChartSignal signal = Chart().Signals(first + channel);
            // The tolerance is a tenth of the channel's step, so a raw value that is off by one
            // still fails.
            for (int sample = 0; sample < record.SampleCount(); ++sample)
                ASSERT_NEAR(signal.GetValue(start + record.TimeOf(sample)), analog.Value(sample), analog.step / 10)
                    << analog.name << " at " << sample;
        }
        for (int channel = 0; channel < CountOf(record.binary); ++channel) {
            const CChartSignal signal = Chart().Signals(first + CountOf(record.analog) + channel);
            EXPECT_EQ(signal.GetName(), record.binary[channel].name);
            bool on = false;
            for (const int change : record.binary[channel].changes) {
                on = !on;
                // The state is read 10 µs to either side of the change, which pins the edge to its
                // sample. A change at sample 0 has nothing before it, so only the later side is
                // asked.
                EXPECT_EQ(signal.GetValue(start + record.TimeOf(change) + 1e-5), on);
                EXPECT_TRUE(change == 0 || signal.GetValue(start + record.TimeOf(change) - 1e-5) == !on);
            }
        }
    }

    /// Where a point of a diagram lies in the picture of the viewer.
    CPoint PointInPicture(int diagram, double x, double y) {
        CPoint point;
        Chart().Diagram(diagram).Call("GetClientPoint", 0, x, y, &point.x, &point.y);
        // GetClientPoint counts from the chart window, the picture from the corner of the
        // top-level window. A point at 340, 210 on the screen, in a viewer at 100, 50, lies at
        // 240, 160 in the picture.
        const CPoint origin = CWindow(GetAncestor(ChartWindow().Handle(), GA_ROOT)).GetWindowRect().TopLeft();
        const CPoint screen = ChartWindow().ToScreen(point);
        return {screen.x - origin.x, screen.y - origin.y};
    }

    /// The shown range of the diagram in the picture, top down.
    CRect PlotInPicture(int diagram) {
        // Pixels count downwards, so the upper end of the value range gives the top edge.
        const auto [bottom, top] = YRange(diagram);
        const CPoint topLeft = PointInPicture(diagram, Chart().Get<double>("XBegin"), top);
        const CPoint bottomRight = PointInPicture(diagram, Chart().Get<double>("XEnd"), bottom);
        // A CRect excludes its right and bottom edges, so 1 is added to take in the last column
        // and row.
        return {topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1};
    }
};

TEST_F(ChartBuilding, EveryFormatShowsTheSameCurves) {
    const SampleRecord fault = MakeEarthFault();
    const ComtradeFiles other = MakePair({"X,,,V,1,0,0,-99,99,1,1,S"}, {"1", "2"});
    // One flag sets both options: the first pass writes text without time stamps, the second
    // binary data with them.
    for (const bool timeStamps : {false, true}) {
        ASSERT_TRUE(Show(WriteComtrade(fault, {.binary = timeStamps, .timeStamps = timeStamps})));
        ExpectCurvesOf(fault);
    }
    for (const std::endian order : {std::endian::little, std::endian::big}) {
        for (const bool compressed : {false, true}) {
            // Another record is shown in between, so that curves left over from the pass before
            // cannot pass for newly read ones.
            ASSERT_TRUE(Show(other));
            ASSERT_TRUE(Frame().ParseStream(WriteDcf(fault, {order, compressed}), "dir/a.b/rec.dcf"));
            ExpectCurvesOf(fault);
            // The extension is replaced from the last dot on, and the dot in the folder name a.b
            // is left alone.
            EXPECT_THAT(InfoText(), HasSubstr("URL:\tdir/a.b/rec.cfg\r\n"));
        }
    }
    SaveSnapshot(Picture(), "viewer-dcf");

    const ComtradeFiles files = WriteComtrade(fault);
    const std::string archive =
        WriteZip({{"rec/a.CFG", files.cfg}, {"rec/a.dat", files.dat}, {"rec/a.hdr", "Zipped"}, {"..\\victim", "x"}});
    ASSERT_TRUE(Frame().SetZTFFile(archive, "plain"));
    ExpectCurvesOf(fault);
    EXPECT_THAT(InfoText(), AllOf(HasSubstr("URL:\t.cfg\r\n"), HasSubstr("Comment:\tZipped")));
}

TEST_F(ChartBuilding, ADeviceChannelThatEndsEarlyIsDrawnToItsLastSample) {
    struct Case {
        int count;
        int kept;
        bool timeChannel;  ///< Then the chart has the time of each sample.
    };
    // On the screen, 600 samples are drawn point by point, and 6,000 by the extremes of each column.
    for (const auto& [count, kept, timeChannel] : {Case{600, 350, false}, {6000, 3500, false}, {600, 350, true}}) {
        SampleRecord fault = MakeEarthFault({.sections = {{2000, count}}});
        // Only this channel is cut; the others keep all `count` samples, so the record itself is
        // as long as before.
        fault.analog[0].raw.resize(kept);
        // A copy, because appending the time channel below may move the elements of `analog`.
        const SampleAnalog channel = fault.analog[0];
        // Taken before the time channel is added, as that one gives the samples their times and
        // does not become a signal. Negative, to be counted back from the number of signals.
        const int first = -CountOf(fault.analog) - CountOf(fault.binary);
        if (timeChannel) {  // Milliseconds to the next sample; the record keeps only the times.
            // A raw value of 1000 times the step of 0.0005 is 0.5 ms, the distance of samples at
            // 2000 per second.
            fault.analog.push_back({"dt", "ms", 108, 1, 1, 0.0005, std::vector<std::int16_t>(count, 1000)});
        }
        ASSERT_TRUE(Frame().ParseStream(WriteDcf(fault, {.compressed = true}), "short.dcf"));
        const double start = Chart().Get<double>("XMin");
        const CChartSignal signal = Chart().Signals(Chart().GetNumSignals() + first);
        EXPECT_EQ(signal.Get<ChartSignalType>("Type"),
                  timeChannel ? ChartSignalType::Sampled : ChartSignalType::Equidistant);
        // With 350 samples kept at 2000 per second, the last lies at 0.1745 s and the first one
        // missing at 0.175 s.
        const double end = start + fault.TimeOf(kept - 1);
        const double after = start + fault.TimeOf(kept);
        // After its last sample the channel reads neither its last value held on nor a 0.
        EXPECT_NEAR(signal.GetValue(end), channel.Value(kept - 1), channel.step / 10);
        EXPECT_TRUE(std::isnan(signal.GetValue(after))) << signal.GetValue(after);
        // The neighbouring channel was not cut and must still reach the end of the record, at
        // 0.2995 s for 600 samples.
        if (!timeChannel) {
            const CChartSignal full = Chart().Signals(Chart().GetNumSignals() + first + 1);
            EXPECT_NEAR(full.Get<double>("SigPartXEnd", full.Get<int>("NumSignalParts") - 1) - start,
                        fault.TimeOf(count - 1), 1e-9);
        }

        // Nothing was recorded after the last sample, so no curve may show there, at any zoom.
        const std::pair<double, double> ranges[] = {{start, start + fault.TimeOf(count - 1)},
                                                    {start + fault.TimeOf(kept - 20), start + fault.TimeOf(kept + 20)}};
        // Bound by reference, because the address of `from` tells the whole range from the zoomed
        // one when the snapshot is named. With a copy it would never match.
        for (const auto& [from, to] : ranges) {
            Chart().Put("XBegin", from);
            Chart().Put("XEnd", to);
            const CPicture picture = Picture();
            SaveSnapshot(picture, std::string("viewer-dcf-short-channel") + (count > 600 ? "-dense" : "") +
                                      (timeChannel ? "-timed" : "") + (&from == &ranges[0].first ? "" : "-zoomed"));
            const CRect plot = PlotInPicture(0);
            const int endColumn = PointInPicture(0, end, 0).x;
            const int afterColumn = PointInPicture(0, after, 0).x;
            // The curve must show in the 30 columns before its end. Without this, a chart that
            // draws nothing would pass the next check.
            EXPECT_GT(picture.CountPixels(signal.GetColor(), {endColumn - 30, plot.top, endColumn, plot.bottom}), 5)
                << count << " from " << from;
            // Starts one column further on, because the last sample and the first missing one may
            // share a column when 6,000 samples fill the width.
            EXPECT_EQ(picture.CountPixels(signal.GetColor(), {afterColumn + 1, plot.top, plot.right, plot.bottom}), 0)
                << count << " from " << from;
        }

        ChooseSignal(1, 1);
        ChooseSignal(2, 1);
        ASSERT_EQ(Row(1)[1], signal.GetName());
        // Cursor 1 is put on the last sample of the short channel and cursor 2 beyond it, where
        // the other channels still have samples. The first row must show a value; the second and
        // third must stay empty.
        TypeTime(1, std::to_string(end * 1000) + " ms");
        TypeTime(2, std::to_string((start + fault.TimeOf(count - 10)) * 1000) + " ms");
        EXPECT_NE(Row(1).back(), "");
        EXPECT_EQ(Row(2).back(), "") << count;
        EXPECT_EQ(Row(3).back(), "") << count;
    }
}

TEST_F(ChartBuilding, LaterRateSectionsKeepTheirTimes) {
    // The rate goes up, down and up again, so times worked out from one rate alone would be wrong
    // in the other sections. The first 90 samples take 90 ms, the next 333 take 83.25 ms.
    const SampleRecord fault = MakeEarthFault({.sections = {{1000, 90}, {4000, 333}, {300, 20}, {1200, 50}}});
    ASSERT_TRUE(Show(fault));
    ExpectCurvesOf(fault);
}

TEST_F(ChartBuilding, BothSortModes) {
    ASSERT_TRUE(Show(MakeEarthFault({.analogChannels = 4, .binaryChannels = 1})));
    EXPECT_THAT(DiagramNames(), ElementsAre("State signals", "IL1", "IL2", "IL3", "IE", "Binary inputs"));
    EXPECT_EQ(Chart().Diagram(1).Get<int>("MinimumHeight"), 200);
    EXPECT_FALSE(Chart().Diagram(1).Get<bool>("Legend"));
    EXPECT_EQ(Chart().Diagram(1).YAxis(0).Get<std::string>("Name"), "IL1");
    EXPECT_EQ(Chart().Signals(0).Get<int>("UserInfo", 0), 3000);

    // Signal 2 is IL2 and diagram 1 shows IL1. After the regrouping the signal must still be off,
    // while the new diagram 1 is on: the choice goes with the signal, not with the diagram's
    // position.
    Chart().Signals(2).SetEnable(false);
    Chart().Diagram(1).SetEnable(false);
    Command(ID_PHYSICAL_SORT);
    // The three phase currents form one group and IE stays apart from it, so with the state
    // signals and the binary inputs there are four diagrams.
    ASSERT_EQ(Chart().GetNumDiagrams(), 4);
    const CChartDiagram currents = Chart().Diagram(1);
    EXPECT_EQ(currents.GetName(), "Current signals");
    EXPECT_EQ(currents.GetNumSignals(), 3);
    EXPECT_EQ(currents.Get<int>("MinimumHeight"), 500);
    EXPECT_TRUE(currents.Get<bool>("Legend"));
    EXPECT_EQ(currents.YAxis(0).Get<std::string>("Name"), "I");
    EXPECT_TRUE(currents.GetEnable());
    EXPECT_FALSE(currents.Signals(1).GetEnable());

    Command(ID_ONE_SIGNAL_PER_DIAGRAM);
    EXPECT_EQ(Chart().GetNumDiagrams(), 6);
}

TEST_F(ChartBuilding, DiagramsOfOneUnitShareTheirRangeOnBothSides) {
    ASSERT_TRUE(
        Show(MakePair({"A,,,V,1,0,0,-99,99,1000,1,S", "B,,,V,1,0,0,-99,99,1000,1,S", "C,,,%,1,0,0,-99,99,1,1,S"},
                      {"-10,0,0", "20,50,0"})));
    // A runs from -10 to 20 and B from 0 to 50. Their common range is -10 to 50, and 5 percent of
    // its span of 60 adds 3 at each end: -13 to 53.
    for (const int diagram : {1, 2})
        EXPECT_THAT(YRange(diagram), Pair(DoubleEq(-13), DoubleEq(53)));
    // C is 0 throughout and has no span of its own. It gets -1 to 1, with the same margin of 5
    // percent: 0.1 at each end.
    EXPECT_THAT(YRange(3), Pair(DoubleEq(-1.1), DoubleEq(1.1)));
    EXPECT_FALSE(Chart().Diagram(3).YAxis(0).Get<bool>("ScaleUnit"));

    Command(ID_SHOW_PRIMARY_VALUES);
    Settle();
    // The ratio of 1000 to 1 in the channel lines multiplies values and range alike.
    for (const int diagram : {1, 2})
        EXPECT_THAT(YRange(diagram), Pair(DoubleEq(-13000), DoubleEq(53000)));
    EXPECT_EQ(Chart().Signals(1).Get<double>("OutputFactor"), 1000);
    EXPECT_THAT(InfoText(), HasSubstr("Display type:\tprimary"));
}

TEST_F(ChartBuilding, APrimaryValueBeyondTheLargestDoubleLeavesItsUnitInView) {
    // 3e294 on the secondary side, times a ratio of 1e20.
    ASSERT_TRUE(Show(MakePair({"IL1,,,A,1,0,0,-99,99,400,1,S", "IL2,,,A,1e293,0,0,-99,99,1e20,1,S"},
                              {"0,3", "2,3", "-1,3", "-2,3", "1,3"})));
    Command(ID_SHOW_PRIMARY_VALUES);
    Settle();
    SaveSnapshot(Picture(), "viewer-primary-overflow");
    // The product 3e314 is no finite double and must not spoil the range shared with IL1. IL1
    // reaches 2 times 400, so the range is -800 to 800, widened by 5 percent of 1600, which is 80.
    for (const int diagram : {1, 2})
        EXPECT_THAT(YRange(diagram), Pair(DoubleEq(-880), DoubleEq(880))) << diagram;
    EXPECT_EQ(Chart().Signals(1).GetValue(Chart().Get<double>("XMin") + 0.001), 800);
}

TEST_F(ChartBuilding, TheHeaderCanBeTheSettings) {
    ComtradeFiles files = WriteComtrade(MakeEarthFault());
    // A header with this root element is read as settings instead of a comment. It hides the state
    // signals and replaces the whole information page, and the height of 99999 is held to 32760.
    files.hdr = R"(<Velda-Plugin><diagram singleheight="99999" hidestatus="1"/>
        <infopage><line customname="Bay:">E01</line></infopage></Velda-Plugin>)";
    ASSERT_TRUE(Show(files));
    EXPECT_FALSE(Chart().Diagram(0).GetEnable());
    EXPECT_EQ(Chart().Diagram(1).Get<int>("MinimumHeight"), 32760);
    EXPECT_EQ(InfoText(), "Bay:\tE01");

    // A plain header that arrives later is shown as the comment, with its LF turned into CR LF.
    // The state signals stay hidden, so the settings read before still hold.
    Frame().SetHDRFile("late\nheader");
    EXPECT_THAT(InfoText(), HasSubstr("Comment:\tlate\r\nheader"));
    EXPECT_FALSE(Chart().Diagram(0).GetEnable());
}

TEST_F(ChartBuilding, OnlyAnErrorPageIsNoHeader) {
    ASSERT_TRUE(Show(MakeEarthFault()));
    const std::pair<std::string, bool> cases[] = {{"Tripped at 4040 A", true},
                                                  {"Line 404 tripped", true},
                                                  {"<html>14045 A</html>", true},
                                                  {" 404 Not Found", false},
                                                  {"<HTML><title>Error 404</title></HTML>", false}};
    for (const auto& [text, kept] : cases) {
        Frame().SetHDRFile(text);
        EXPECT_THAT(InfoText(), testing::EndsWith("Comment:\t" + (kept ? text : "")));
    }
}

// The mangled name of operator new(std::size_t).
const char* const kOperatorNew = std::is_same_v<std::size_t, unsigned> ? "_Znwj" : "_Znwy";

/// Operator new as a module meets it when the memory is nearly used up.
void* NewOfSmallBlocksOnly(std::size_t size) {
    // A limit of 1 MiB lets small objects through but not a long array: 400,000 doubles take 3.2
    // MB.
    constexpr std::size_t kLargestBlock = 1 << 20;
    if (size > kLargestBlock)
        throw std::bad_alloc();
    return ::operator new(size);
}

/// Operator new as a vector meets it when asked for more elements than the address space can index.
void* NewOfIndexableBlocksOnly(std::size_t size) {
    constexpr std::size_t kLargestBlock = 1 << 20;
    // length_error does not derive from bad_alloc, so a handler for bad_alloc alone would let it
    // pass.
    if (size > kLargestBlock)
        throw std::length_error("vector::reserve");
    return ::operator new(size);
}

/// Operator new that finds no memory once, when the module has spent the budget since it was set, as where the chart's
/// objects or the samples of its curves no longer fit. What was freed is there again afterwards.
std::size_t s_budget = 0;
void* NewFailingOnceWhenSpent(std::size_t size) {
    // The exchange hands back the old budget for the comparison and stores what is left. From 1024
    // bytes, a request for 1000 leaves 24; one for 100 then throws and sets the budget to 0, which
    // lets later requests through. A request for exactly the rest succeeds and also ends the
    // count.
    if (s_budget > 0 && size > std::exchange(s_budget, s_budget > size ? s_budget - size : 0))
        throw std::bad_alloc();
    return ::operator new(size);
}

/// Operator new that finds room for no large block, as where the samples of the chart's curves no longer fit.
void* NewOfBlocksBelowASampleBlock(std::size_t size) {
    // 16 KiB hold 2048 doubles, so the samples of a longer curve find no room in one block.
    constexpr std::size_t kLargestBlock = 16 << 10;
    if (size > kLargestBlock)
        throw std::bad_alloc();
    return ::operator new(size);
}

// Whatever step of loading a new record fails, the user is told and the record shown before stays, whole: its
// curves, its grouping, the signals switched off, its information and its value table.
TEST_F(ChartBuilding, ARecordThatCannotBeLoadedIsToldAndKeepsTheOneShown) {
    const SampleRecord fault = MakeEarthFault();
    ASSERT_TRUE(Show(fault));
    Command(ID_PHYSICAL_SORT);
    Chart().Signals(3).SetEnable(false);
    ChooseSignal(1, 2);
    TypeTime(1, "0.105");
    // Collects what the user can see apart from the curves, so that one comparison before and
    // after a failed load covers it all. ExpectCurvesOf checks the curves themselves.
    const auto state = [&] {
        std::vector<bool> switchedOn;
        for (int position = 0; position < Chart().GetNumSignals(); ++position)
            switchedOn.push_back(Chart().Signals(position).GetEnable());
        return std::tuple(DiagramNames(), switchedOn, InfoText(), Row(1), Row(2), Row(3));
    };
    const auto before = state();
    // Makes sure that the signal switched off is part of the saved state. Otherwise a load that
    // switches it on again would not show up in the comparison.
    ASSERT_FALSE(std::get<1>(before)[3]);

    // 400,000 samples, so that the arrays for them exceed the limits that the failing allocators
    // set.
    const ComtradeFiles large = WriteComtrade(MakeEarthFault({.sections = {{2000, 400'000}}}));
    ComtradeFiles repeatedEnd = WriteComtrade(MakeEarthFault({.sections = {{2000, 300}, {1000, 300}}}));
    const std::size_t second = repeatedEnd.cfg.find("\n1000,600\r\n");
    ASSERT_NE(second, std::string::npos);
    // Each section line gives a rate and the number of its last sample. The second one now ends at
    // 300 like the first, and so has no samples. The 9 characters replaced leave the line end in
    // place.
    repeatedEnd.cfg.replace(second, 9, "\n1000,300");

    const std::string notLoaded = "The record could not be loaded.";
    struct Case {
        const char* what;
        std::function<bool()> load;
        std::string told;
    };
    const Case cases[] = {
        {"rate sections that repeat an end sample",
         [&] { return Frame().ParseStream(repeatedEnd.cfg, repeatedEnd.dat, "repeated.cfg"); }, notLoaded},
        {"an error page for a data file",
         [&] { return Frame().ParseStream(large.cfg, "<html>Not found</html>", "other.cfg"); }, notLoaded},
        {"a cut device file", [&] { return Frame().ParseStream(WriteDcf(fault).substr(0, 900), "other.dcf"); },
         notLoaded},
        {"no archive", [&] { return Frame().SetZTFFile("no archive", "other.ztf"); }, "Zip error"},
        {"an archive with a refused set", [&] { return Frame().SetZTFFile(WriteZtf(repeatedEnd), "repeated.ztf"); },
         notLoaded},
        {"no room to read it",
         [&] {
             // Lives until the lambda returns, so the checks that follow run with the usual
             // operator new.
             const ScopedImport full("PDRecord05.dll", kOperatorNew, &NewOfSmallBlocksOnly);
             return Frame().ParseStream(large.cfg, large.dat, "large.cfg");
         },
         notLoaded},
        {"more samples than an array can index",
         [&] {
             const ScopedImport full("PDRecord05.dll", kOperatorNew, &NewOfIndexableBlocksOnly);
             return Frame().ParseStream(large.cfg, large.dat, "large.cfg");
         },
         notLoaded},
        {"no room to read its archive",
         [&] {
             const ScopedImport full("PDRecord05.dll", kOperatorNew, &NewOfSmallBlocksOnly);
             return Frame().SetZTFFile(WriteZtf(large), "large.ztf");
         },
         notLoaded},
        {"no room for the chart's objects",
         [&] {
             const ScopedImport full("ZYNChartVZ40.ocx", kOperatorNew, &NewFailingOnceWhenSpent);
             // Set just before the load, so that only its requests count. 1 KiB is used up early,
             // while the chart creates its objects.
             s_budget = 1024;
             return Frame().ParseStream(large.cfg, large.dat, "large.cfg");
         },
         notLoaded},
        {"no room for the samples of the chart's curves",
         [&] {
             const ScopedImport full("ZYNChartVZ40.ocx", kOperatorNew, &NewFailingOnceWhenSpent);
             // 4 MiB get the load past the small objects, so that the budget gives out at the long
             // sample arrays, of which one of 400,000 doubles takes 3.2 MB.
             s_budget = 4 << 20;
             return Frame().ParseStream(large.cfg, large.dat, "large.cfg");
         },
         notLoaded},
    };
    for (const Case& c : cases) {
        std::vector<std::string> told;
        // Must exist before the load starts, because the message box holds up the call until
        // somebody answers it.
        const PopupWatcher boxes([&](CWindow box) {
            told.push_back(MessageText(box));
            PostCommand(box, IDOK);
        });
        EXPECT_FALSE(c.load()) << c.what;
        // A load that stops before the budget is spent leaves a rest, which would make a later
        // request fail.
        s_budget = 0;
        // Exactly one message is expected, also where several steps fail one after the other.
        EXPECT_THAT(told, ElementsAre(testing::StartsWith(c.told))) << c.what;
        EXPECT_EQ(state(), before) << c.what;
        ExpectCurvesOf(fault);
    }
}

// Should even the record shown before find no room any more, no curve is shown that is not a record's.
TEST_F(ChartBuilding, NoCurveIsShownWithoutItsSamples) {
    ASSERT_TRUE(Show(MakeEarthFault({.sections = {{2000, 20'000}}})));
    const ComtradeFiles large = WriteComtrade(MakeEarthFault({.sections = {{2000, 400'000}}}));
    const PopupWatcher boxes([](CWindow box) { PostCommand(box, IDOK); });
    {
        // This allocator goes on failing, so the way back fails too: 20,000 doubles of the record
        // shown before take 160,000 bytes. The block ends before the checks and puts the usual
        // operator new back.
        const ScopedImport full("ZYNChartVZ40.ocx", kOperatorNew, &NewOfBlocksBelowASampleBlock);
        EXPECT_FALSE(Frame().ParseStream(large.cfg, large.dat, "large.cfg"));
    }
    // Both the new record and the return to the old one fail, but the user is told only once.
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(Chart().GetNumSignals(), 0) << "curves left at 0 would read as a dead line";
    // The record is emptied along with the chart, so the two still agree.
    EXPECT_EQ(Frame().GetRecord().GetSignalCount(), 0);
}

TEST_F(ChartBuilding, DrawsTheCurvesAndTheCursors) {
    ASSERT_TRUE(Show(MakeEarthFault()));
    ChooseSignal(1, 1);
    ChooseSignal(2, 1);
    for (const auto& [command, name] :
         {std::pair(ID_ONE_SIGNAL_PER_DIAGRAM, "single"), {ID_PHYSICAL_SORT, "grouped"}}) {
        Command(command);
        const CPicture picture = Picture();
        SaveSnapshot(picture, std::string("viewer-") + name);
        const CRect chart = {0, 150, 1100, 760};
        // The signal's colour is read after the command, so it is the one used in the layout just
        // drawn.
        for (const Color color : {Chart().Signals(1).GetColor(), MakeColor(128, 128, 255), MakeColor(255, 128, 64)})
            EXPECT_GT(picture.CountPixels(color, chart), 400) << name << ' ' << color;
    }
}

}  // namespace
