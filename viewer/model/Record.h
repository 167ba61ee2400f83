#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "record/RecordBase.h"
#include "viewer/model/MeasureData.h"
#include "viewer/model/Settings.h"
#include "viewer/model/SignalViewData.h"

/// The values of the fields that do not come from the record.
struct FieldContext {
    std::string applicationTitle;
    std::string pageNumber;  ///< As it is printed: "- 3 -".
    bool showPrimary = false;
};

struct InfoFont {
    std::string face;
    int size = 0;  ///< Points
};

/// Stands between the label and the value of an information line.
constexpr std::string_view kLabelEnd = "$$";

/// The record that a viewer shows, with its cursors, its grouping into diagrams and its settings.
class CRecord : public CRecordBase {
public:
    CRecord(CRecordContainer* container, int id) : CRecordBase(container, id) {}

    /// Lets `read` (a function of viewer/readers, or OpenComtrade) fill a fresh record that has only this one's header
    /// text, and takes that over when it succeeds. Otherwise nothing changes, also when memory runs out, which throws
    /// std::bad_alloc so that the user can be told. Cursors, sort mode and settings stay in any case; LoadSettings and
    /// BuildViewData bring them up to date.
    bool Load(const std::function<bool(CRecordBase& fresh)>& read);

    int GetSignalCount() const { return GetSignalDataCount(); }
    CMeasureData& GetMeasureData() { return m_measureData; }
    const CMeasureData& GetMeasureData() const { return m_measureData; }
    CSignalViewData& GetSignalViewData() { return m_viewData; }
    const CSignalViewData& GetSignalViewData() const { return m_viewData; }

    /// Groups all signals anew, by the sort mode and with the nominal ranges of the settings.
    void BuildViewData();
    /// Widens the range by the "nominal" item that applies to the signal; false when there is none.
    bool ApplyNominalRange(const CSignalData& signal, SignalRange& range) const;

    /// In Hz: that of the first section, or the mean of a record with time stamps; 0 when there is none.
    double GetSampleRate() const;
    /// kStartStamp or kTriggerStamp, read as local time, in whole seconds since 1970; none outside the calendar.
    std::optional<std::int64_t> GetTimeStamp(int which) const;
    /// Date, separator and time with milliseconds, in the user's formats. Fields out of range are shown clamped.
    std::string FormatTimeStamp(int which, std::string_view separator) const;

    /// Takes the settings from the header text, else from the chosen file, else the built-in ones.
    void LoadSettings(const SettingsSource& source) { m_settings = CSettings(GetHDRFile(), source); }
    /// Empty until the first LoadSettings. Its items last until the next.
    const CSettings& GetSettings() const { return m_settings; }
    /// Of an analog diagram with one signal or with a group, in millimetres; any number that the document gives.
    int GetDiagramHeight(bool single) const;
    /// Whether the diagram of the state signals is shown.
    bool GetShowStatus() const;

    /// Keys and names are taken in any letter case; unknown ones give an empty text.
    std::string GetFieldValue(std::string_view key, const FieldContext& context) const;
    static std::string GetFieldLabel(std::string_view name);
    /// Sets the fields "printdate", "printtime" and "printdatetime" to the present.
    void UpdatePrintTime();
    /// The lines of the "infopage" item, each a label, kLabelEnd and a value, with CR LF between them. What the item
    /// says about their font is written over `font`.
    std::string GetInfoText(const FieldContext& context, bool forPrint, InfoFont* font = nullptr) const;

private:
    std::string FormatStampDate(int which) const;
    std::string FormatStampTime(int which) const;
    std::string GetInfoLine(const CXML_Item& line, const FieldContext& context) const;

    CMeasureData m_measureData;
    CSignalViewData m_viewData;
    CSettings m_settings;
    std::string m_printDate;
    std::string m_printTime;
    std::string m_printDateTime;
};
