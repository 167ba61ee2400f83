/*
 * Turns a size into pixels of a reference device, lays the chart out there and draws it again into
 * an enhanced metafile. Copying the whole chart ends in CopyAll, which measures by the window's
 * device. Copying a selection or one diagram goes through RecordAsLaidOut, which gets a printer or
 * display device. In both, the layout must run before Record, because it corrects the pixel height
 * from which Record derives frame and drawing area.
 */
#include "chart/control/output/PictureExport.h"

#include "chart/control/ZYNChartCtrl.h"
#include "platform/base/Text.h"
#include "platform/win/Clipboard.h"

namespace {

constexpr int kHimetricPerMillimetre = 100;
constexpr double kMillimetresPerCentimetre = 10;

// The sign is dropped and too large a value is limited to the range of int. 2.5 cm give 2500.
int ToHimetric(double centimetres) {
    return Saturate(std::abs(centimetres) * kMillimetresPerCentimetre * kHimetricPerMillimetre);
}

/// Whole millimetres.
double ToCentimetres(int himetric) {
    // The integer division cuts off the rest: 12345 becomes 123 millimetres and so 12.3 cm.
    const int millimetres = himetric / kHimetricPerMillimetre;
    return millimetres / kMillimetresPerCentimetre;
}

/// The default printer, whose fine resolution makes the better picture; else the display.
HDC CreateReferenceDevice() {
    char entry[2 * MAX_PATH] = {};
    // The entry has the form "device,driver,port". With fewer than three fields, or when the
    // printer's context cannot be created, the display takes over.
    GetProfileStringA("windows", "device", "", entry, CountOf(entry));
    const std::vector<std::string_view> fields = Split(entry, ',');
    HDC printer = nullptr;
    if (fields.size() >= 3) {
        const std::string device(fields[0]);
        const std::string driver(Trim(fields[1]));
        const std::string port(Trim(fields[2]));
        printer = CreateDCA(driver.c_str(), device.c_str(), port.c_str(), nullptr);
    }
    return printer ? printer : CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
}

/// A metafile measures by the physical size of its reference device, not by the logical inch.
class CPhysicalScale {
public:
    // Each axis pairs its pixels with its length in hundredths of a millimetre. For 1920 pixels on
    // 480 mm that is 1920 to 48000, so 1000 hundredths make 40 pixels.
    explicit CPhysicalScale(const CDC& device)
        : m_x{device.GetDeviceCaps(HORZRES), device.GetDeviceCaps(HORZSIZE) * kHimetricPerMillimetre},
          m_y{device.GetDeviceCaps(VERTRES), device.GetDeviceCaps(VERTSIZE) * kHimetricPerMillimetre} {}

    const OutputScale& Vertical() const { return m_y; }
    CSize ToPixels(CSize himetric) const { return {m_x.ToLogical(himetric.cx), m_y.ToLogical(himetric.cy)}; }
    CSize ToHimetric(CSize pixels) const {
        return {MulDiv(pixels.cx, m_x.himetric, m_x.logical), MulDiv(pixels.cy, m_y.himetric, m_y.logical)};
    }

private:
    OutputScale m_x;
    OutputScale m_y;
};

// With y pointing up the area lies below the origin: a size of 100 by 50 reaches from (0, 0) to
// (100, -50).
CRect AreaOf(CSize size) {
    return ClientToLogical(CRect::FromSize({}, size));
}

}  // namespace

CSize CPictureExport::ControlExtent() const {
    SIZEL extent{};
    m_control.GetExtent(DVASPECT_CONTENT, &extent);
    return FromWin(extent);
}

CSize CPictureExport::ChartExtent() const {
    // Before the first paint the screen has no extent yet, so that of the control stands in.
    return m_control.Screen().GetChartExtent().value_or(ControlExtent());
}

PictureSize CPictureExport::PresentSize() const {
    return {ToCentimetres(ChartExtent().cx), ToCentimetres(ChartExtent().cy)};
}

void CPictureExport::CopyToClipboard(double width, double height) {
    // The sign only selects the dialog: -10 and 5 propose 10 by 5 cm. With a width of 0 the height
    // is ignored too.
    if (width < 0)
        AskAndCopy({-width, std::abs(height)});
    else
        CopyAll(width == 0 ? PresentSize() : PictureSize{width, height});
}

void CPictureExport::AskAndCopyToClipboard() {
    AskAndCopy(PresentSize());
}

void CPictureExport::AskAndCopy(PictureSize proposal) {
    CMetafileExportDlg dialog(proposal);
    // Cancelling leaves the clipboard as it is.
    if (dialog.DoModal(m_control.Handle()) == IDOK)
        CopyAll(dialog.GetSize());
}

