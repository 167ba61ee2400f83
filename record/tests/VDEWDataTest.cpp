#include "record/VDEWData.h"

#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/tests/ScopedLocale.h"
#include "platform/base/tests/TempFolder.h"

namespace {

class VDEWData : public testing::Test {
protected:
    VDEWData() { CVDEWData::Clear(); }
    ~VDEWData() override { CVDEWData::Clear(); }

    void Initialize(std::string_view document) {
        ASSERT_TRUE(WriteWholeFile(m_folder / "stw.xml", document));
        CVDEWData::InitializeVDEWData(m_folder / "host.dll");
    }

    TempFolder m_folder;
};

}  // namespace

TEST_F(VDEWData, FallsBackOnTheBuiltInRows) {
    for (const char* document : {"", "<a x='1'/>", "\xEF\xBB\xBF<a/>"}) {
        CVDEWData::Clear();
        Initialize(document);
        EXPECT_EQ(CVDEWData::GetNumEntries(), 61) << document;
    }
    EXPECT_EQ(CVDEWData::GetChannelID("UL1E"), 5);
    EXPECT_EQ(CVDEWData::GetChannelID("ul1e"), -1);
    EXPECT_EQ(CVDEWData::GetChannelDefaultValue(5), 57.735);
    EXPECT_EQ(CVDEWData::GetChannelAxisName(155, false), "Temperatur");
    EXPECT_EQ(CVDEWData::GetChannelAxisName(5, true), "U");
    EXPECT_EQ(CVDEWData::GetChannelPrimary(9), 1000);
}

TEST_F(VDEWData, IsFilledOnceFromTheTemplate) {
    const ScopedCommaLocale locale;
    Initialize("<t><SIGNAL NAME=\"no id\"/></t>");
    EXPECT_EQ(CVDEWData::GetNumEntries(), 0);
    Initialize(R"(<t><SIGNAL ID="9" DEFINE="d"/><other ID="1"/><SIGNAL ID="3" NAME="n"/>
        <SIGNAL ID="2" NAME="alt" NAMEPONDERA="main" UNIT="V" COLOR="0x10fF" DEFAMP="1.5" DEFPHASE="-120"
                PRIMARY="110" SECONDARY="0.1" TRIPLEID="4" GROUPID="5" ALIAS="6" EFFECTIVE="1"/></t>)");
    Initialize("");
    ASSERT_EQ(CVDEWData::GetNumEntries(), 3);
    const auto& entry = CVDEWData::GetEntry(0);
    EXPECT_EQ(std::tie(entry.id, entry.name, entry.alternativeName, entry.unit, entry.color),
              std::tuple(2, "main", "alt", "V", 0x10FFu));
    EXPECT_EQ(std::tie(entry.defaultValue, entry.defaultAngle, entry.primary, entry.secondary),
              std::tuple(1.5, -120, 110, 0.1));
    EXPECT_EQ(std::tie(entry.tripleId, entry.groupId, entry.aliasId, entry.effective), std::tuple(4, 5, 6, true));
    EXPECT_EQ(CVDEWData::GetChannelID("n"), 3);
    EXPECT_EQ(CVDEWData::GetChannelName(9, true), "d");
    EXPECT_EQ(CVDEWData::GetChannelPrimary(9), 1);
}
