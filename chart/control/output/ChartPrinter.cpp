/*
 * Prints the chart through a device context that the host passes as an IUnknown pointer.
 * GetNumberPages and PrintPage share the choice of diagrams and the page layout, and keep no page
 * table between calls, so the host must pass the same start and page rectangle to both. Drawing
 * and measuring go through the renderer, which does nothing while another output is under way.
 */
#include "chart/control/output/ChartPrinter.h"

#include "chart/control/ZYNChartCtrl.h"

namespace {

/// Null unless the argument is the handle of a device context that can measure text.
HDC AsDeviceContext(IUnknown* argument) {
    const auto value = reinterpret_cast<INT_PTR>(argument);
    // A handle has 32 bits, and the system would not look at the others of a pointer.
    if (value != static_cast<std::int32_t>(value) && value != static_cast<INT_PTR>(static_cast<std::uint32_t>(value)))
        return nullptr;
    const auto handle = reinterpret_cast<HDC>(argument);
    // GetObjectType returns 0 for a value that is no GDI handle, so null and ordinary pointers end
    // up as null here.
    const DWORD type = GetObjectType(handle);
    return type == OBJ_DC || type == OBJ_MEMDC || type == OBJ_ENHMETADC ? handle : nullptr;
}

}  // namespace

DiagramList CChartPrinter::PrintedDiagrams() const {
    const CChartContent& content = m_control.Content();
    return m_control.Settings().printSelection ? content.SelectedOrAllDiagrams() : content.EnabledDiagrams();
}

PageTable CChartPrinter::LayoutPages(CDC& dc, const DiagramList& diagrams, int startY) {
    // Must come first, since the heights read below are results of this layout.
    m_control.Renderer().LayOut(dc, m_pageRect, {.absolute = true});
    std::vector<int> heights;
    for (const CQZDiagram* diagram : diagrams)
        heights.push_back(diagram->Layout().Height());
    return Paginate(heights, m_pageRect, startY, m_control.Renderer().MeasureCaption(dc));
}

int CChartPrinter::GetNumberPages(IUnknown* argument, int& y) {
    const ModuleLock lock;
    CDC dc(AsDeviceContext(argument));
    const DiagramList diagrams = PrintedDiagrams();
    if (!dc.Handle() || diagrams.empty())
        return 0;

    int pages = 0;
    // If an output is under way the steps do not run, so the result is 0 and y keeps its value.
    m_control.Renderer().RenderElsewhere(dc, OutputScale::Of(dc), [&] {
        const PageTable table = LayoutPages(dc, diagrams, y);
        pages = table.PageCount();
        y = table.endY;
    });
    return pages;
}

void CChartPrinter::PrintPage(IUnknown* argument, int number, int startY) {
    const ModuleLock lock;
    CDC dc(AsDeviceContext(argument));
    const DiagramList diagrams = PrintedDiagrams();
    if (!dc.Handle() || diagrams.empty() || number < 1)
        return;

    m_control.Renderer().RenderElsewhere(dc, OutputScale::Of(dc), [&] {
        const PageTable table = LayoutPages(dc, diagrams, startY);
        if (number > table.PageCount())
            return;
        // Just the first page begins at startY; later ones begin at the top of the page.
        const CRect area{m_pageRect.left, number == 1 ? startY : m_pageRect.top, m_pageRect.right, m_pageRect.bottom};
        // With starts of {0, 1, 3}, page 2 takes the diagrams 1 and 2. Equal neighbours give a
        // page without diagrams.
        const DiagramList onPage(diagrams.begin() + table.starts[number - 1], diagrams.begin() + table.starts[number]);
        m_control.Renderer().DrawStack(dc, area, onPage);
    });
}

void CChartPrinter::PrintCtrl(IUnknown* argument, const CRect& bounds) {
    const ModuleLock lock;
    CDC dc(AsDeviceContext(argument));
    if (!dc.Handle())
        return;
    // Has to live until the drawing is done, as minimum heights could push the stack beyond the
    // bounds.
    const ScopedNoMinimumSizes exactFit(m_control.Content());
    m_control.Renderer().DrawChart(dc, bounds, OutputScale::Of(dc), Background::Untouched);
}

void CChartPrinter::CalculateHeight() {
    if (!m_control.HasWindow())
        return;
    CClientDC dc(m_control.Handle());
    // A page rectangle without height counts as not set.
    const CRect area = m_pageRect.Height() != 0 ? m_pageRect : ClientToLogical(m_control.GetClientRect());
    m_control.Renderer().RenderElsewhere(dc, OutputScale::Of(dc),
                                         [&] { m_control.Renderer().LayOut(dc, area, {.absolute = true}); });
}
