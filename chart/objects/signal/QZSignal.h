#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "chart/objects/ChartOwner.h"
#include "chart/objects/SignalNames.h"
#include "chart/objects/Values.h"
#include "chart/objects/signal/Comment.h"
#include "chart/objects/signal/QZSignalPart.h"
#include "platform/base/Archive.h"
#include "platform/base/Color.h"
#include "platform/base/Exposed.h"
#include "platform/base/Geometry.h"

/// Clients may set any other code; such a signal has no parts.
enum class SignalType : std::int32_t {
    Binary = 0,     ///< A value part and a reference part.
    Sampled = 1,    ///< Pairs of X and Y.
    Composite = 2,  ///< Equidistant and formula parts between boundaries.
    State = 3,
    XY = 4,  ///< The second reference over the first.
    Bar = 7,
    Band = 8,  ///< The area between the two references.
};

// The parts of a binary signal.
constexpr int kValuePart = 0;
constexpr int kReferencePart = 1;

constexpr int kNoLinkId = -1;

/// What an iteration passed on its way to some X.
struct PointRun {
    ValueRange range;                ///< Of the valid Y; may be empty.
    std::optional<ValuePoint> last;  ///< The last point that came.
    bool ended = false;              ///< The data ended before the X was reached.
};

/// One curve of a chart; IQZSignal to automation clients.
///
/// The signal has one iterator, which lookups that are not const, range queries and editing move. The operations that
/// clients call raise the owner's redraw level where their effect shows. An operation that does not serve the signal's
/// type, or gets a bad index, misses or returns false and changes nothing. Indexes count from 0.
class CQZSignal : public CExposed {
public:
    /// A composite signal that shows a sine.
    explicit CQZSignal(IChartOwner* owner = nullptr);
    ~CQZSignal() override;

    static const DispatchTable<CQZSignal>& Members();

    // Type and contents

    SignalType GetSignalType() const { return m_type; }
    bool IsCurve() const { return m_type == SignalType::Sampled || m_type == SignalType::Composite; }
    bool UsesReferences() const { return m_type == SignalType::XY || m_type == SignalType::Band; }
    /// Resets the settings that depend on the type and gives the signal sample data. No redraw request.
    void SetSignalType(SignalType type);
    /// The Type property: another type than the present one leaves an empty signal of that type.
    void SetType(SignalType type);
    /// Removes the comments and empties every part.
    void ClearAll();
    /// Takes the data, the references and the look of the other signal, but not its OutputFactor, InvalidY,
    /// BarBaseLine, ZOrder, Interactive, SaveCompressed and FillMode. No redraw request.
    void CopyFrom(const CQZSignal& other);

    /// The number by which an archive's diagrams name the signals that they show.
    int GetLinkId() const { return m_linkId; }
    void SetLinkId(int id) { m_linkId = id; }

    // Names

    CSignalNames& GetNames() { return m_names; }
    const CSignalNames& GetNames() const { return m_names; }
    std::string GetName() const { return m_names.name; }
    void SetName(const std::string& name) { Change(m_names.name, name, Redraw::Layout); }
    std::string GetXUnit() const { return m_names.x.baseUnit; }
    void SetXUnit(const std::string& unit);
    std::string GetYUnit() const { return m_names.y.baseUnit; }
    void SetYUnit(const std::string& unit);

    // Look

