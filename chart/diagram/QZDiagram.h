#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "chart/diagram/DiagramOwner.h"
#include "chart/diagram/FontRecord.h"
#include "chart/diagram/ModuleLock.h"
#include "chart/diagram/OwnedSignals.h"
#include "chart/diagram/ShownSignals.h"
#include "chart/diagram/interaction/DiagramCursors.h"
#include "chart/diagram/interaction/DiagramSelection.h"
#include "chart/diagram/layout/DiagramLayout.h"
#include "chart/objects/axis/QZAxis.h"
#include "chart/objects/signal/QZSignal.h"

/// Clients may set any other code; such a diagram keeps no signals.
enum class DiagramType : std::int32_t { Time = 1, Binary = 2, State = 3, XY = 5, TextPoints = 6 };

enum class DiagramStyle : std::uint32_t {
    GridLines = 0x02,  ///< Whatever the axes' ShowGridLines say.
    Frame = 0x04,
    Legend = 0x10,
    Shadow = 0x80,
    Snapping = 0x100,
    XAxisFlag = 0x800,  ///< Set through XAxisType, and only archived.
};

/// In place of the index of a Y axis: the one that the last conversion named.
constexpr int kCurrentYAxis = -1;

using SignalsById = std::unordered_map<int, CQZSignal*>;

/// One band of a chart: a plot with its axes, signals, legend and cursors; IQZDiagram to automation clients.
///
/// This is the model. Cursors and selection are objects of their own; layout, scaling, zoom, hit tests and the painters
/// are functions that work through its accessors. A setter of a property raises the owner's redraw level where the
/// property shows. A detached diagram has no owner, axes or signals: ask it nothing but IsDetached.
class CQZDiagram : public CExposed {
public:
    /// A time diagram with two signals.
    explicit CQZDiagram(IDiagramOwner& owner);

    static const DispatchTable<CQZDiagram>& Members();

    IDiagramOwner& Owner() const { return *m_owner; }
    CDiagramCursors& Cursors() { return m_cursors; }
    const CDiagramCursors& Cursors() const { return m_cursors; }
    CDiagramSelection& Selection() { return m_selection; }
    const CDiagramSelection& Selection() const { return m_selection; }
    /// Once it has one, the diagram shares its left and right edges with the others.
    void SetControlInstance(int instance) { m_controlInstance = instance; }

    // Type and look

