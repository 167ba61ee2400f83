#pragma once

#include "chart/control/model/ChartContent.h"
#include "chart/control/output/MetafileExportDlg.h"
#include "platform/win/DC.h"

class CZYNChartCtrl;

/// Hands the chart to other programs as a metafile. Lengths are in centimetres; a width of 0 stands for the chart's
/// present size.
class CPictureExport {
public:
    explicit CPictureExport(CZYNChartCtrl& control) : m_control(control) {}

    /// All diagrams, at least so high. A negative width has the user confirm the size.
    void CopyToClipboard(double width, double height);
    /// The same, starting from the present size.
    void AskAndCopyToClipboard();

    /// The selected diagrams, or all, each as high as it is among the others. Null without an enabled diagram.
    Unique<HENHMETAFILE> CopySelectionToEnhMetafile(double width);
    void CopySelectionToClipboard(double width);
    /// In both metafile formats. Nothing happens unless the diagram exists and is enabled.
    void CopyDiagramToClipboard(int index);

private:
    CSize ChartExtent() const;
    CSize ControlExtent() const;
    PictureSize PresentSize() const;
    void AskAndCopy(PictureSize proposal);
    void CopyAll(PictureSize size);
    Unique<HENHMETAFILE> RecordAsLaidOut(CDC& reference, const DiagramList& diagrams, int width);
    Unique<HENHMETAFILE> Record(CDC& reference, const char* description, const DiagramList& diagrams, CSize size);

    CZYNChartCtrl& m_control;
};
