/*
 * Declares the signal page and the record it edits for each signal. Optional fields let one record
 * also describe several signals at once, with an empty field where they differ.
 */
#pragma once

#include "chart/control/pages/ObjectListPage.h"

struct SignalDescription {
    std::optional<std::string> name = "";
    std::optional<bool> enable = false;
    std::optional<bool> showMarker = false;
    std::optional<bool> stickCursor = false;
    std::optional<bool> drawDiscrete = false;
    std::optional<short> lineWidth = 0;
    // Starts empty, unlike the fields above: ExchangeChoice turns that into no selection, whereas
    // 0 would select "Solid".
    std::optional<int> lineStyle;
    std::optional<int> marker;
    Color color = kBlack;  ///< Not shown: the colour dialog writes it into the records.

    // Hands the visitor the matching fields of both records, so one generic visitor can treat them
    // all alike. A setting without a line here is passed over, as the colour is.
    static void Pair(SignalDescription& a, const SignalDescription& b, auto visit) {
        visit(a.name, b.name);
        visit(a.enable, b.enable);
        visit(a.showMarker, b.showMarker);
        visit(a.stickCursor, b.stickCursor);
        visit(a.drawDiscrete, b.drawDiscrete);
        visit(a.lineWidth, b.lineWidth);
        visit(a.lineStyle, b.lineStyle);
        visit(a.marker, b.marker);
    }
};

/// The page of the signals that the diagrams show.
class CZYNChartPropSignal : public CObjectListPage<CQZSignal, SignalDescription> {
public:
    CZYNChartPropSignal() : CObjectListPage(IDD_SIGNAL_PAGE, IDS_SIGNAL_PAGE) {}

private:
    std::vector<CQZSignal*> ListObjects(const CZYNChartCtrl& control) const override;
    SignalDescription Describe(const CQZSignal& signal) const override;
    void ApplyTo(CQZSignal& signal, const SignalDescription& record) const override;
    void ExchangeSettings(CDataExchange& exchange, SignalDescription& values) override;

    void OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnColor();
};
