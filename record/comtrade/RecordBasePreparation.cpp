// Turns the channels of a configuration into identified, coloured signals, and adds the trigger.

#include <algorithm>
#include <clocale>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/base/Calendar.h"
#include "platform/base/NumberText.h"
#include "platform/base/Text.h"
#include "record/RecordBase.h"
#include "record/RecordContainer.h"
#include "record/VDEWData.h"

namespace {

// Standard channel numbers.
constexpr int kEarthCurrent = 4;
constexpr int kFirstVoltage = 5;
constexpr int kLastVoltage = 8;
constexpr int kParallelEarthCurrent = 64;

// The first source that yields a number wins: the digits in the circuit component, then the phase
// and the name in the one table, then both in the other. A channel that none of them knows is
// numbered by its position, so that two unknown channels of a record do not share a number.
int ChannelNumber(const CChannelInfo& info, int position) {
    // A saved record has its signal numbers there.
    int number = std::ranges::all_of(info.circuitComponent, IsDigit) ? ParseInt(info.circuitComponent) : 0;
    if (number != 0 || CVDEWData::GetChannelID(info.phase, number) || CVDEWData::GetChannelID(info.name, number) ||
        CRecordContainer::IdentifyChannel(info.phase, number) || CRecordContainer::IdentifyChannel(info.name, number))
        return number;
    return kFirstAnalogNumber + position;
}

void ApplyStandardChannel(CChannelInfo& info, int number, const CComtradeHeader& header) {
    if (number == kEarthCurrent && (info.name + info.phase).find('0') != std::string::npos) {
        if (const std::string name = CVDEWData::GetChannelName(kEarthCurrent, false); !name.empty())
            info.name = info.phase = name;
    }
    // The channel lines of 1991 have no primary and secondary fields, so both get the same value,
    // a ratio of 1.
    if (number >= kFirstVoltage && number <= kLastVoltage && !header.IsRevision1997())
        info.primary = info.secondary = 100;
}

// The link is mutual, so it is made only when both nodes exist; a record without a container has
// none.
void LinkWithNextNode(CRecordContainer* container, int node) {
    if (!container || !container->GetNode(node) || !container->GetNode(node + 1))
        return;
    container->GetNode(node)->partner = node + 1;
    container->GetNode(node + 1)->partner = node;
}

// The path and the kind of x array are taken from the description before it is moved into the
// signal; after the move it must not be read.
void SetUpChannel(CSignalData& signal, CChannelInfo info) {
    signal.SetSignalPath(CPathString::FromLevel(info.GetChannelName()));
    signal.SetUseInternalXArray(info.signalId.valueType == ValueType::Binary);
    signal.SetChannelInfo(std::move(info));
    CRecordBase::ResetSignalProperties(signal);
}

/// The date as the user's locale writes it, a line break, and the time of day to the second.
std::string FormatDateAndTime(CivilTime civil) {
    civil.year = FullYear(civil.year);
    // The empty name selects the user's locale. The setting holds for the whole process and stays
    // in force after the call.
    std::setlocale(LC_TIME, "");
    std::string text = FormatCivilTime(civil, "%x\r\n%X");
    if (!text.empty())
        return text;
    // A fixed form, day first, for when the locale's form yields no text.
    return Printf("%02d/%02d/%04d\r\n%02d:%02d:%02d", civil.day, civil.month, civil.year, civil.hour, civil.minute,
                  civil.second);
}

/// A name template, with a place for the record's extension.
std::string TriggerText(const CComtradeHeader& header) {
    const double seconds = header.m_Second[kTriggerStamp];
    // Rounded to the nearest hundredth but capped: 0.996 would give 100, which needs a third digit
    // and a carry into the seconds.
    const int hundredths = std::min(Saturate((seconds - std::floor(seconds)) * 100 + 0.5), 99);
    return "Trigger%s\r\n" +
           WithSecondFraction(FormatDateAndTime(header.GetCivilTime(kTriggerStamp)), Printf(".%02d", hundredths));
}

}  // namespace

void CRecordBase::PrepareForLoading() {
    if (!HasChannels())
        return;
    IdentifyAnalogChannels(Signals().first(m_Header.m_AnalogChannels));
    for (int index = m_Header.m_AnalogChannels; index < m_Header.m_TotalChannels; ++index) {
        CChannelInfo info = m_Signals[index]->GetChannelInfo();
        // The index runs on from the analog channels: after three of them, the first digital
        // channel gets kFirstBinaryNumber + 3. The node that the configuration gave is kept.
        info.signalId = CSignalID::Make(m_RecordID, kFirstBinaryNumber + index, ValueType::Binary, info.signalId.node);
        SetUpChannel(*m_Signals[index], std::move(info));
    }
    // Must precede the trigger signal, which is placed at minus this offset.
    m_Offset = m_Header.GetStartOffset();
    AddTriggerSignal();
}

void CRecordBase::IdentifyAnalogChannels(std::span<const std::unique_ptr<CSignalData>> signals) {
    const int recordNode = m_pContainer ? m_pContainer->GetNewNodeID(m_RecordID) : 0;
    std::map<int, int> nextNodeOfNumber;
    for (int position = 0; position < CountOf(signals); ++position) {
        CChannelInfo info = signals[position]->GetChannelInfo();
        int number = ChannelNumber(info, position);
        ApplyStandardChannel(info, number, m_Header);

        int node = recordNode;
        // The earth current of the parallel line becomes an ordinary earth current on the
        // following node. ApplyStandardChannel has already run with the number 64, so the channel
        // keeps its own name.
        if (number == kParallelEarthCurrent && recordNode != kNoNode) {
            number = kEarthCurrent;
            node = recordNode + 1;
            LinkWithNextNode(m_pContainer, recordNode);
        }
        // Channels of one kind go to successive nodes.
        int& nextNode = nextNodeOfNumber.try_emplace(number, node).first->second;
        // The map holds the next free node of each number. Three channels of one number in a
        // record on node 2 go to nodes 2, 3 and 4. A parallel earth current that comes first takes
        // node 3, and an ordinary one after it node 4, since nodes below the next free one are not
        // revisited.
        node = std::max(node, nextNode);
        nextNode = node + 1;

        info.signalId = CSignalID::Make(m_RecordID, number, ValueType::Instantaneous, Saturate<std::int16_t>(node));
        SetUpChannel(*signals[position], std::move(info));
    }
}

double CRecordBase::GetTimeStamp(int which) const {
    return MicrosecondsToSeconds(m_Header.GetMicrosecondsOfDay(which));
}

void CRecordBase::AddTriggerSignal() {
    CChannelInfo info;
    info.signalId = CSignalID::Make(m_RecordID, kTriggerNumber, ValueType::State);
    // Set here, the name cannot be cut at something in the date that looks like the extension.
    const std::string text = TriggerText(m_Header);
    info.name = text;
    info.nameExtension = m_Extension;

    // The record takes over the signal, so the rest is set through the reference.
    CSignalData& trigger = AddSignal(std::make_unique<CSignalData>(*this));
    trigger.SetChannelInfo(std::move(info));
    trigger.SetUseInternalXArray(true);
    trigger.SetGraphicInfo({.drawingType = DrawingType::State});
    trigger.SetValid(true);
    trigger.SetData(-m_Offset, ValueType::State, CPacketState(text, -m_Offset));
}
