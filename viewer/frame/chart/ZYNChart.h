/*
 * Wraps the chart control's late-bound interfaces in typed methods. The chart hands out diagrams
 * and signals, a diagram hands out its own signals and axes, and each comes as a wrapper of its
 * own. Get and Put read and write a property and Call runs a method, all by a fixed number that
 * has a meaning only within its class. The methods are const because they change the control's
 * object and not the wrapper.
 */
#pragma once

// The members of the chart control's automation interfaces that the products use, by their dispatch ids.
// An object that the chart does not have gives an empty wrapper, on which every call throws.

#include "platform/ole/DispatchDriver.h"

// The values of these enumerations go to the control as they stand, so they follow its numbering
// and can't be reordered.
enum class ChartAxisType : short { Calendar = 0x104 };
enum class ChartSignalType : short { Binary = 0, Sampled = 1, Equidistant = 2, State = 3 };
enum class ChartDiagramType : short { Time = 1, Binary = 2, State = 3 };
enum class ChartLineStyle : short { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };
// CChartView casts the raw event id to this type. Ids not listed here pass the cast too, and match
// neither case there.
enum class ChartEvent : DISPID { CursorMoved = 1, ContextMenu = 2 };

class CChartAxis : public CDispatchDriver {
public:
    using CDispatchDriver::CDispatchDriver;

    void SetBegin(double value) const { Put(2, value); }
    void SetEnd(double value) const { Put(3, value); }
    void SetDivisions(int count) const { Put(4, count); }
    void SetShowGridLines(bool show) const { Put(6, show); }
    void SetName(std::string_view name) const { Put(7, name); }
    void SetUnit(std::string_view unit) const { Put(8, unit); }
    // Reader and writer of a property share its id, here 11, so a changed id has to be changed in
    // both.
    ChartAxisType GetType() const { return Get<ChartAxisType>(11); }
    void SetType(ChartAxisType type) const { Put(11, type); }
    void SetScaleUnit(bool withPrefix) const { Put(20, withPrefix); }
};

class CChartSignal : public CDispatchDriver {
public:
    using CDispatchDriver::CDispatchDriver;

    bool GetEnable() const { return Get<bool>(2); }
    void SetEnable(bool enable) const { Put(2, enable); }
    // Colors are read as a plain number but written as OleColor, so the two directions use
    // different types.
    Color GetColor() const { return Get<unsigned>(3); }
    void SetColor(Color color) const { Put(3, OleColor{color}); }
    ChartLineStyle GetLineStyle() const { return Get<ChartLineStyle>(4); }
    void SetLineStyle(ChartLineStyle style) const { Put(4, style); }
    void SetStickCursor(bool stick) const { Put(5, stick); }
    void SetShowMarker(bool show) const { Put(7, show); }
    /// Of cursor 0 or 1.
    void SetShowYHairCursor(int cursor, bool show) const { Put(8 + cursor, show); }
    // May hold several lines; the context menu shows only the first.
    std::string GetName() const { return Get<std::string>(10); }
    void SetName(std::string_view name) const { Put(10, name); }
    void SetXUnit(std::string_view unit) const { Put(11, unit); }
    void SetYUnit(std::string_view unit) const { Put(12, unit); }
    void SetXBegin(double x) const { Put(14, x); }
    void SetXEnd(double x) const { Put(15, x); }
    void SetType(ChartSignalType type) const { Put(17, type); }
    void SetNumSignalParts(int count) const { Put(19, count); }
    void ClearAll() const { Call(22); }
    double GetValue(double x) const { return Call<double>(25, x); }
    void SetValue(double x, double y) const { Call(26, x, y); }
    void SetStateValue(double x, int marker, std::string_view text) const { Call(29, x, marker, text); }
    // For an indexed property the index comes first and the new value last. Part 2 ending at 7.5
    // is sent as Put(38, 2, 7.5).
    void SetSigPartXEnd(int part, double x) const { Put(38, part, x); }
    void SetSigPartDeltaX(int part, double step) const { Put(39, part, step); }
    void SetSigPartType(int part, ChartSignalType type) const { Put(40, part, type); }
    void SetUserInfo(int slot, int value) const { Put(50, slot, value); }
    void SetDrawDiscrete(bool steps) const { Put(54, steps); }
    void SetFillColor(Color color) const { Put(57, OleColor{color}); }
    void SetOutputFactor(double factor) const { Put(58, factor); }
    // Takes the data as one VARIANT, where SetValue needs a call for each point.
    void SetValueArray(double xStart, const VARIANT& data) const { Call(65, xStart, data); }
};

class CChartDiagram : public CDispatchDriver {
public:
    using CDispatchDriver::CDispatchDriver;

