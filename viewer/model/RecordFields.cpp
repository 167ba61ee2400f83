/*
 * Turns the names used in a settings document into texts: GetFieldValue gives the value of a field
 * and GetFieldLabel its translated label. GetInfoText walks through the lines of the "infopage"
 * item and lets GetInfoLine join label and value for each. The sample rate is printed with a
 * translatable format, which is checked before printf sees it. The print date and time are
 * whatever UpdatePrintTime stored last, so it has to run before they are asked for.
 */
#include "platform/base/Text.h"
#include "viewer/frame/language/LanguageTable.h"
#include "viewer/model/Record.h"

namespace {

// Each line of a downloaded settings document can ask for the whole document again.
constexpr std::size_t kMaxInfoTextSize = 16 * 1024 * 1024;

constexpr const char* kRateFormat = "%.0lf Hz";

struct Label {
    std::string_view name;
    std::string_view key;
    std::string_view text;
};

constexpr Label kLabels[] = {
    {"stationname", "IDS_PRINT_VIEW_NAME", "Station name:"},
    {"url", "IDS_PRINT_FILENAME", "URL:"},
    {"recordingtime", "IDS_PRINT_RECORDINGTIME", "Start time:"},
    {"triggertime", "IDS_PRINT_TRIGGERTIME", "Trigger time:"},
    {"samplerate", "IDS_PRINT_VIEW_SAMPLERATE", "Samplerate:"},
    {"displaytype", "IDS_PRINT_VIEW_PRIMSEC", "Display type:"},
    {"comment", "IDS_PRINT_VIEW_COMMENT", "Comment:"},
};

/// Takes up to `limit` of the given characters off the front; false when there is none.
bool Take(std::string_view& text, std::string_view characters, std::size_t limit = 1) {
    // find_first_not_of gives npos when all characters match, which the text's size then caps.
    // Taking digits from "007" with a limit of 2 removes "00" and leaves "7".
    const std::size_t count = std::min({text.find_first_not_of(characters), text.size(), limit});
    text.remove_prefix(count);
    return count > 0;
}

/// Whether printf reads exactly one double for the format, and writes it in fewer than a hundred places.
bool FormatsOneDouble(std::string_view format) {
    constexpr std::string_view kDigits = "0123456789";
    int conversions = 0;
    for (std::size_t percent; (percent = format.find('%')) != std::string_view::npos;) {
        format.remove_prefix(percent + 1);
        // "%%" prints a percent sign and reads no argument, so it does not count as a conversion.
        if (Take(format, "%"))
            continue;
        // Flags may repeat, but width and precision get two digits at most. "%5.1f Hz" passes,
        // while in "%123f" the third digit stands where the conversion letter is expected and
        // fails. A "*", which would read an extra argument, fails in the same way.
        Take(format, "-+ #0", format.size());
        Take(format, kDigits, 2);
        if (Take(format, "."))
            Take(format, kDigits, 2);
        Take(format, "l");
        if (!Take(format, "feEgG"))
            return false;
        ++conversions;
    }
    // A second conversion would read an argument that FormatRate does not pass.
    return conversions == 1;
}

std::string FormatRate(double rate) {
    const std::string format = GetLanguageText("IDS_FORMAT_FREQ", kRateFormat);
    // Going through c_str() ends the checked text at the first null character, which is also where
    // printf stops reading.
    return Printf(FormatsOneDouble(format.c_str()) ? format.c_str() : kRateFormat, rate);
}

std::string DisplayType(bool primary) {
    return primary ? GetLanguageText("IDS_PRINT_VIEW_PRIMARY", "primary")
                   : GetLanguageText("IDS_PRINT_VIEW_SECONDARY", "secondary");
}

}  // namespace

std::string CRecord::GetFieldValue(std::string_view key, const FieldContext& context) const {
    const CComtradeHeader& header = GetHeader();
    // The values are functions so that only the requested field is computed. They capture locals
    // by reference and must not outlive this call.
    const std::pair<std::string_view, std::function<std::string()>> fields[] = {
        {"applicationtitle", [&] { return context.applicationTitle; }},
        {"pagenumber", [&] { return context.pageNumber; }},
        {"printdate", [&] { return m_printDate; }},
        {"printtime", [&] { return m_printTime; }},
        {"printdatetime", [&] { return m_printDateTime; }},
        {"stationname", [&] { return header.m_StationName; }},
        {"stationid", [&] { return header.m_DeviceID; }},
        {"station", [&] { return header.m_StationName + "," + header.m_DeviceID; }},
        {"url", [&] { return GetFilename(); }},
        {"hdr", [&] { return GetHDRFile(); }},
        {"recordingdatetime", [&] { return FormatTimeStamp(kStartStamp, " / "); }},
        {"recordingdate", [&] { return FormatStampDate(kStartStamp); }},
        {"recordingtime", [&] { return FormatStampTime(kStartStamp); }},
        {"triggerdatetime", [&] { return FormatTimeStamp(kTriggerStamp, " / "); }},
        {"triggerdate", [&] { return FormatStampDate(kTriggerStamp); }},
        {"triggertime", [&] { return FormatStampTime(kTriggerStamp); }},
        {"samplerate", [&] { return FormatRate(GetSampleRate()); }},
        {"displaytype", [&] { return DisplayType(context.showPrimary); }},
    };
    for (const auto& [name, value] : fields) {
        if (EqualsNoCase(name, key))
            return value();
    }
    return {};
}

// Fewer names have a label than have a value: "stationid" is known to GetFieldValue but gives an
// empty text here.
std::string CRecord::GetFieldLabel(std::string_view name) {
    for (const Label& label : kLabels) {
        if (EqualsNoCase(label.name, name))
            return GetLanguageText(label.key, label.text);
    }
    return {};
}

std::string CRecord::GetInfoText(const FieldContext& context, bool forPrint, InfoFont* font) const {
    const CXML_Item* page = m_settings.FindItem("infopage");
    if (!page)
        return {};
    // The font is filled in before "noprint" is looked at, so the caller gets it even when the
    // text comes back empty.
    if (font) {
        page->GetAttribute("font-face", font->face);
        page->GetAttribute("font-size", font->size);
    }
    // The mere presence of the attribute counts, whatever its value.
    if (forPrint && page->GetAttribute("noprint"))
        return {};

    std::string text;
    for (const auto& line : page->Children()) {
        // The size is checked before a line is added, so the text can exceed the limit by one
        // line; the lines after that are skipped.
        if (line->GetName() != "line" || text.size() > kMaxInfoTextSize)
            continue;
        // Empty lines at the start leave no trace, whereas one after "A" gives "A" and a line
        // break.
        if (!text.empty())
            text += "\r\n";
        text += GetInfoLine(*line, context);
    }
    return text;
}

std::string CRecord::GetInfoLine(const CXML_Item& line, const FieldContext& context) const {
    std::string label;
    // A "name" that has no label leaves the label empty; "customname" is read only when "name" is
    // absent.
    if (const std::string* name = line.GetAttribute("name"))
        label = GetFieldLabel(*name);
    else
        line.GetAttribute("customname", label);

    const std::string* field = line.GetAttribute("field");
    // The line's own content counts only without a "field" attribute; an unknown field gives an
    // empty value instead.
    const std::string value = field ? GetFieldValue(*field, context) : line.GetString();
    if (label.empty() && value.empty())
        return {};
    // The separator is written even if one part is empty, as in "URL:$$", so that a reader can
    // always split the line there.
    return label.append(kLabelEnd).append(value);
}
