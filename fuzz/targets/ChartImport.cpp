/*
 * Splits the input into a configuration and the data behind it, lets the importer build a chart
 * from the first and fill it from the second, and then uses the chart. The importer reaches the
 * chart through IImportTarget, which the class here implements on top of the bare chart.
 */
#include "chart/control/comtrade/ComtradeImport.h"
#include "fuzz/ChartUse.h"
#include "fuzz/Fuzzer.h"
#include "fuzz/Input.h"
#include "fuzz/Seeds.h"

namespace {

class CImportingChart final : public CBareChart, public IImportTarget {
    std::span<const Owned<CQZDiagram>> ReplaceDiagrams(short count) override {
        // The span returned owns nothing: it views the diagrams that the chart's content holds.
        content.SetDiagramCount(count);
        return content.Diagrams();
    }
    void ShowRecord(const std::string&, double begin) override { settings.xBegin = settings.xMin = begin; }
    void SetRecordRange(double begin, double end) override {
        settings.xBegin = settings.xMin = begin;
        settings.xEnd = settings.xMax = end;
    }
};

}  // namespace

bool Fuzz(std::string_view input) {
    std::optional<ComtradeConfig> config = ReadCFG(TakeFile(input));
    if (!config)
        return false;

    CImportingChart chart;
    CComtradeImport importer(chart, std::move(*config));
    // TakeFile has cut the configuration off the input, so what is left here is the data.
    if (!importer.AcceptsData(input))
        return false;
    importer.BuildChart();
    importer.ReadDAT(input);
    UseChart(chart);
    return true;
}

std::vector<std::string> MakeSeeds() {
    return MakeComtradeSeeds();
}