    bool IsEnabled() const { return m_look.enabled; }
    void SetEnabled(bool enabled) { Change(m_look.enabled, enabled, Redraw::Layout); }
    /// Enabled and with a name: only such signals are drawn and listed.
    bool IsVisibleNamed() const { return m_look.enabled && !m_names.name.empty(); }
    bool GetShowName() const { return m_look.showName; }
    void SetShowName(bool show) { Change(m_look.showName, show, Redraw::Layout); }
    Color GetColor() const { return m_look.color; }
    void SetColor(Color color) { Change(m_look.color, color); }
    int GetLineStyle() const { return m_look.lineStyle; }
    void SetLineStyle(int style) { Change(m_look.lineStyle, style); }
    short GetLineWidth() const { return m_look.lineWidth; }
    void SetLineWidth(short width) { Change(m_look.lineWidth, width); }
    bool IsReferenceShown() const { return m_look.showReference; }
    void SetShowReference(bool show) { Change(m_look.showReference, show); }
    Color GetReferenceColor() const { return m_look.referenceColor; }
    void SetReferenceColor(Color color) { Change(m_look.referenceColor, color); }
    bool GetDrawDiscrete() const { return m_look.drawDiscrete; }
    void SetDrawDiscrete(bool discrete);
    bool GetEnableCompression() const { return m_look.enableCompression; }
    void SetEnableCompression(bool enable) { Change(m_look.enableCompression, enable); }
    short GetNumberCompressionPoints() const { return m_look.compressionPoints; }
    void SetNumberCompressionPoints(short count) { Change(m_look.compressionPoints, count); }
    short GetZOrder() const { return m_zOrder; }
    void SetZOrder(short order) { Change(m_zOrder, order); }
    double GetBarBaseLine() const { return m_barBaseLine; }
    void SetBarBaseLine(double value) { Change(m_barBaseLine, value); }

    bool GetEnableFill() const { return m_look.enableFill; }
    /// Only a sampled signal can be filled.
    void SetEnableFill(bool enable);
    Color GetFillColorRef() const { return m_look.fillColor; }
    void SetFillColor(Color color) { Change(m_look.fillColor, color); }
    short GetFillStyle() const { return m_look.fillStyle; }
    void SetFillStyle(short style) { Change(m_look.fillStyle, style); }
    short GetFillMode() const { return m_fillMode; }
    void SetFillMode(short mode) { Change(m_fillMode, mode); }

    bool IsMarkerVisible() const { return m_look.showMarker; }
    void SetShowMarker(bool show) { Change(m_look.showMarker, show); }
    int GetMarkerKind() const { return m_look.marker; }
    /// The Marker property: the kind, with -1 for hidden markers. Setting a kind does not show them.
    int GetMarker() const;
    void SetMarker(int marker);
    /// In tenths of a millimetre.
    short GetMarkerSize() const { return m_look.markerSize; }
    void SetMarkerSize(short size) { Change(m_look.markerSize, size); }
    /// As the layout last set it.
    int GetLogicalMarkerSize() const { return m_logicalMarkerSize; }
    void SetLogicalMarkerSize(int size) { m_logicalMarkerSize = size; }
    short GetMarkerLineWidth() const { return m_look.markerLineWidth; }
    void SetMarkerLineWidth(short width) { Change(m_look.markerLineWidth, width); }
    bool GetFillMarker() const { return m_look.fillMarker; }
    void SetFillMarker(bool fill) { Change(m_look.fillMarker, fill); }

    // Interaction

    bool GetYHairCursor(int cursor) const;
    void SetYHairCursor(int cursor, bool show);
    bool IsCursorSticky() const { return m_look.stickCursor; }
    void SetStickCursor(bool stick) { m_look.stickCursor = stick; }
    bool IsInteractive() const { return m_interactive; }
    void SetInteractive(bool interactive) { m_interactive = interactive; }
    /// Where the signal's bars, rows and texts were last drawn.
    std::vector<CRect>& HitRects() { return m_hitRects; }
    const std::vector<CRect>& HitRects() const { return m_hitRects; }

    // Annotations

    std::span<CComment> GetComments() { return m_comments; }
    std::span<const CComment> GetComments() const { return m_comments; }
    void AddComment(CComment comment) { m_comments.push_back(std::move(comment)); }
    void RemoveAllComments() { m_comments.clear(); }
    int GetUserInfoAt(int index) const;
    void SetUserInfoAt(short index, int value);

    /// Whether the curve breaks at exactly this X.
    bool IsInvalidX(double x) const { return !m_invalidXSet.empty() && !std::isnan(x) && m_invalidXSet.contains(x); }
    void AddInvalidX(double x);
    void RemoveAllInvalidX();
    int GetNumInvalidX() const { return CountOf(m_invalidX); }
    double GetInvalidX(int index) const;
    double GetInvalidY() const { return m_invalidY.value_or(0); }
    /// From now on, this value is stored as an invalid sample.
    void SetInvalidY(double y) { m_invalidY = y; }