    std::string GetName() const { return Get<std::string>(1); }
    void SetName(std::string_view name) const { Put(1, name); }
    void SetBinaryAutoscale(bool fitRows) const { Put(2, fitRows); }
    ChartDiagramType GetType() const { return Get<ChartDiagramType>(3); }
    void SetType(ChartDiagramType type) const { Put(3, type); }
    bool GetEnable() const { return Get<bool>(4); }
    void SetEnable(bool enable) const { Put(4, enable); }
    // Counts the signals of this diagram. The chart has a count and a signal list of its own,
    // under other ids.
    int GetNumSignals() const { return Get<int>(6); }
    void SetNumSignals(int count) const { Put(6, count); }
    void SetShadow(bool show) const { Put(7, show); }
    void SetLegend(bool show) const { Put(8, show); }
    void SetEnableXAxis(bool show) const { Put(9, show); }
    void SetNumYAxis(int count) const { Put(10, count); }
    void SetRelativeSize(int share) const { Put(11, share); }
    void SetShowName(bool show) const { Put(12, show); }
    /// In tenths of a millimetre.
    void SetMinimumHeight(int height) const { Put(14, height); }
    CChartSignal Signals(int index) const { return Call<CChartSignal>(15, index); }
    CChartAxis YAxis(int index) const { return Call<CChartAxis>(16, index); }
    // Takes a signal that exists already, which lets printing show the rows of one diagram in
    // several others.
    void AddSignal(const CChartSignal& signal) const { Call(18, signal); }
    CChartAxis XAxis() const { return Call<CChartAxis>(29); }
};

/// Cursors are counted from 0.
class CZYNChart : public CDispatchDriver {
public:
    using CDispatchDriver::CDispatchDriver;

    // Colors, caption and font are stock properties with the ids that OLE reserves for them. Those
    // are negative and so can't clash with the control's own numbers.
    void SetBackColor(Color color) const { Put(DISPID_BACKCOLOR, OleColor{color}); }
    void SetForeColor(Color color) const { Put(DISPID_FORECOLOR, OleColor{color}); }
    void SetCaption(std::string_view text) const { Put(DISPID_CAPTION, text); }
    ComPtr<IFont> GetFont() const { return Get<ComPtr<IFont>>(DISPID_FONT); }

    void SetXMin(double x) const { Put(8, x); }
    void SetXMax(double x) const { Put(9, x); }
    int GetNumDiagrams() const { return Get<int>(10); }
    void SetNumDiagrams(int count) const { Put(10, count); }
    void SetShowXGridLines(bool show) const { Put(11, show); }
    void SetXAxisDivisions(int count) const { Put(12, count); }
    // Each cursor has its own id: 13 for cursor 0 and 14 for cursor 1. Nothing checks the
    // argument, and cursor 2 would reach id 15, which enables cursor 0. The other methods that add
    // the cursor to an id need 0 or 1 as well.
    double GetCursorXValue(int cursor) const { return Get<double>(13 + cursor); }
    void SetCursorXValue(int cursor, double x) const { Put(13 + cursor, x); }
    void SetCursorEnabled(int cursor, bool enable) const { Put(15 + cursor, enable); }
    void SetXUnit(std::string_view unit) const { Put(18, unit); }
    void SetCursorColor(int cursor, Color color) const { Put(24 + cursor, OleColor{color}); }
    ComPtr<IFont> GetAxisFont() const { return Get<ComPtr<IFont>>(30); }
    ComPtr<IFont> GetCaptionFont() const { return Get<ComPtr<IFont>>(31); }
    void SetEnableInternalContextMenu(bool enable) const { Put(33, enable); }
    // Ids 34 and 35; the next one, 36, already belongs to Diagram.
    void SetCursorLineWidth(int cursor, int width) const { Put(34 + cursor, width); }
    CChartDiagram Diagram(int index) const { return Call<CChartDiagram>(36, index); }
    void ZoomAll() const { Call(37); }
    // Zoom mode has no setter here. The state is read with GetZoomMode, as the context menu does
    // for its check mark.
    void TriggerZoomMode() const { Call(43); }
    bool GetZoomMode() const { return Call<bool>(44); }
    /// In centimetres.
    void CopyToClipboard(double width, double height) const { Call(45, width, height); }
    void RezoomXAxis() const { Call(46); }
    void RezoomYAxis() const { Call(47); }
    void SetGridLineColor(Color color) const { Put(50, OleColor{color}); }
    void SetGridLineStyle(ChartLineStyle style) const { Put(51, style); }
    int GetNumSignals() const { return Get<int>(53); }
    void SetNumSignals(int count) const { Put(53, count); }
    CChartSignal Signals(int index) const { return Call<CChartSignal>(54, index); }
    void SetEditMode(bool edit) const { Put(57, edit); }
    void SetCursorBarEnabled(bool enable) const { Put(58, enable); }
    void SetCursorBarConnected(bool connect) const { Put(59, connect); }
    void SetUseAbsoluteHeight(bool absolute) const { Put(63, absolute); }
    // The rectangle travels as four numbers in the order left, top, right, bottom.
    void SetPageRect(const CRect& page) const { Call(65, page.left, page.top, page.right, page.bottom); }
    /// `y` comes in as the top of the chart on the first page, and goes out as its bottom on the last.
    int GetNumberPages(HDC dc, int& y) const { return Call<int>(66, OpaqueArgument{dc}, &y); }
    // The control gets the address of `top`, but that is this method's own copy, so the caller's
    // value stays as it was.
    void PrintPage(HDC dc, int number, int top) const { Call(67, OpaqueArgument{dc}, number, &top); }
    void SetPrintSelection(bool selectedOnly) const { Put(68, selectedOnly); }
    // `page` counts from 0 and selects the page; only `enable` is the value.
    void SetPropPageEnabled(int page, bool enable) const { Put(81, page, enable); }
};
