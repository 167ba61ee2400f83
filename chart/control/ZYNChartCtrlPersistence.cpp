// The archive carries the whole chart and then the properties; a property bag carries only the properties.

#include "chart/control/ZYNChartCtrl.h"

namespace {

// The versions of the properties, by what they brought.
constexpr std::uint32_t kVersionHeights = 0x10001;
// Only this one version tells by a menu row's text whether the row is enabled.
constexpr std::uint32_t kVersionMenuTexts = 0x10002;
// From here on each row has a flag of its own.
constexpr std::uint32_t kVersionMenuFlags = 0x10003;
constexpr std::uint32_t kVersionClipboardItem = 0x10006;
constexpr std::uint32_t kVersionGridLines = 0x10009;
constexpr std::uint32_t kVersionSymbolFont = 0x10020;
constexpr std::uint32_t kVersionToolTipFont = 0x10029;
// Must not fall below a threshold above, or a chart saved with it would be loaded without the
// property that threshold guards. A property added later needs a new threshold and a raised number
// here.
constexpr std::uint32_t kCurrentVersion = 0x10034;

// Applies when the stored properties hold no NumDiagrams.
constexpr short kDefaultDiagramCount = 2;

/// The property names of the menu rows before the clipboard's, without their endings.
constexpr std::array<const char*, kMenuCopyToClipboard> kMenuRowNames = {
    "ContextZoom",       "ContextRezoom",       "ContextRezoomAll",   "ContextRezoomX",
    "ContextRezoomY",    "ContextView",         "ContextDiagrams",    "ContextSignals",
    "ContextProperties", "ContextComtradeOpen", "ContextComtradeSave"};

/// Exchanges settings, whose defaults are those of a new ChartSettings.
class CSettingsExchange {
public:
    // Keeps references to the exchange and the settings, so the object must not outlive either.
    // DoPropExchange uses it as a temporary.
    CSettingsExchange(CPropExchange& exchange, ChartSettings& settings, std::uint32_t version)
        : m_exchange(exchange), m_settings(settings), m_version(version) {}

    // Loading and saving both walk this one sequence, which keeps the two sides in step.
    void Run() {
        Exchange("ShadowColor", &ChartSettings::shadowColor);
        ExchangeXAxis();
        ExchangeCursors();
        ExchangeHeights();
        ExchangeMenu();
        ExchangeGridLines();
    }

private:
    // One member pointer picks the field from both the settings and the defaults, so a property
    // can't get the default of another.
    template <class T>
    void Exchange(const char* name, T ChartSettings::*field) {
        m_exchange.Exchange(name, m_settings.*field, m_defaults.*field);
    }

    // The reset matters when a used control loads older properties: without it the value from
    // before the load would remain.
    template <class T>
    void ExchangeOrReset(std::uint32_t since, const char* name, T ChartSettings::*field) {
        if (m_version >= since)
            Exchange(name, field);
        else
            m_settings.*field = m_defaults.*field;
    }

    // Builds the name from the cursor's number counted from 1: index 0 with "Color" gives
    // "Cursor1Color". Both cursors are done before the next property, so Cursor2XValue comes ahead
    // of Cursor1Enabled.
    template <class T>
    void ExchangeBothCursors(const char* ending, T CursorSettings::*field) {
        for (int cursor = 0; cursor < kCursorCount; ++cursor) {
            m_exchange.Exchange("Cursor" + std::to_string(cursor + 1) + ending, m_settings.cursors[cursor].*field,
                                m_defaults.cursors[cursor].*field);
        }
    }

    // Writes the fields directly, without the setters of CXRange, so the four limits can arrive
    // one after another with no reaction in between.
    void ExchangeXAxis() {
        Exchange("XBegin", &ChartSettings::xBegin);
        Exchange("XEnd", &ChartSettings::xEnd);
        Exchange("XMin", &ChartSettings::xMin);
        Exchange("XMax", &ChartSettings::xMax);
        Exchange("XAxisDivisions", &ChartSettings::xAxisDivisions);
        Exchange("ShowXGridLines", &ChartSettings::showXGridLines);
        Exchange("XName", &ChartSettings::xName);
        Exchange("XUnit", &ChartSettings::xUnit);
        Exchange("ShowXScrollbar", &ChartSettings::showXScrollbar);
        Exchange("EnableXZooming", &ChartSettings::enableXZooming);
        Exchange("EnableXPanning", &ChartSettings::enableXPanning);
    }

    void ExchangeCursors() {
        ExchangeBothCursors("XValue", &CursorSettings::x);
        ExchangeBothCursors("Enabled", &CursorSettings::enabled);
        ExchangeBothCursors("Interactive", &CursorSettings::interactive);
        ExchangeBothCursors("Color", &CursorSettings::color);
        ExchangeBothCursors("LineStyle", &CursorSettings::lineStyle);
        ExchangeBothCursors("LineWidth", &CursorSettings::lineWidth);
        ExchangeBothCursors("Sticked", &CursorSettings::sticked);
    }

    void ExchangeHeights() {
        ExchangeOrReset(kVersionHeights, "VirtualHeight", &ChartSettings::virtualHeight);
        ExchangeOrReset(kVersionHeights, "YZoomFactor", &ChartSettings::yZoomFactor);
        ExchangeOrReset(kVersionHeights, "UseVirtualHeight", &ChartSettings::useVirtualHeight);
    }