    // References. When either of the two goes away, the signal forgets both.

    /// Both must be sampled or composite. Takes over their quantities and sets their highlight flag.
    bool SetRefSignals(CQZSignal* first, CQZSignal* second);
    /// Reference 0 or 1; null unless it still is a sampled or composite signal.
    CQZSignal* GetRefSignal(int index) const;
    /// With this flag, a composite signal iterates without extra points at its boundaries.
    bool GetHighlight() const { return m_highlight; }
    void SetHighlight(bool highlight) { m_highlight = highlight; }

    // Parts

    int GetNumParts() const { return CountOf(m_parts); }
    /// Of a sampled or composite signal; at least one. New composite parts are equidistant and have no length.
    void SetNumSignalParts(short count);
    /// Null for a bad index.
    CQZSignalPart* GetPart(int index) const { return IsValidIndex(m_parts, index) ? m_parts[index].get() : nullptr; }
    int GetNumDataOfPart(int index) const;
    /// Part i of a composite signal reaches from boundary i to boundary i + 1. Other types have none.
    std::span<const double> GetPartBoundaries() const { return m_boundaries; }
    /// The part of a composite signal that holds x: -1 before XBegin, the number of parts behind XEnd.
    int FindPartIndex(double x) const;
    /// The signal's own DeltaX for a bad index.
    double GetPartDeltaX(int index) const;
    void SetSigPartDeltaX(int index, double deltaX);
    double GetSigPartXEnd(int index) const;
    /// Moves the other boundaries as far as needed to keep them in order.
    void SetSigPartXEnd(int index, double x);
    /// A sampled part makes the whole signal a sampled one.
    void SetSigPartType(int index, PartType type);
    void AddFormulaTerm(int index, const FORMEL& term);
    void ClearFormula(int index);
    void ConvertToSample();

    double GetXBegin() const { return m_xBegin; }
    void SetXBegin(double x);
    double GetXEnd() const { return m_xEnd; }
    void SetXEnd(double x);
    double GetDeltaX() const { return m_deltaX; }
    /// Empties every part and gives it the step.
    void SetDeltaX(double deltaX);
    double GetOutputFactor() const { return m_outputFactor; }
    void SetOutputFactor(double factor);
    bool GetSaveCompressed() const { return m_saveCompressed; }
    void SetSaveCompressed(bool compressed);
    bool GetXYDiagramMode() const;
    void SetXYDiagramMode(bool on);

    // Lookups that leave the iterator alone

    /// The value of a sampled or composite signal. A sampled one misses outside its samples with the first or last Y.
    Fetched<double> PeekValueAt(double x) const;
    /// The values of both references of an XY or band signal.
    Fetched<ValuePoint> GetXYValueAt(double t) const;
    /// The last state at or before x, as the state diagram draws each state from its own X on.
    Fetched<StatePoint> GetStateInForce(double x) const;

    // Lookups that place the iterator; see their namesakes in CQZSignalPart. All bisect sorted data.

    /// Places the iterator of every part before its first point. XY and band signals go on behind their first point,
    /// which GetFirstXYPoint delivers.
    void Rewind();
    /// PeekValueAt.
    Fetched<double> GetValueAt(double x);
    Fetched<short> GetBinaryValueAt(double x, int part);
    Fetched<BarPoint> GetTextAt(int index);
    /// A point of part 0. The index -1 rewinds and misses, except that XY and band signals deliver their first point.
    Fetched<ValuePoint> GetPointByIndex(int index);

    // Iteration

    /// Of a sampled, composite or XY signal. A rewound composite signal starts with (XBegin, 0), pads short parts with
    /// 0 and ends each part with a point on its boundary. A sampled signal iterates part 0.
    Fetched<ValuePoint> GetNextPoint();
    /// As calling GetNextPoint until a point at or behind x has come, but at memory speed over equidistant samples.
    PointRun ScanTo(double x);
    /// Whether the last point was a sample and no corner of the staircase, provided DrawDiscrete is set.
    bool IsSamplePoint() const;
    Fetched<BinaryPoint> GetNextBinaryPoint(int part);
    Fetched<StatePoint> GetNextStatePoint();
    Fetched<BarPoint> GetNextTextPoint();
    /// Rewinds an XY or band signal, and delivers the point at which its first reference starts.
    Fetched<XYPoint> GetFirstXYPoint();
    Fetched<XYPoint> GetNextXYPoint();
    /// The next Y, or the stand-in of a miss.
    double GetSucceedingValue();

