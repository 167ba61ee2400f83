#include <gtest/gtest.h>

#include "framework/xml/XML_Document.h"
#include "platform/base/Files.h"
#include "platform/base/tests/ScopedLocale.h"
#include "platform/base/tests/TempFolder.h"

namespace {

std::unique_ptr<CXML_Item> Parse(std::string_view text) {
    auto item = std::make_unique<CXML_Item>();
    EXPECT_TRUE(item->ParseString(text)) << text;
    return item;
}

std::string Repeated(std::string_view text, int count) {
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

}  // namespace

TEST(Xml, WritesWhatItRead) {
    const char* cases[][2] = {
        {"<a x=\"\xE4\xB2\xB0'\"><b/><c>v</c></a>",
         "<a x=\"&#228;&#175;&#186;&#039;\">\r\n  <b/>\r\n  <c>v</c>\r\n</a>\r\n"},
        {"<?xml version=\"1.0\"?>\n<!-- c --> < a y = \"1\" x=\"2\" y=\"3\" >t</ a >", "<a y=\"3\" x=\"2\">t</a>\r\n"},
        {"<a>\n <b><c></c></b> <!-- c --> </a>", "<a>\r\n  <b>\r\n    <c/>\r\n  </b>\r\n</a>\r\n"},
        {"<a> </a>", "<a> </a>\r\n"},
        {"<a>t</>", "<a>t</a>\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c[0])->GetAsXML(), c[1]);
    EXPECT_EQ(CXML_Item().ParseString(" <a/><b/>"), 5u);
}

TEST(Xml, DecodesEntitiesAndUtf8) {
    const char* cases[][2] = {{"x &amp; y &#196; &Auml;", "x & y \xC4 \xC4"},
                              {"&#176;&deg;&amp;lt;", "\xB3\xB0&lt;"},
                              {"\xC3\xA4\xC2\xB5", "\xE4\xB5"},
                              {"&nbsp;&\xC3", "&nbsp;&\xC3"}};
    for (const auto& c : cases)
        EXPECT_EQ(Parse(std::string("<a>") + c[0] + "</a>")->GetString(), c[1]);
}

TEST(Xml, RefusesBadSyntax) {
    const std::string cases[] = {"",
                                 "<a x='1'/>",
                                 "<a x/>",
                                 "<a x=\"1>\"/>",
                                 "<a x:y=\"1\"/>",
                                 "<1/>",
                                 "<a></b>",
                                 "<a></ab>",
                                 "<a>",
                                 "<a><b/>\n",
                                 "<a></></a>",
                                 "<r><a>x>y</a></r>",
                                 "<r><a><b/>t</a></r>",
                                 "<r><a><!-- > x --></a></r>",
                                 std::string("<a>\0</a>", 8),
                                 Repeated("<a>", 100000)};
    for (const std::string& text : cases)
        EXPECT_THROW(CXML_Item().ParseString(text), CMyException) << text.substr(0, 40);
    for (const char* text : {"plain text", "\xEF\xBB\xBF<a/>", "</a>", "<a><b/>t</a>"})
        EXPECT_FALSE(CXML_Item().ParseString(text)) << text;
    Parse(Repeated("<a>", 256) + Repeated("</a>", 256));
}

TEST(Xml, KeepsTypedAttributesInAnyLocale) {
    const ScopedCommaLocale locale;
    CXML_Item item("a");
    item.AddAttribute("d", 1.5e-7);
    item.AddAttribute("gone", true);
    item.AddAttribute("i", -2);
    item.AddAttribute("s", "yes");
    EXPECT_TRUE(item.DeleteAttribute("gone"));
    EXPECT_FALSE(item.DeleteAttribute("gone"));
    EXPECT_EQ(item.GetAsXML(), "<a d=\"1.5e-07\" i=\"-2\" s=\"yes\"/>\r\n");

    double number = 0;
    bool flag = false;
    EXPECT_TRUE(item.GetAttribute("d", number));
    EXPECT_FALSE(item.GetAttribute("gone", number));
    EXPECT_EQ(number, 1.5e-7);
    EXPECT_TRUE(item.GetAttribute("i", flag) && flag);
    EXPECT_TRUE(item.GetAttribute("s", flag) && !flag);
}

TEST(Xml, WalksAndEditsChildren) {
    const auto root = Parse("<r><a>1</a><b/><a><b>22</b></a><c/></r>");
    EXPECT_EQ(root->GetNumberOf("a"), 2);
    EXPECT_EQ(root->GetAllDataSize(), 3u);
    EXPECT_EQ(root->GetAllDataNumber(), 2);
    EXPECT_EQ(CXML_Item::GetItemWithPath(root.get(), "a/b"), nullptr);

    const CXML_Item* first = root->ResetToFirstItem();
    EXPECT_EQ(root->SeekNextItem("a"), first);
    EXPECT_EQ(root->SeekNextItem("a"), root->Children()[2].get());
    EXPECT_EQ(root->SeekNextItem("a"), nullptr);
    auto taken = root->DeleteItem(first);
    EXPECT_EQ(root->GetCurrentItem()->GetName(), "c");
    EXPECT_EQ(root->GetNextItem(), nullptr);
    EXPECT_EQ(CXML_Item::GetItemWithPath(root.get(), "a/b")->GetString(), "22");

    EXPECT_FALSE(root->InsertItem(std::move(taken), root.get()));
    EXPECT_TRUE(root->InsertItem(std::move(taken), root->Children()[1].get()));
    root->ResetAllItems();
    EXPECT_EQ(root->GetNextItem(), first);
    root->SetDataString("ignored");
    EXPECT_EQ(root->GetString(), "");
    root->AddItem(std::make_unique<CXML_Item>());
    EXPECT_EQ(root->SeekNextItem(""), nullptr);
}

TEST(Xml, DocumentFollowsItsFile) {
    const TempFolder folder;
    CXML_Document document;
    document.SetItem(Parse("<r><a><b>t</b></a></r>"));
    ASSERT_TRUE(document.Write(folder / "good.xml"));
    EXPECT_FALSE(document.Write(folder / "missing/good.xml"));
    ASSERT_TRUE(WriteWholeFile(folder / "empty.xml", "") && WriteWholeFile(folder / "bad.xml", "<a x='1'/>"));

    EXPECT_FALSE(document.Open(folder / "bad.xml"));
    EXPECT_EQ(document.GetItem(), nullptr);
    EXPECT_TRUE(document.Open(folder / "good.xml"));
    EXPECT_TRUE(document.Open(folder / "empty.xml"));
    EXPECT_EQ(document.GetItemWithPath("a#b")->GetString(), "t");
    EXPECT_EQ(document.GetItemWithPath("r#a"), nullptr);
    EXPECT_TRUE(document.Open(folder / "missing.xml"));
    EXPECT_EQ(document.GetItemWithPath("a"), nullptr);
}
