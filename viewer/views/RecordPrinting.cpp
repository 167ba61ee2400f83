/*
 * Turns the settings' header and footer sections into page parts and assembles a print document
 * around them. The document's text is built at once, while its header and footer are built by a
 * callback for each page. Both take their field values from GetFieldContext, which reads the page
 * number kept here, so that number has to be set first.
 */
#include "viewer/views/RecordPrinting.h"

#include "platform/base/Text.h"
#include "viewer/frame/Application.h"
#include "viewer/frame/FrameResources.h"
#include "viewer/views/SignalView.h"

namespace {

// More than a page can show. Downloaded settings can ask for the whole header text in every part.
constexpr std::size_t kLongestPart = 4096;
constexpr std::size_t kMaxParts = 1000;

std::string g_pageNumber;

bool HasValue(const CXML_Item& item, std::string_view attribute, std::string_view value) {
    const std::string* found = item.GetAttribute(attribute);
    return found && EqualsNoCase(*found, value);
}

// Joins the part's children in their order. A field without a name adds nothing, nor does a child
// of another kind.
std::string TextOf(const CXML_Item& part, const CRecord& record) {
    std::string text;
    for (const auto& child : part.Children()) {
        const std::string* field = EqualsNoCase(child->GetName(), "field") ? child->GetAttribute("name") : nullptr;
        if (field)
            text += record.GetFieldValue(*field, GetFieldContext());
        else if (EqualsNoCase(child->GetName(), "text"))
            text += child->GetString();
        // Tested after each child, so the text may pass the limit by one child's length before it
        // is cut.
        if (text.size() > kLongestPart)
            return text.substr(0, kLongestPart);
    }
    return text;
}

// A part has one style at most; a missing or unknown value gives Regular.
PagePart::Style StyleOf(const CXML_Item& part) {
    if (HasValue(part, "font-style", "bold"))
        return PagePart::Style::Bold;
    if (HasValue(part, "font-style", "italic"))
        return PagePart::Style::Italic;
    return HasValue(part, "font-style", "underline") ? PagePart::Style::Underline : PagePart::Style::Regular;
}

// A missing or unknown value centres the part.
PagePart::Align AlignmentOf(const CXML_Item& part) {
    if (HasValue(part, "align", "left"))
        return PagePart::Align::Left;
    return HasValue(part, "align", "right") ? PagePart::Align::Right : PagePart::Align::Center;
}

std::vector<PagePart> BuildPrintParts(const CRecord& record, std::string_view sectionName) {
    std::vector<PagePart> parts;
    // Without the section there are simply no parts, and the page goes without that header or
    // footer.
    const CXML_Item* section = record.GetSettings().FindItem(sectionName);
    if (!section)
        return parts;
    for (const auto& item : section->Children()) {
        if (item->GetName() != "part" || parts.size() == kMaxParts)
            continue;
        PagePart part{.text = TextOf(*item, record),
                      .face = LoadText(TEXT_ID(IDS_FONTFACE_COURIER)),
                      .style = StyleOf(*item),
                      .align = AlignmentOf(*item)};
        item->GetAttribute("font-face", part.face);
        item->GetAttribute("font-size", part.size);
        parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace

FieldContext GetFieldContext() {
    return {GetApplicationTitle(), g_pageNumber, CSignalView::GetShowPrimary()};
}

PrintDocument MakePrintDocument(CRecord& record, int wrapAfter) {
    // Page 3 sets "- 3 -". This must come before the fields of that page are read.
    const auto beginPage = [&record](int page) {
        g_pageNumber = Printf("- %d -", page);
        record.UpdatePrintTime();
    };
    PrintDocument document{.name = record.GetFilename(), .wrapAfter = wrapAfter};
    // The callback outlives this function, so it takes its own copy of beginPage.
    document.decorate = [&record, beginPage](int page) {
        beginPage(page);
        return PageDecoration{BuildPrintParts(record, "header"), BuildPrintParts(record, "footer")};
    };

    // The information text is built here and not page by page, so a page number in it is that of
    // page 1.
    beginPage(1);
    InfoFont font{LoadText(TEXT_ID(IDS_FONTFACE_ARIAL)), document.infoSize};
    document.infoText = record.GetInfoText(GetFieldContext(), true, &font);
    // Face and size are read back only after GetInfoText, which was given the font's address.
    document.infoFace = font.face;
    document.infoSize = font.size;
    return document;
}
