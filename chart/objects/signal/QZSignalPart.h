#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/objects/ChartOwner.h"
#include "chart/objects/Values.h"
#include "chart/objects/signal/Formula.h"
#include "chart/objects/signal/SampleColumn.h"
#include "platform/base/Archive.h"
#include "platform/base/Exposed.h"

/// Clients may set any other code; such a part holds nothing.
enum class PartType : std::int32_t {
    Binary = 0,       ///< Values that hold from their X on.
    Sampled = 1,      ///< Pairs of X and Y, in any order.
    Equidistant = 2,  ///< Y values on a grid that starts at X = 0 and steps by DeltaX.
    Formula = 3,      ///< A sum of terms, evaluated on such a grid.
    State = 4,        ///< A marker and a text at each X.
    Bar = 5,          ///< A value and a text for each index.
};

/// No part grows beyond this.
constexpr int kMaxSamples = 1 << 25;

/// A formula, and the zeros behind the samples of a grid, go on as far as a client or a file says. This many values
/// of terms and zeros, shared among the parts of a signal, are what one operation computes point by point.
#ifdef VELDA_FUZZ
constexpr int kMaxComputedValues = 1 << 12;  // The full number would pass for a hang under the instrumentation.
#else
constexpr int kMaxComputedValues = 1 << 22;
#endif

/// An X this near to a point of a grid, in steps, differs from it only by rounding.
constexpr double kGridTolerance = 1e-6;

/// The columns of a block of samples; they are equally long.
struct SampleRows {
    std::span<const double> x;
    std::span<const double> y;
};

/// A stretch of data of one kind, in X relative to its own start; IQZSignalPart to automation clients.
///
/// The part has one iterator. Lookups that are not const place it, and so does editing. An operation that does not
/// serve the part's type, or gets a bad index, misses or returns false and changes nothing.
class CQZSignalPart : public CExposed {
public:
    explicit CQZSignalPart(IChartOwner* owner = nullptr, PartType type = PartType::Equidistant);
    /// A formula part.
    CQZSignalPart(IChartOwner* owner, double deltaX, std::vector<FORMEL> terms);

    static const DispatchTable<CQZSignalPart>& Members();

    // Type and settings

    PartType GetType() const { return m_type; }
    /// Empties the part.
    void SetPartType(PartType type);
    /// Whether it is equidistant or a formula.
    bool HasGrid() const { return m_type == PartType::Equidistant || m_type == PartType::Formula; }
    bool HasUsableGrid() const { return HasGrid() && m_deltaX > 0 && std::isfinite(m_deltaX); }
    /// 0 for a part without a grid.
    double GetDeltaX() const { return HasGrid() ? m_deltaX : 0; }
    bool SetDeltaX(double deltaX);
    double GetXOffset() const { return m_xOffset; }
    void SetXOffset(double offset) { m_xOffset = offset; }
    double GetOutputFactor() const { return m_outputFactor; }
    void SetOutputFactor(double factor) { m_outputFactor = factor; }
    void SetDrawDiscrete(bool discrete) { m_drawDiscrete = discrete; }
    bool GetSaveCompressed() const { return m_saveCompressed; }
    void SetSaveCompressed(bool compressed) { m_saveCompressed = compressed; }
    /// In this mode a sampled part multiplies its X by the output factor, too.
    bool GetXYDiagramMode() const { return m_xyDiagramMode; }
    void SetXYDiagramMode(bool on) { m_xyDiagramMode = on; }
    bool ScalesX() const { return m_xyDiagramMode && m_outputFactor != 1; }

    /// Removes all data and terms, the external arrays and the X offset.
    void Reset();
    /// Reset, with a redraw request from a formula part.
    void ClearAll();
    /// Takes the type, DeltaX, the iterator and the data that the other part holds itself.
    void CopyFrom(const CQZSignalPart& other);

    // Formula

    std::span<const FORMEL> GetFormula() const { return m_terms; }
    bool SetFormula(std::vector<FORMEL> terms);
    bool AddFormulaTerm(const FORMEL& term);
    /// The sum of the terms, without the output factor.
    double GetFormulaValue(double x) const;
    /// The part's share of kMaxComputedValues, in grid points. Here and below, `parts` is the number that its signal
    /// has.
    int MaxComputedPoints(int parts) const;
    /// Fills the Y values, which only the archive sees, up to the first grid point beyond xEnd, unless that takes more
    /// than MaxComputedPoints.
    void SampleFormula(double xEnd, int parts);

