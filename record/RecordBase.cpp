/*
 * Copies, moves and archives a fault record, and answers questions about its time base. Each
 * signal refers back to its record and carries the record's id, so copying and moving must renew
 * both. Time queries read the header's sample times, and GetXData falls back to the rate sections
 * when there are none. The correction angle and values that are not stored come from the
 * container; a record without one answers 0 or false.
 */
#include "record/RecordBase.h"

#include <algorithm>

#include "platform/base/Archive.h"
#include "record/RecordContainer.h"
#include "record/signal/TimeSearch.h"

namespace {

constexpr std::int32_t kArchiveVersion = 1;
constexpr std::size_t kShortestSignal = 100;

void SetRecordId(CSignalData& signal, int recordId) {
    CChannelInfo info = signal.GetChannelInfo();
    info.signalId.recordId = recordId;
    signal.SetChannelInfo(std::move(info));
}

}  // namespace

CRecordBase::CRecordBase(const CRecordBase& source) : m_pContainer(source.m_pContainer) {
    *this = source;
}

CRecordBase& CRecordBase::operator=(const CRecordBase& source) {
    if (this == &source)
        return *this;
    // Clone takes over the id and clears the list first, so the copies below go into an empty list
    // and are marked with the source's id.
    Clone(source);
    for (const auto& signal : source.m_Signals)
        SetRecordId(AddSignal(std::make_unique<CSignalData>(*signal)), m_RecordID);
    return *this;
}

CRecordBase::~CRecordBase() = default;

void CRecordBase::Clone(const CRecordBase& source) {
    m_Header = source.m_Header;
    m_RecordID = source.m_RecordID;
    m_Offset = source.m_Offset;
    m_Extension = source.m_Extension;
    RemoveAllSignals();
}

void CRecordBase::TakeContent(CRecordBase&& source) {
    m_Header = std::exchange(source.m_Header, {});
    m_Offset = source.m_Offset;
    m_HDRText = std::exchange(source.m_HDRText, {});
    m_Extension = std::exchange(source.m_Extension, {});
    m_Filename = std::exchange(source.m_Filename, {});
    m_Signals = std::exchange(source.m_Signals, {});
    // The moved signals still name the source as their record and carry its id. Without this loop
    // they would refer to an object that may soon be destroyed.
    for (const auto& signal : m_Signals) {
        signal->SetRecord(*this);
        SetRecordId(*signal, m_RecordID);
    }
}

void CRecordBase::Serialize(CArchive& archive, bool withSignals) {
    std::int32_t version = kArchiveVersion;
    archive.Exchange(version, m_RecordID, m_Offset, m_Extension);
    m_Header.Serialize(archive);
    if (!withSignals)
        return;

    if (archive.IsLoading()) {
        const int count = archive.ReadCount(kShortestSignal);
        RemoveAllSignals();
        // Empty signals are created first, so that the loop below serves loading and storing
        // alike.
        for (int index = 0; index < count; ++index)
            AddSignal(std::make_unique<CSignalData>(*this));
    } else {
        archive.WriteCount(m_Signals.size());
    }
    for (const auto& signal : m_Signals)
        signal->Serialize(archive);
}

void CRecordBase::SetExtension(std::string_view extension) {
    m_Extension = extension;
    for (const auto& signal : m_Signals) {
        CChannelInfo info = signal->GetChannelInfo();
        info.SetNameExtension(m_Extension);
        signal->SetChannelInfo(std::move(info));
    }
}

double CRecordBase::GetCorrectionAngle() const {
    return m_pContainer ? m_pContainer->GetCorrectionAngle() : 0;
}

void CRecordBase::SetCorrectionAngle(double angle) {
    if (m_pContainer)
        m_pContainer->SetCorrectionAngle(angle);
}

void CRecordBase::GetDefinitionIntervall(double& begin, double& end) const {
    const std::vector<double>& times = m_Header.m_SampleTimes;
    begin = times.empty() ? 0 : times.front();
    end = times.empty() ? 0 : times.back();
}

double CRecordBase::GetXData(int index) const {
    if (!m_Header.m_SampleTimes.empty())
        return m_Header.m_SampleTimes[std::clamp(index, 0, GetSampleNumber() - 1)];

    double time = 0;
    double previousEnd = 0;
    const std::size_t sections = std::min(m_Header.m_EndSamples.size(), m_Header.m_SampleRates.size());
    // The ends count samples from the start of the record, so each section adds only the samples
    // past the previous end. With ends 100 and 200 at rates 1000 and 500, index 150 gives 100 /
    // 1000 + 50 / 500 = 0.2 s. A section with rate 0 adds no time, and an index past the last end
    // gives the time of that end.
    for (std::size_t section = 0; section < sections && previousEnd < index; ++section) {
        const double end = std::min(index, m_Header.m_EndSamples[section]);
        if (const double rate = m_Header.m_SampleRates[section]; rate > 0)
            time += (end - previousEnd) / rate;
        previousEnd = end;
    }
    return time;
}

int CRecordBase::GetPreviousIndex(double time) const {
    return FindPreviousIndex(m_Header.m_SampleTimes, time);
}

int CRecordBase::GetHarmonicNumber() const {
    constexpr int kHighestHarmonic = 30;
    const double frequency = m_Header.m_LineFrequency;
    if (m_Header.m_SampleRates.empty() || frequency == 0)
        return kHighestHarmonic;

    // Half the samples per line period: 1000 Hz at a line frequency of 50 Hz gives 10.
    int harmonic = Saturate(m_Header.m_SampleRates.front() / frequency * 0.5);
    if (harmonic <= 0) {
        double begin = 0;
        double end = 0;
        GetDefinitionIntervall(begin, end);
        if (end == begin)
            return kHighestHarmonic;
        // Without a usable first rate, the mean rate over the record is taken: 1000 samples in 1 s
        // at 50 Hz give 10 - 1 = 9.
        harmonic = Saturate(GetSampleNumber() / (end - begin) / frequency * 0.5 - 1);
    }
    return harmonic < 0 || harmonic > kHighestHarmonic ? kHighestHarmonic : harmonic;
}

bool CRecordBase::CalculateSignal(const CSignalID& id) const {
    return m_pContainer && m_pContainer->CalculateSignal(id);
}

bool CRecordBase::GetExternData(double time, const CSignalID& id, CPacketData& packet) const {
    return m_pContainer && m_pContainer->GetExternData(time, id, packet);
}

bool CRecordBase::GetNextExternData(double& time, const CSignalID& id, CPacketData& packet, bool first) const {
    return m_pContainer && m_pContainer->GetNextExternData(time, id, packet, first);
}

bool CRecordBase::GetMinMaxExternData(double from, double to, const CSignalID& id, CPacketData& packet,
                                      bool max) const {
    return m_pContainer && m_pContainer->GetMinMaxExternData(from, to, id, packet, max);
}
