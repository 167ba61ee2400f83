#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chart/objects/ChartOwner.h"
#include "chart/objects/SignalNames.h"
#include "chart/objects/Values.h"
#include "chart/objects/axis/Ticks.h"
#include "chart/objects/axis/TimeTicks.h"
#include "platform/base/Archive.h"
#include "platform/base/Exposed.h"
#include "platform/base/Geometry.h"

/// The X axis or one Y axis of a diagram; IQZAxis to automation clients.
///
/// A setter of a property raises the owner's redraw level where the property shows. The other operations never do.
class CQZAxis : public CExposed {
public:
    explicit CQZAxis(IChartOwner* owner = nullptr) : m_owner(owner) {}

    static const DispatchTable<CQZAxis>& Members();

    // Properties

    bool IsEnabled() const { return m_state.enabled; }
    void SetEnabled(bool enabled) { Change(m_state.enabled, enabled, Redraw::Layout); }
    double GetBegin() const { return m_state.begin; }
    void SetBegin(double begin);
    double GetEnd() const { return m_state.end; }
    void SetEnd(double end);
    int GetDivisions() const { return m_state.divisions; }
    /// Ignores a count below 1.
    void SetDivisions(int divisions);
    bool GetAutoScaling() const { return m_state.autoScaling; }
    /// Switching it off also resets the display scaling.
    void SetAutoScaling(bool on);
    bool GetShowGridLines() const { return m_state.showGridLines; }
    void SetShowGridLines(bool show) { Change(m_state.showGridLines, show, Redraw::Diagrams); }
    std::string GetName() const { return m_state.names.y.label; }
    void SetName(const std::string& name);
    std::string GetUnit() const { return m_state.names.y.baseUnit; }
    void SetUnit(const std::string& unit);
    bool GetShowTickLabels() const { return m_state.showTickLabels; }
    void SetShowTickLabels(bool show) { Change(m_state.showTickLabels, show, Redraw::Layout); }
    bool GetEnableZooming() const { return m_state.enableZooming; }
    void SetEnableZooming(bool enable) { m_state.enableZooming = enable; }
    /// The bits of AxisScale.h.
    int GetType() const { return m_state.type; }
    void SetType(int type) { m_state.type = type; }
    double GetMin() const { return m_state.limits.min; }
    void SetMin(double min) { m_state.limits.min = min; }
    double GetMax() const { return m_state.limits.max; }
    void SetMax(double max) { m_state.limits.max = max; }
    bool GetRezoomToMinMax() const { return m_state.rezoomToMinMax; }
    void SetRezoomToMinMax(bool on) { m_state.rezoomToMinMax = on; }
    bool GetUseSymbolFont() const { return m_state.useSymbolFont; }
    void SetUseSymbolFont(bool use) { Change(m_state.useSymbolFont, use, Redraw::Layout); }
    std::string GetSeparator() const { return m_state.separator; }
    void SetSeparator(const std::string& separator) { Change(m_state.separator, separator, Redraw::Layout); }
    bool GetShowPolarGrid() const { return m_state.showPolarGrid; }
    void SetShowPolarGrid(bool show) { Change(m_state.showPolarGrid, show, Redraw::Layout); }
    double GetPolarGridAngle() const { return m_state.polarGridAngle; }
    void SetPolarGridAngle(double degrees) { Change(m_state.polarGridAngle, degrees, Redraw::Layout); }
    bool GetScaleUnit() const { return m_state.scaleUnit; }
    void SetScaleUnit(bool on) { Change(m_state.scaleUnit, on, Redraw::Layout); }
    double GetUserFactor() const { return m_state.userFactor; }
    void SetUserFactor(double factor) { Change(m_state.userFactor, factor, Redraw::Layout); }

    // Settings that the diagram keeps

    void SetEnabledQuiet(bool enabled) { m_state.enabled = enabled; }
    void SetDivisionsQuiet(int divisions);
    void SetShowGridLinesQuiet(bool show) { m_state.showGridLines = show; }
    void SetScaleUnitQuiet(bool on) { m_state.scaleUnit = on; }

    bool IsXAxis() const { return m_state.isXAxis; }
    void SetXAxis(bool isXAxis) { m_state.isXAxis = isXAxis; }
    int GetSide() const { return m_state.type & kAxisSideMask; }
    bool IsLogarithmic() const { return (m_state.type & kAxisLogarithmic) != 0; }
    bool IsDateTime() const { return (m_state.type & kAxisDateTime) != 0; }