    // Random access

    /// The size of the Y storage; 0 for a formula part.
    int GetNumPoints() const { return m_type == PartType::Formula ? 0 : m_y.Size(); }
    /// The number of points, states or bars that can be read.
    int Count() const;
    /// The X and Y that a sampled or equidistant part delivers for an index below Count.
    ValuePoint PointAt(int index) const;
    /// Whether the stored X are known to ascend.
    bool IsSorted() const { return m_sorted && !m_x.IsExternal(); }
    /// The left index of the interval of sorted samples that holds x; -1 before the first, the last index after the
    /// last.
    int FindIndex(double x) const;
    /// The first index whose stored X, without offset, is not below x; or Count. For sorted X.
    int LowerBound(double x) const;
    /// The first index whose stored X, without offset, is above x; or Count. For sorted X.
    int UpperBound(double x) const;
    /// The value of a sampled, equidistant or formula part. A sampled part misses outside its samples, with the first
    /// or the last Y.
    Fetched<double> PeekValueAt(double x) const;
    /// The last state at or before x, as the state diagram draws each state from its own X on.
    Fetched<StatePoint> GetStateInForce(double x) const;

    // Lookups that place the iterator; the iteration goes on behind what they find

    /// Places the iterator on a point; -1 is before the first.
    void Seek(std::int64_t index);
    /// PeekValueAt. The iterator of a grid is left at or before x, that of a sampled part at or behind it.
    Fetched<double> GetValueAt(double x);
    /// The value of the last point at or before x; 0 before the first.
    Fetched<short> GetBinaryValueAt(double x);
    /// A state part gives only X and leaves its iterator.
    Fetched<ValuePoint> GetPointByIndex(int index);
    Fetched<BarPoint> GetBarByIndex(int index);

    // Iteration

    /// With DrawDiscrete, a corner of the staircase comes before each sample. Behind its data a sampled part misses
    /// with its last point, an equidistant one with 0 at the next X of the grid. A grid that cannot go on, and a part
    /// of another type, miss with an infinite X. After MaxComputedPoints, a grid is passed in ever longer strides.
    Fetched<ValuePoint> GetNextPoint(int parts = 1);
    /// Whether the last point was a sample and no corner, provided DrawDiscrete is set.
    bool GetDiscretePhase() const { return m_discretePhase; }
    /// Moves the iterator of an equidistant part over points that lie well before x, and gives their range.
    ValueRange SkipPointsBefore(double x);
    /// X is without the offset. Misses with the last point.
    Fetched<BinaryPoint> GetNextBinaryPoint();
    /// Misses with X = 1e308.
    Fetched<StatePoint> GetNextStatePoint();
    Fetched<BarPoint> GetNextBarPoint();

    // Ranges. Invalid samples do not count; where none is valid, the range is empty.

    /// Of a binary, state or sampled part.
    Fetched<ValueRange> GetXRange() const;
    /// The Y of an equidistant or formula part from x1 to x2. Moves the iterator.
    ValueRange GetMinMax(double x1, double x2, int parts = 1);
    /// The Y of all samples whose stored X lies from x1 to x2; by bisection when they are sorted.
    ValueRange GetSampledMinMax(double x1, double x2) const;
    /// The Y that a sampled or equidistant part delivers for the indexes from `first` up to `end`, which are clamped.
    ValueRange GetRangeOfPoints(int first, int end) const;

    // Editing. The operations on points and blocks of a sampled part mark the strip of X that they change.

    /// Grows the part with zeros to hold the index.
    bool SetPoint(int index, double x, double y);
    bool InsertPoint(int index, double x, double y);
    bool RemovePoint(int index);
    /// A sampled part appends the point; an equidistant one stores y at the nearest point of its grid.
    bool SetValueAt(double x, double y);
    /// Stores values behind the iterator of an equidistant part, and leaves the iterator on the last.
    bool AppendNext(std::span<const double> values);
    /// The index at which AppendNext stores.
    std::int64_t NextIndex() const { return m_iterator + 1; }
    /// The value of an equidistant part before the output factor.
    double GetStoredValueAt(double x) const;
    /// Lengthens an equidistant part with zeros up to the grid point nearest to x.
    void GrowTo(double x);
    bool SetBinaryValueAt(double x, short value);
    bool SetStateAt(double x, int marker, std::string text);
    bool SetBarData(int index, std::string text, double y);