    // Ranges

    /// The valid Y from x1 to x2. The stand-in of a miss is a range to show instead.
    Fetched<ValueRange> GetMinMax(double x1, double x2);
    double GetMinY(double x1, double x2) { return GetMinMax(x1, x2)->min; }
    double GetMaxY(double x1, double x2) { return GetMinMax(x1, x2)->max; }
    Fetched<ValueRange> GetXRange() const;
    /// The extremes of an XY signal's X; -1 and 1 for other types.
    double GetXYMinX() { return GetXYRangeOfX().min; }
    double GetXYMaxX() { return GetXYRangeOfX().max; }

    // Editing. A Y equal to InvalidY is stored as invalid, except by ReplaceDataBlock.

    /// A sampled signal appends the point. A composite one stores y at the grid point nearest to x, on a boundary in
    /// both parts, and grows XEnd to x. No redraw request.
    bool SetValueAt(double x, double y);
    /// Stores values on the grid of a composite signal behind the last one written, from part to part and beyond XEnd,
    /// which grows. No redraw request.
    bool AppendNext(std::span<const double> values);
    void SetSucceedingValue(double y);
    /// Fills a composite signal from xStart on.
    void SetValueArray(double xStart, std::span<const double> values);
    /// Appends to a sampled signal.
    void SetValueArray(SampleRows rows);
    /// No redraw request.
    bool SetBinaryValue(double x, short value, int part);
    bool SetStateValue(double x, int marker, const std::string& text);
    bool SetBarData(int index, double y, const std::string& text);

    bool SetData(int index, double x, double y);
    bool InsertData(int index, double x, double y);
    bool RemoveData(int index);
    /// The Y of a sample or a bar; an invalid sample reads as InvalidY once that is set.
    double GetYData(int index);
    /// These give the new number of samples, or none. The index -1 appends.
    std::optional<int> InsertDataBlock(int index, SampleRows rows);
    std::optional<int> MergeDataBlock(SampleRows rows);
    std::optional<int> ReplaceDataBlock(SampleRows rows, std::span<const double> targets);
    std::optional<int> RemoveDataBlock(int first, int last);

    // Arithmetic of composite signals with equal boundaries and steps; either may be this one. No redraw request.
    // A result with absurdly many terms or computed samples is refused.

    bool Sum(const CQZSignal& first, const CQZSignal& second) { return Combine({{first, 1}, {second, 1}}); }
    bool Difference(const CQZSignal& first, const CQZSignal& second) { return Combine({{first, 1}, {second, -1}}); }
    bool Inverse(const CQZSignal& signal) { return Combine({{signal, -1}}); }

    void RequestRedraw(Redraw level) const;

    friend CArchive& operator<<(CArchive& archive, const CQZSignal& signal);
    /// A record that cannot be read throws CFormatError and leaves an empty signal.
    friend CArchive& operator>>(CArchive& archive, CQZSignal& signal);

private:
    /// The settings that a copy takes along.
    struct Look {
        bool enabled = true;
        bool showName = true;
        Color color = kBlack;
        int lineStyle = 0;
        short lineWidth = 0;
        bool showReference = false;
        Color referenceColor = MakeColor(159, 159, 159);
        bool drawDiscrete = false;
        bool enableCompression = true;
        short compressionPoints = 1000;
        bool enableFill = false;
        Color fillColor = kWhite;
        short fillStyle = 0;
        bool showMarker = false;
        int marker = 0;
        short markerSize = 8;
        short markerLineWidth = 0;
        bool fillMarker = false;
        std::array<bool, 2> yHairCursor = {};
        bool stickCursor = false;
    };
    struct Operand {
        const CQZSignal& signal;
        double sign;