    CSignalNames& GetNames() { return m_state.names; }
    const CSignalNames& GetNames() const { return m_state.names; }
    /// The X quantity of the names on an X axis, else the Y quantity.
    const Quantity& GetQuantity() const { return IsXAxis() ? m_state.names.x : m_state.names.y; }
    /// Chooses the display unit whose SI prefix suits Begin and End.
    void CalcScaleUnit();

    CSize GetNameExtent() const { return m_state.nameExtent; }
    void SetNameExtent(CSize extent) { m_state.nameExtent = extent; }
    CSize GetLabelExtent() const { return m_state.labelExtent; }
    void SetLabelExtent(CSize extent) { m_state.labelExtent = extent; }
    int GetPosition() const { return m_state.position; }
    void SetPosition(int position) { m_state.position = position; }

    // Ranges and mapping

    /// Writes Begin, End and the drawn range; the smallest zoom span stays.
    void SetRange(double begin, double end);
    ValueRange GetDrawnRange() const { return m_state.drawn; }
    void SetDrawnRange(double min, double max) { m_state.drawn = {min, max}; }
    /// Makes the drawn range ascending and not empty, and moves that of a date/time axis past 1970.
    void NormalizeRange();
    double GetMinZoomSpan() const { return m_state.minZoomSpan; }
    /// Makes the smallest zoom span a millionth of End - Begin.
    void UpdateMinZoomSpan();
    /// The zoom limits; found when Min lies below Max.
    Fetched<ValueRange> GetMinMax() const { return {m_state.limits, GetMin() < GetMax()}; }
    void SetMinMax(double min, double max) { m_state.limits = {min, max}; }

    AxisScale GetScale() const { return {m_state.drawn.min, m_state.drawn.max, IsLogarithmic()}; }
    int ValueToPixel(double value, int p1, int p2) const { return GetScale().ValueToPixel(value, p1, p2); }
    double PixelToValue(int pixel, int p1, int p2) const { return GetScale().PixelToValue(pixel, p1, p2); }

    // Ticks. Their values are in axis units times UserFactor; an index without a tick gives 0, false or no text.

    /// Normalises the range and computes the ticks, unless nothing that they depend on has changed. The X axis of a
    /// diagram of text points gets a tick for each whole number, and Divisions to match.
    void CalcTicks(bool textPoints, int pixelSpan, int labelDistance);
    int GetTickCount() const { return CountOf(m_ticks.marks.values); }
    double GetTickValue(int index) const;
    std::string_view GetTickLabel(int index) const;
    /// Whether the tick carries a label.
    bool IsTickOnOtherLevel(int index) const;
    int GetTickCount2() const { return CountOf(m_ticks.dates.values); }
    double GetTickValue2(int index) const;
    std::string_view GetTickLabel2(int index) const;
    const TickRun& GetLastTickRun() const { return m_state.lastRun; }
    double GetGridSpacing() const { return m_state.lastRun.step; }

    /// A number in the label format; empty before the first ticks. The display factor is the caller's to apply.
    std::string FormatLabel(double value) const;
    TimeLevel CalcTimeStep() const;
    /// A text about as wide as a date/time label for the drawn range.
    std::string_view GetSampleLabel() const { return SampleLabelOf(CalcTimeStep()); }

    friend CArchive& operator<<(CArchive& archive, const CQZAxis& axis);
    friend CArchive& operator>>(CArchive& archive, CQZAxis& axis);

private:
    /// What is archived.
    struct State {
        double begin = 0;
        double end = 100;
        ValueRange drawn = {0, 100};
        ValueRange limits = {0, 0};
        double minZoomSpan = 0;
        double userFactor = 1;
        double polarGridAngle = 30;
        int type = kAxisBottomOrLeft;
        int divisions = 10;
        CSignalNames names;
        std::string separator = "/";
        bool isXAxis = false;
        bool enabled = true;
        bool showTickLabels = true;
        bool showGridLines = true;
        bool showPolarGrid = false;
        bool autoScaling = false;
        bool enableZooming = true;
        bool rezoomToMinMax = false;
        bool useSymbolFont = false;
        bool scaleUnit = false;
        std::optional<LabelFormat> labelFormat;
        TickRun lastRun;
        CSize nameExtent;
        CSize labelExtent;
        int position = 0;

        void Exchange(CArchive& archive, int version);
    };

    void OnDetach() override { m_owner = nullptr; }
    void RequestRedraw(Redraw level) const;

    template <class T>
    void Change(T& field, const T& value, Redraw level) {
        field = value;
        RequestRedraw(level);
    }

    IChartOwner* m_owner;
    State m_state;
    Ticks m_ticks;
    std::optional<TickRequest> m_tickRequest;  ///< What m_ticks were computed for.
};