    /// Inserts the rows before the index; -1 appends. This and the next two give the new count, or none.
    std::optional<int> InsertDataBlock(SampleRows rows, int index);
    /// Stores each row at its own target index.
    std::optional<int> ReplaceDataBlock(SampleRows rows, std::span<const double> targets);
    /// Removes the samples from first to last, both included, as far as they exist.
    std::optional<int> RemoveDataBlock(int first, int last);
    /// Not stable. Gives the count.
    int SortByX();

    /// Shows `count` elements from `start` on, as far as both the X and the Y storage have them.
    void SetExternalXArray(ExternalArray array, int start, int count);
    /// Likewise; without an array the part returns to its own Y values.
    void SetExternalYArray(std::optional<ExternalArray> array, int start, int count);

    void RequestRedraw(Redraw level) const;

    friend CArchive& operator<<(CArchive& archive, const CQZSignalPart& part);
    friend CArchive& operator>>(CArchive& archive, CQZSignalPart& part);

private:
    /// A value with the place for the iterator that belongs to it.
    struct Lookup {
        Fetched<double> value;
        std::int64_t index = -1;
    };

    void OnDetach() override { m_owner = nullptr; }
    void RemoveAllData();

    bool HasX() const { return m_type == PartType::Binary || m_type == PartType::Sampled || m_type == PartType::State; }
    int Start() const { return m_type == PartType::Sampled || m_type == PartType::Equidistant ? m_start : 0; }
    double StoredX(int index) const { return m_x[Start() + index]; }
    double StoredY(int index) const { return m_y[Start() + index]; }
    StatePoint StateAt(int index) const;
    BarPoint BarAt(int index) const;
    double GridX(std::int64_t index) const { return static_cast<double>(index) * m_deltaX; }

    Lookup LookUp(double x) const;
    Lookup LookUpSampled(double x) const;
    Lookup LookUpGrid(double x) const;
    Fetched<double> EquidistantValue(double x, std::int64_t index, bool interpolate) const;
    double FormulaValue(double x, std::int64_t index, bool interpolate) const;

    int StepIterator();
    void SetIterator(std::int64_t index) { m_iterator = m_iterationStart = std::max<std::int64_t>(index, -1); }
    Fetched<ValuePoint> NextSampledPoint(bool corner);
    Fetched<ValuePoint> NextGridPoint(bool corner, int parts);
    std::int64_t GridStride(int parts) const;

    ValueRange GetIteratedMinMax(double x1, double x2, int parts);

    bool GrowStorage(std::int64_t size);
    bool GrowForValues(std::int64_t size);
    bool InsertRows(int index, SampleRows rows);
    void CheckOrder(int first, int end);
    void MarkDirty(int first, int end) const;
    void MarkDirty(ValueRange strip) const;

    void LoadValues(CArchive& archive);

    IChartOwner* m_owner;
    PartType m_type;
    double m_deltaX = 0.1;
    double m_xEnd = 0;  ///< Only kept for clients: the signal's boundaries end its parts.
    double m_xOffset = 0;
    double m_outputFactor = 1;
    bool m_drawDiscrete = false;
    bool m_saveCompressed;
    bool m_xyDiagramMode = false;

    CSampleColumn m_x;
    CSampleColumn m_y;
    std::vector<int> m_markers;
    std::vector<std::string> m_texts;
    std::vector<FORMEL> m_terms;
    int m_start = 0;               ///< The storage element of point 0.
    int m_maxCount = kMaxSamples;  ///< What the host wants shown of its arrays.
    bool m_sorted = true;          ///< Of the part's own X.

    std::int64_t m_iterator = -1;        ///< The point last delivered, found or written.
    std::int64_t m_iterationStart = -1;  ///< Where the iterator was last placed.
    bool m_discretePhase = true;
};
