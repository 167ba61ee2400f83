/*
 * Turns an item into text and back. Both WriteFile functions send what GetAsXML builds, so the
 * whole subtree stands in memory before the first byte goes out.
 */
#include "framework/xml/XML_Item.h"
#include "framework/xml/XmlEntities.h"
#include "framework/xml/XmlParser.h"
#include "platform/base/Files.h"

namespace {

void AppendItem(std::string& text, const CXML_Item& item, int depth) {
    const std::string indentation(depth > 0 ? 2 * static_cast<std::size_t>(depth) : 0, ' ');
    const std::string name(item.GetName());
    text += indentation + "<" + name;
    for (const CXML_Attribute& attribute : item.Attributes())
        text += " " + attribute.GetName() + "=\"" + EncodeEntities(attribute.GetValue()) + "\"";

    // Children win over data: an item that has both is written without its data.
    if (!item.Children().empty()) {
        text += ">\r\n";
        for (const auto& child : item.Children())
            AppendItem(text, *child, depth + 1);
        text += indentation + "</" + name + ">\r\n";
    } else if (!item.GetString().empty()) {
        text += ">" + EncodeEntities(item.GetString()) + "</" + name + ">\r\n";
    } else {
        text += "/>\r\n";
    }
}

}  // namespace

std::optional<std::size_t> CXML_Item::ParseString(std::string_view text) {
    CXmlParser parser(text);
    // The position counts from the start of the text, including skipped blanks and comments.
    return parser.ParseItem(*this) ? std::optional(parser.Position()) : std::nullopt;
}

std::string CXML_Item::GetAsXML(int depth) const {
    std::string text;
    AppendItem(text, *this, depth);
    return text;
}

bool CXML_Item::WriteFile(std::FILE& file, int depth) const {
    const std::string text = GetAsXML(depth);
    // The text brings its own CR LF, so on Windows the stream must be binary, or each line end
    // gains a second CR.
    return std::fwrite(text.data(), 1, text.size(), &file) == text.size();
}

void CXML_Item::WriteFile(CFileWriter& file, int depth) const {
    file.Write(GetAsXML(depth));
}
