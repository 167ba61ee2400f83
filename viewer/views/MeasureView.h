#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "viewer/frame/GridView.h"
#include "viewer/model/MeasureData.h"

class CRecord;
class CSignalView;

/// The value table: for each cursor its time, its signal and the value there, and below them the differences. The
/// user can type the times and choose the signals.
class CMeasureView : public CGridView {
public:
    explicit CMeasureView(CRecord& record) : m_record(record) {}

    /// Before the window is created.
    void SetSignalView(CSignalView& view) { m_signalView = &view; }

    /// Shows the record's measure data.
    void UpdateGrid();
    /// Offers the record's analog signals. Each cursor goes on with the signal of its signal's name, or with none.
    void FillSignalChoices();

private:
    using Choice = CMeasureData::Signal;

    void SetupGrid() override;
    void OnSize(CSize client) override;
    bool OnEndEdit(CellId cell) override;

    std::vector<Choice> ListChoices() const;
    void RebindCursor(int cursor);
    bool OnTimeTyped(int cursor, const std::string& text);
    void SetRow(int row, std::string time, std::string name, std::optional<double> value, const std::string& unit);
    void FitColumns();
    std::vector<std::size_t> LongestTexts();
    double GetTimeResolution();

    CRecord& m_record;
    CSignalView* m_signalView = nullptr;
    std::vector<Choice> m_choices;             // The first stands for no signal. An entry's data is its index here.
    std::vector<std::size_t> m_fittedLengths;  // What the columns were last made wide enough for.
    std::tuple<const double*, std::size_t, double> m_resolutionKey;  // The sample times it was found for.
    double m_timeResolution = 0;
};