void CPictureExport::CopyAll(PictureSize size) {
    const ModuleLock lock;
    if (!m_control.HasWindow())
        return;
    CClientDC reference(m_control.Handle());
    const CPhysicalScale scale(reference);
    CSize pixels = scale.ToPixels({ToHimetric(size.width), ToHimetric(size.height)});

    // Stays in force until the method ends, so it covers the recording as well as the layout.
    const ScopedNoMinimumSizes exactFit(m_control.Content());
    CChartRenderer& renderer = m_control.Renderer();
    renderer.RenderElsewhere(reference, scale.Vertical(), [&] {
        // The layout returns the height that it really takes up, and this replaces the requested
        // one for the recording below.
        pixels.cy = renderer.LayOut(reference, AreaOf(pixels), {.absolute = m_control.Settings().useAbsoluteHeight});
    });
    auto picture = Record(reference, "ZYNChart-Graphics", m_control.Content().EnabledDiagrams(), pixels);
    CClipboardWriter(m_control.Handle()).Put(std::move(picture));
}

Unique<HENHMETAFILE> CPictureExport::CopySelectionToEnhMetafile(double width) {
    const ModuleLock lock;
    const DiagramList diagrams = m_control.Content().SelectedOrAllDiagrams();
    if (diagrams.empty())
        return nullptr;
    COwnedDC reference(CreateReferenceDevice());
    return RecordAsLaidOut(reference, diagrams, width == 0 ? ChartExtent().cx : ToHimetric(width));
}

void CPictureExport::CopySelectionToClipboard(double width) {
    auto picture = CopySelectionToEnhMetafile(width);
    CClipboardWriter(m_control.Handle()).Put(std::move(picture));
}

void CPictureExport::CopyDiagramToClipboard(int index) {
    const ModuleLock lock;
    CQZDiagram* diagram = m_control.Content().GetDiagram(index);
    if (!diagram || !diagram->IsEnabled())
        return;
    // The diagram's own state is read before Select(false) clears it, and is put back afterwards.
    for (const auto& each : m_control.Content().Diagrams()) {
        const bool selected = each->Selection().IsSelected();
        each->Selection().Select(false);  // Its signals as well.
        each->Selection().Select(selected);
    }

    COwnedDC reference(CreateReferenceDevice());
    Unique<HENHMETAFILE> picture = RecordAsLaidOut(reference, {diagram}, ControlExtent().cx);
    if (!picture)
        return;
    CClipboardWriter clipboard(m_control.Handle());
    // The picture format is built from the handle while this method still owns it. The next line
    // gives the handle away, so the order cannot be swapped.
    clipboard.Put(CMetafilePicture(picture.get(), reference.Handle()));
    clipboard.Put(std::move(picture));
}

/// The diagrams keep the heights that they have when the whole chart is laid out at its present height.
Unique<HENHMETAFILE> CPictureExport::RecordAsLaidOut(CDC& reference, const DiagramList& diagrams, int width) {
    const CPhysicalScale scale(reference);
    const ChartSettings& settings = m_control.Settings();
    CChartRenderer& renderer = m_control.Renderer();
    CSize pixels = scale.ToPixels({width, ChartExtent().cy});
    renderer.RenderElsewhere(reference, scale.Vertical(), [&] {
        const int captionHeight = renderer.MeasureCaption(reference);
        if (settings.reportResizing) {
            // A report gives all diagrams together the share of one.
            const int count = CountOf(m_control.Content().EnabledDiagrams());
            // With 1100 pixels in all, a caption of 100 and four enabled diagrams, the chart is
            // laid out at 100 + 1000 / 4 = 350.
            pixels.cy = AddCoordinates(captionHeight, SubtractCoordinates(pixels.cy, captionHeight) / count);
        }
        // The whole chart is laid out, not just the diagrams to be recorded. Their heights are
        // added up only afterwards, and the picture shrinks to caption and recorded diagrams.
        renderer.LayOut(reference, AreaOf(pixels), {.absolute = settings.useAbsoluteHeight});
        pixels.cy = AddCoordinates(captionHeight, HeightOf(diagrams));
    });
    return Record(reference, "ZYNGraphics", diagrams, pixels);
}

Unique<HENHMETAFILE> CPictureExport::Record(CDC& reference, const char* description, const DiagramList& diagrams,
                                            CSize size) {
    const CPhysicalScale scale(reference);
    // The frame of an enhanced metafile is given in hundredths of a millimetre, so the pixels are
    // converted back.
    const CRect frame = CRect::FromSize({}, scale.ToHimetric(size));
    CEnhMetafileDC metafile(reference.Handle(), description, &frame);
    // Some programs size a picture by what is drawn in it.
    metafile.SetPixel({}, kWhite);
    // The metafile still has its initial mapping here, with y growing downwards, so the far corner
    // has a positive y, unlike in AreaOf.
    metafile.SetPixel({size.cx - 1, size.cy - 1}, kWhite);
    m_control.Renderer().RenderElsewhere(metafile, scale.Vertical(),
                                         [&] { m_control.Renderer().DrawStack(metafile, AreaOf(size), diagrams); });
    return metafile.Close();
}
