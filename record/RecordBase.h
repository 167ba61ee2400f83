#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ByteReader.h"
#include "record/Export.h"
#include "record/comtrade/BlankLines.h"
#include "record/comtrade/ComtradeHeader.h"
#include "record/signal/SignalData.h"

class CRecordContainer;

/// The header text of a set whose .hdr file could not be read: none, so that no stand-in text is shown or saved.
constexpr std::string_view kMissingHeaderText = "";

/// What becomes of BINARY records beyond the announced number when the times come from their stamps.
enum class SurplusRecords { Read, Ignore };

/// One fault record: a header with the common time base, the signals, and a free header text.
class RECORD_API CRecordBase {
public:
    CRecordBase() = default;
    CRecordBase(CRecordContainer* container, int id) : m_RecordID(id), m_pContainer(container) {}
    CRecordBase(const CRecordBase& source);
    /// Clone, and copies of the signals.
    CRecordBase& operator=(const CRecordBase& source);
    virtual ~CRecordBase();

    /// Copies header, id, offset and extension, and deletes the own signals.
    void Clone(const CRecordBase& source);
    /// Moves header, offset, texts and signals here without copying a sample; id and container stay. To keep a record
    /// through a failed read, read into `CRecordBase(GetContainer(), GetRecordID())` and take that on success.
    void TakeContent(CRecordBase&& source);
    /// Loading throws CFormatError on damaged data.
    virtual void Serialize(CArchive& archive, bool withSignals);

    CRecordContainer* GetContainer() const { return m_pContainer; }
    int GetRecordID() const { return m_RecordID; }
    CComtradeHeader& GetHeader() { return m_Header; }
    const CComtradeHeader& GetHeader() const { return m_Header; }
    void SetHeader(CComtradeHeader header) { m_Header = std::move(header); }
    const std::string& GetHDRFile() const { return m_HDRText; }
    void SetHDRFile(std::string_view text) { m_HDRText = text; }
    const std::string& GetFilename() const { return m_Filename; }
    void SetFilename(std::string_view path) { m_Filename = path; }
    /// What is added to the name of every signal.
    const std::string& GetExtension() const { return m_Extension; }
    void SetExtension(std::string_view extension);
    /// The time of the first sample minus that of the trigger, in seconds.
    double GetOffset() const { return m_Offset; }
    void SetOffset(double offset) { m_Offset = offset; }
    /// The container's.
    double GetCorrectionAngle() const;
    void SetCorrectionAngle(double angle);

    /// Adds an empty signal under this record's id; null when the record has that identifier already.
    CSignalData* AddSignal(CSignalID id);
    CSignalData& AddSignal(std::unique_ptr<CSignalData> signal);
    /// The index is limited to the list.
    CSignalData& InsertSignal(int index, std::unique_ptr<CSignalData> signal);
    /// Also lowers the header's channel counts.
    bool RemoveSignal(const CSignalID& id);
    void RemoveAllSignals() { m_Signals.clear(); }
    void RemoveAllCalculatedSignals(bool invalidateOnly);

    std::span<const std::unique_ptr<CSignalData>> Signals() const { return m_Signals; }
    int GetSignalDataCount() const { return CountOf(m_Signals); }
    /// Null outside the list.
    const CSignalData* GetSignalData(int index) const;
    /// Searches the list; null when no identifier is equal.
    CSignalData* GetSignal(const CSignalID& id) const;
    /// The signal of any record of the container, calculated if need be.
    CSignalData* GetValidSignal(const CSignalID& id) const;
    /// Invalid outside the list.
    CSignalID GetSignalID(int index) const;
    bool GetNextSignalID(CSignalID& id, bool first) const;
    CSignalID GetNewSignalID() const;
    int GetLastStateID() const;
    CSignalID GetNewStateID() const;

    /// Sets colour and styles by value type and signal number.
    static void ResetSignalProperties(CSignalData& signal);
    void ResetSignalProperties();

    int GetSampleNumber() const { return CountOf(m_Header.m_SampleTimes); }
    void GetDefinitionIntervall(double& begin, double& end) const;
    /// The time of a sample, limited to the first and last. Without sample times it follows from the rates.
    double GetXData(int index) const;
    /// The last sample that is not later than the time; -1 when there is none.
    int GetPreviousIndex(double time) const;
    /// The highest harmonic that the sampling supports, at most 30.
    int GetHarmonicNumber() const;

    // Values that are not stored come from the container.
    virtual bool CalculateSignal(const CSignalID& id) const;
    virtual bool GetExternData(double time, const CSignalID& id, CPacketData& packet) const;
    virtual bool GetNextExternData(double& time, const CSignalID& id, CPacketData& packet, bool first) const;
    virtual bool GetMinMaxExternData(double from, double to, const CSignalID& id, CPacketData& packet, bool max) const;

    // COMTRADE is read in three steps, in this order. A step that fails leaves the record as far as it got. One that
    // runs out of memory throws std::bad_alloc, so that the user can be told.

    /// Replaces the configuration and the signals.
    bool ReadConfiguration(std::string_view text, BlankLines blankLines);
    /// Gives the channels their identifiers and colours, sets the offset and adds the trigger signal.
    virtual void PrepareForLoading();
    /// Fills the channels, and fits the header's times and rate sections to the samples found.
    bool ReadSamples(Bytes data, BlankLines blankLines, SurplusRecords surplus = SurplusRecords::Read);

    /// Reads the files `path` + ".HDR", ".CFG" and ".DAT". `extension` is added to the names of the signals.
    bool OpenComtrade(const std::string& path, std::string_view extension);
    /// Writes the three files under the path without its extension. Rescales the analog signals to the raw range of
    /// the file and sets the header's channel counts.
    [[nodiscard]] bool SaveComtrade(const std::string& path);
    /// The list is reduced to its analog signals, followed by its binary ones.
    [[nodiscard]] bool SaveComtrade(const std::string& path, std::vector<CSignalData*>& signals);
    [[nodiscard]] bool SaveHDRFile(const std::string& path) const;
    /// The list must match the header's channel counts, analog signals first.
    [[nodiscard]] bool SaveCFGFile(const std::string& path, std::span<CSignalData* const> signals) const;
    [[nodiscard]] bool SaveDATFile(const std::string& path, std::span<CSignalData* const> signals) const;

protected:
    /// Whether the signals begin with as many as the header counts.
    bool HasChannels() const;
    bool OpenHDRFile(const std::string& path);
    bool OpenCFGFile(const std::string& path);
    bool OpenDATFile(const std::string& path);
    void ResetConfiguration();
    /// The time of day of kStartStamp or kTriggerStamp, in seconds, to the microsecond.
    double GetTimeStamp(int which) const;

private:
    void IdentifyAnalogChannels(std::span<const std::unique_ptr<CSignalData>> signals);
    void AddTriggerSignal();

    int m_RecordID = 0;
    CRecordContainer* m_pContainer = nullptr;
    double m_Offset = 0;
    CComtradeHeader m_Header;
    std::string m_HDRText;
    std::string m_Extension;
    std::string m_Filename;
    std::vector<std::unique_ptr<CSignalData>> m_Signals;
    mutable int m_IterPos = 0;
};