        const CQZSignalPart& Part(int index) const { return *signal.m_parts[index]; }
    };
    using References = std::array<CQZSignal*, 2>;

    template <class T>
    void Change(T& field, const T& value, Redraw level = Redraw::Diagrams) {
        field = value;
        RequestRedraw(level);
    }

    void OnDetach() override;
    void CutReferences();
    void InitForType();
    void CreateSampleData();
    void RemoveAllData();
    CQZSignalPart& AddPart(PartType type);
    void SetSignalParts(int count);
    /// The part if the signal has this type, else null.
    CQZSignalPart* PartOf(SignalType type, int index = 0) const { return m_type == type ? GetPart(index) : nullptr; }
    double PartLength(int index) const { return m_boundaries[index + 1] - m_boundaries[index]; }

    bool HasReferences() const { return UsesReferences() && GetRefSignal(0) && GetRefSignal(1); }
    void SetReferences(References references);

    int PartHolding(double x) const;
    void SkipPointsBefore(double x, ValueRange& range);
    double SecondValueAt(double t) const;
    Fetched<ValuePoint> NextPointOfXY();
    Fetched<ValuePoint> NextCompositePoint();
    Fetched<ValuePoint> EnterNextPart();
    Fetched<ValuePoint> StepIntoNextPart();

    Fetched<ValueRange> GetSampledMinMax(double x1, double x2) const;
    Fetched<ValueRange> GetCompositeMinMax(double x1, double x2);
    Fetched<ValueRange> GetXYMinMax(double x1, double x2);
    Fetched<ValueRange> GetBandMinMax(double x1, double x2);
    ValueRange GetBarMinMax(double x1, double x2) const;
    ValueRange GetXYRangeOfX();

    double ToStored(double y) const { return y == m_invalidY ? kInvalidValue : y; }
    std::span<const double> ToStored(std::span<const double> values, std::vector<double>& buffer) const;
    CQZSignalPart* PartToEdit(SignalType type, Redraw level);
    int FirstPartReaching(double x) const;
    bool SetCompositeValue(double x, double y);
    void PrepareParts(double xStart, int count);
    bool AppendToPart(std::span<const double>& values);
    bool IsLastPart(int index) const { return index == GetNumParts() - 1; }
    void ContinueInNextPart(double boundaryValue);
    void ExtendTo(double x);

    bool HasLayoutOf(const CQZSignal& other) const;
    Owned<CQZSignalPart> JoinFormulas(int index, std::span<const Operand> operands) const;
    Owned<CQZSignalPart> AddUpSamples(int index, std::span<const Operand> operands) const;
    bool Combine(std::initializer_list<Operand> operands);

    void Store(CArchive& archive) const;
    void Load(CArchive& archive);
    void LoadParts(CArchive& archive);
    void LoadAdditions(CArchive& archive, int version);

    IChartOwner* m_owner;
    SignalType m_type = SignalType::Composite;
    CSignalNames m_names;
    Look m_look;
    short m_zOrder = 0;
    short m_fillMode = 0;
    double m_barBaseLine = 0;
    double m_outputFactor = 1;
    bool m_interactive = false;
    bool m_saveCompressed = false;
    std::optional<double> m_invalidY;
    int m_spare = 0;  ///< Without meaning, but carried through archives.
    int m_linkId = kNoLinkId;
    int m_logicalMarkerSize = 0;
    std::vector<CRect> m_hitRects;

    double m_xBegin = 0;
    double m_xEnd = 0;
    double m_deltaX = 0;
    std::vector<Owned<CQZSignalPart>> m_parts;
    std::vector<double> m_boundaries;  ///< One more than parts in a composite signal, else none.
    int m_partIterator = 0;            ///< The part of a composite signal that is being read or written.
    double m_runningX = 0;             ///< The X last read or written there.
    bool m_highlight = false;

    std::vector<int> m_userInfo;
    std::vector<CComment> m_comments;
    std::vector<double> m_invalidX;
    std::set<double> m_invalidXSet;

    References m_references = {};
    std::unordered_set<CQZSignal*> m_referrers;  ///< The signals that have this one as a reference.
};