    void ExchangeMenu() {
        // The index serves the names and the flags alike, so the names must stand in the order of
        // the menu rows.
        for (int row = 0; row < CountOf(kMenuRowNames); ++row)
            ExchangeMenuRow(kMenuRowNames[row], m_settings.menuRowEnabled[row], m_defaults.menuRowEnabled[row]);

        bool& clipboard = m_settings.menuRowEnabled[kMenuCopyToClipboard];
        // Older properties switch this row off, whereas the rows above are switched on when
        // nothing is stored about them.
        if (m_version >= kVersionClipboardItem)
            m_exchange.Exchange("ContextClipboardCopy", clipboard, m_defaults.menuRowEnabled[kMenuCopyToClipboard]);
        else
            clipboard = false;
    }

    // For "ContextZoom", version 0x10003 or later exchanges "ContextZoomEnabled". Version 0x10002
    // reads "ContextZoomText" and enables the row if the text is not empty. Version 0x10001 reads
    // nothing and enables it.
    void ExchangeMenuRow(const std::string& name, bool& enabled, bool enabledByDefault) {
        if (m_version >= kVersionMenuFlags) {
            m_exchange.Exchange(name + "Enabled", enabled, enabledByDefault);
        } else if (m_version == kVersionMenuTexts) {
            // Serves only to decide the flag; the wording itself is dropped.
            std::string text;
            m_exchange.Exchange(name + "Text", text, "");
            enabled = !text.empty();
        } else {
            enabled = true;
        }
    }

    // Unlike ExchangeOrReset, an older version leaves the three settings as they are.
    void ExchangeGridLines() {
        if (m_version < kVersionGridLines)
            return;
        Exchange("GridLineColor", &ChartSettings::gridLineColor);
        Exchange("GridLineStyle", &ChartSettings::gridLineStyle);
        Exchange("GridLineWidth", &ChartSettings::gridLineWidth);
    }

    CPropExchange& m_exchange;
    ChartSettings& m_settings;
    const ChartSettings m_defaults = {};
    std::uint32_t m_version;
};

// The counterpart for fonts, which are reset through their description rather than by assignment.
void ExchangeOrReset(CPropExchange& exchange, bool isStored, const char* name, CFontHolder& font) {
    if (isStored)
        exchange.Exchange(name, font);
    else
        font.SetDescription(font.Default());
}

}  // namespace

// The content comes before the properties in the archive, and this order is part of the format. A
// format error can leave the chart partly read, so the tooltip and the diagrams are brought in
// line with it before the error goes on to the caller. Other exceptions pass straight through.
void CZYNChartCtrl::Serialize(CArchive& archive) {
    const ModuleLock lock;
    try {
        m_content.Serialize(archive, m_settings);
        COleControl::Serialize(archive);
    } catch (const CFormatError&) {
        ApplyLoadedState();  // As far as it was read.
        throw;
    }
}

void CZYNChartCtrl::DoPropExchange(CPropExchange& exchange) {
    // Has to be exchanged first, since the fonts and settings below depend on it.
    const std::uint32_t version = exchange.ExchangeVersion(kCurrentVersion);
    ExchangeCaptionAndForeColor(exchange);
    ExchangeStockProperties(exchange, kStockBackColor | kStockFont | kStockBorderStyle | kStockEnabled);

    // The count is no field of ChartSettings, so it travels in a local: saving writes it, loading
    // overwrites it.
    auto diagramCount = Saturate<short>(m_content.DiagramCount());
    exchange.Exchange("NumDiagrams", diagramCount, kDefaultDiagramCount);
    ExchangeFonts(exchange, version);
    CSettingsExchange(exchange, m_settings, version).Run();

    // The diagrams are created only after the settings are read, and before ApplyLoadedState,
    // whose RecalcLayout then reaches the new ones too.
    if (exchange.IsLoading()) {
        m_content.SetDiagramCount(diagramCount);
        ApplyLoadedState();
    }
}

// These two are absent from the stock mask in DoPropExchange because they have defaults of their
// own here. Adding their flags there would exchange them twice.
void CZYNChartCtrl::ExchangeCaptionAndForeColor(CPropExchange& exchange) {
    std::string caption = GetCaption();
    OleColor foreColor = GetForeColor();
    exchange.Exchange("Caption", caption, "ZYNChart Pelko");
    exchange.Exchange("ForeColor", foreColor, OleColor{kWhite});
    SetCaption(caption);
    SetForeColor(foreColor);
}

void CZYNChartCtrl::ExchangeFonts(CPropExchange& exchange, std::uint32_t version) {
    exchange.Exchange("AxisFont", m_renderer.Font(ChartFont::Axis));
    exchange.Exchange("CaptionFont", m_renderer.Font(ChartFont::Caption));
    exchange.Exchange("TickLabelFont", m_renderer.Font(ChartFont::TickLabel));
    // Version 0x10028, for example, has a symbol font but no tooltip font, so the latter goes back
    // to its default.
    ExchangeOrReset(exchange, version >= kVersionSymbolFont, "SymbolFont", m_renderer.Font(ChartFont::Symbol));
    ExchangeOrReset(exchange, version >= kVersionToolTipFont, "ToolTipFont", m_toolTip.Font());
}

// The exchange writes the settings without Put, so none of its effects has happened yet; they are
// made up for here. RecalcLayout leaves the redraw to its caller, hence the last call.
void CZYNChartCtrl::ApplyLoadedState() {
    m_toolTip.ApplySettings();
    RecalcLayout();
    RequestRedraw(Redraw::Layout);
}