    DiagramType GetDiagramType() const { return m_type; }
    /// Starts afresh with the axes of the type and two new signals.
    void SetType(DiagramType type);
    /// False for binary and state diagrams, whose Y axes show no values.
    bool HasValueAxes() const { return m_type != DiagramType::Binary && m_type != DiagramType::State; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { Change(m_enabled, enabled); }
    void SetEnabledQuiet(bool enabled) { m_enabled = enabled; }
    std::string GetName() const { return m_name; }
    /// Also the title.
    void SetName(const std::string& name);
    /// Leaves the title.
    void SetNameQuiet(const std::string& name) { m_name = name; }
    /// The title.
    const std::string& GetDisplayName() const { return m_title; }
    void SetDisplayName(const std::string& title) { m_title = title; }
    bool GetShowName() const { return m_showName; }
    void SetShowName(bool show) { ChangeLocked(m_showName, show); }

    bool HasStyle(DiagramStyle style) const { return (m_style & static_cast<std::uint32_t>(style)) != 0; }
    void SetStyle(DiagramStyle style, bool on);
    Color GetBackgroundColor() const { return m_backgroundColor; }
    Color GetShadowColor() const { return m_shadowColor; }
    void SetColors(Color background, Color shadow);
    /// In tenths of a millimetre.
    int GetShadowDepth() const { return m_shadowDepth; }

    bool GetGridInFront() const { return m_gridInFront; }
    void SetGridInFront(bool inFront);
    short GetGridZOrder() const { return m_gridZOrder; }
    void SetGridZOrder(short order) { Change(m_gridZOrder, order, Redraw::Diagrams); }
    /// Where axes at the origin cross, and the centre of the zero lines and the polar grid.
    ValuePoint GetOrigin() const { return m_origin; }
    void SetOrigin(ValuePoint origin) { Change(m_origin, origin, Redraw::Diagrams); }

    bool GetUseTickLabel() const { return m_useTickLabel; }
    void SetUseTickLabel(bool use) { ChangeLocked(m_useTickLabel, use); }
    std::span<const std::string> GetTickLabels() const { return m_tickLabels; }
    std::string GetTickLabel(short index) const;
    void SetTickLabel(short index, const std::string& text);

    // Size and place

    /// Only the layout writes to it.
    DiagramLayout& Layout() { return m_layout; }
    const DiagramLayout& Layout() const { return m_layout; }
    const CRect& GetRect() const { return m_layout.bounds; }
    /// Moves plot and legend along with the top. The other diagrams take new left and right edges, too.
    void SetRect(const CRect& rect);
    /// In tenths of a millimetre.
    CSize GetMinimumSize() const { return m_minimumSize; }
    /// Refuses negative sizes.
    bool SetMinimumSize(CSize size);
    short GetMinimumHeight() const { return Saturate<short>(m_minimumSize.cy); }
    void SetMinimumHeight(short height) { ChangeLocked(m_minimumSize.cy, int{height}); }
    short GetRelativeSize() const { return m_relativeSize; }
    void SetRelativeSize(short size) { ChangeLocked(m_relativeSize, size); }
    bool GetBinaryAutoscale() const { return m_binaryAutoscale; }
    void SetBinaryAutoscale(bool on) { Change(m_binaryAutoscale, on); }

    // Signals

    std::span<ShownSignal> ShownSignals() { return m_shown.Entries(); }
    std::span<const ShownSignal> ShownSignals() const { return m_shown.Entries(); }
    const COwnedSignals& OwnedSignals() const { return m_owned; }
    int GetNumSignals() const { return CountOf(ShownSignals()); }
    /// Adds owned signals or removes the last shown ones, then converts those of a type that does not fit.
    void SetNumSignals(int count);
    /// A shown signal; null for a bad index.
    CQZSignal* GetSignal(int index) const;
    int CountVisibleNamedSignals() const;

    /// Shows a signal that is owned elsewhere, if its type fits.
    bool AddSignal(CQZSignal* signal);
    /// Removes the first signal and shows the second in its place.
    bool ExchangeSignal(CQZSignal* shown, CQZSignal* replacement);
    /// Deletes an owned signal and merely stops showing any other.
    bool RemoveSignalObject(CQZSignal* signal);
    void RemoveUnfitSignals();

    // Axes

    CQZAxis& XAxis() const { return *m_xAxis; }
    std::span<const Owned<CQZAxis>> YAxes() const { return m_yAxes; }
    /// Null for a bad index.
    CQZAxis* YAxis(int index) const { return IsValidIndex(m_yAxes, index) ? m_yAxes[index].get() : nullptr; }
    int GetNumYAxis() const { return CountOf(m_yAxes); }
    /// With a negative count, the layout keeps one axis for each base unit of the signals.
    void SetNumYAxis(int count);
    void UpdateAutoYAxes();
    /// Valid whenever there is a Y axis.
    int GetCurrentYAxis() const { return m_currentYAxis; }
    /// Ignores a bad index.
    void SetCurrentYAxis(int index);

    /// The only axis, or the first with the signal's base unit; 0 when none has it.
    int GetAxisIndexOfSignal(const CQZSignal& signal) const;
    /// What the signal's values are multiplied by to give values of its axis.
    double GetUnitFactor(const CQZSignal& signal) const;

    /// Only time, XY and text-point diagrams take the type.
    void SetXAxisType(int type);
    bool GetAutoScale() const { return m_autoScale; }
    /// The ScaleUnit of every Y axis.
    void SetAutoScale(bool on);
    void NormalizeAxisRanges();
    void CalcXScaleUnit();

    // Conversions between values and logical units. The Y axis that they use becomes the current one.

    /// Held inside the plot; at half its height without a Y axis.
    CPoint ValueToPoint(ValuePoint value, int yAxis);
    /// A value in the signal's unit, on the signal's axis.
    CPoint CursorValueToPoint(ValuePoint value, const CQZSignal& signal);
    /// Y is 0 without a Y axis. A plot without extent gives the drawn minimum.
    ValuePoint PixelToValue(CPoint point, int yAxis);
    /// Linear on any axis, and in client pixels. None for a bad index.
    std::optional<CPoint> GetClientPoint(int yAxis, ValuePoint value) const;
    /// At a screen point, (0, 0) being the mouse. Zero without a window and for an index behind the last.
    ValuePoint GetValueAtPoint(CPoint screenPoint, int yAxis);

    // Drawing, in drawing/

    void Draw(CDC& dc);
    /// Repaints the signals between the rectangle's left and right edges, and returns the X values there.
    ValueRange RedrawXStrip(CDC& dc, const CRect& strip);
    /// On the screen it draws with XOR, so that a second call erases.
    void DrawCursorLine(int cursor, CDC& dc, CursorPoints points);
    void DrawCaret(CDC& dc);

    // Archive; see DiagramArchive.h

    /// Removes the unfit signals first.
    void Store(CArchive& archive);
    /// A record that cannot be read throws CFormatError and leaves a diagram that is partly loaded, but usable.
    void Load(CArchive& archive);
    void RelinkSignals(const SignalsById& signalsById);

private:
    static constexpr int kNoInstance = -1;
    static constexpr short kGridInFront = 32767;
    static constexpr short kGridBehind = -32767;
    static constexpr short kInitialRelativeSize = 10;
    static constexpr ValueRange kInitialYRange = {-100, 100};

    template <class T>
    void Change(T& field, const T& value, Redraw level = Redraw::Layout) {
        field = value;
        m_owner->SetRedrawLevel(level);
    }
    template <class T>
    void ChangeLocked(T& field, const T& value) {
        const ModuleLock lock;
        Change(field, value);
    }

    void OnDetach() override;
    void ApplyTypePresets(DiagramType type);
    void SetOwnRect(const CRect& rect);

    void RemoveAllSignals();
    void RemoveSignals(const SignalSet& signals);

    void ResizeYAxisArray(int count);
    void ClampCurrentYAxis();
    void RemoveUnusedYAxes();
    void AddMissingYAxes();

    void LoadSignals(CArchive& archive, int version);
    void LoadAxes(CArchive& archive);
    void SerializeSettings(CArchive& archive, int version);
    void SerializeSignalNames(CArchive& archive);
    void SerializeAdditions(CArchive& archive, int version);

    IDiagramOwner* m_owner;
    int m_controlInstance = kNoInstance;
    DiagramType m_type = DiagramType::Time;
    bool m_enabled = true;
    std::string m_name;
    std::string m_title = "Diagramm";
    bool m_showName = true;
    std::uint32_t m_style = static_cast<std::uint32_t>(DiagramStyle::Snapping);
    Color m_backgroundColor = kWhite;
    Color m_shadowColor = MakeColor(127, 127, 127);
    int m_shadowDepth = 15;
    bool m_gridInFront = false;
    short m_gridZOrder = kGridBehind;
    ValuePoint m_origin;
    bool m_useTickLabel = true;
    std::vector<std::string> m_tickLabels;
    CDiagramFonts m_fonts;
    bool m_scaleFonts = false;

    DiagramLayout m_layout;
    CSize m_minimumSize = {100, 300};
    short m_relativeSize = kInitialRelativeSize;
    bool m_binaryAutoscale = true;

    CShownSignals m_shown;
    COwnedSignals m_owned;
    std::vector<int> m_loadedIds;  ///< Of the signals to show, from loading until relinking.

    Owned<CQZAxis> m_xAxis;
    std::vector<Owned<CQZAxis>> m_yAxes;
    int m_currentYAxis = 0;
    bool m_autoYAxes = false;
    bool m_autoScale = true;

    CDiagramCursors m_cursors{*this};
    CDiagramSelection m_selection{*this};
};
