/*
 * Collects the signals that an export can offer and guesses from a curve's name what it measures.
 * OfferChannels walks the diagrams and has ClassifySignal run each curve's name through a fixed
 * table of name fragments. AssumeCurrentUnits takes such channels and writes to the chart's
 * signals themselves, not to the channel entries.
 */
#include "chart/control/comtrade/ExportChannel.h"

#include "chart/objects/Units.h"
#include "platform/base/Text.h"

namespace {

constexpr PHYSICAL Current(PhysicalCode code) {
    return {code, 1, 1000};
}

constexpr PHYSICAL Voltage(PhysicalCode code) {
    return {code, 100, 10000};
}

struct NameRule {
    std::string_view text;
    PHYSICAL physical;
};

/// The last rule whose text occurs in the name holds.
// clang-format off
constexpr NameRule kNameRules[] = {
    {"IL1", Current(PhysicalCode::IL1)},   {"I L1", Current(PhysicalCode::IL1)},
    {"IL2", Current(PhysicalCode::IL2)},   {"I L2", Current(PhysicalCode::IL2)},
    {"IL3", Current(PhysicalCode::IL3)},   {"I L3", Current(PhysicalCode::IL3)},
    {"3I0", Current(PhysicalCode::IE)},    {"IE", Current(PhysicalCode::IE)},
    {"I E", Current(PhysicalCode::IE)},    {"IN", Current(PhysicalCode::IE)},
    {"IPL", Current(PhysicalCode::Iep)},
    {"UL1", Voltage(PhysicalCode::UL1E)},  {"U L1-E", Voltage(PhysicalCode::UL1E)},
    {"UL2", Voltage(PhysicalCode::UL2E)},  {"U L2-E", Voltage(PhysicalCode::UL2E)},
    {"UL3", Voltage(PhysicalCode::UL3E)},  {"U L3-E", Voltage(PhysicalCode::UL3E)},
    {"UEN", Voltage(PhysicalCode::Uen)},
    {"UL12", Voltage(PhysicalCode::UL12)}, {"U L1-L2", Voltage(PhysicalCode::UL12)},
    {"UL23", Voltage(PhysicalCode::UL23)}, {"U L2-L3", Voltage(PhysicalCode::UL23)},
    {"UL31", Voltage(PhysicalCode::UL31)}, {"U L3-L1", Voltage(PhysicalCode::UL31)},
};
// clang-format on

}  // namespace

PHYSICAL ClassifySignal(std::string_view name) {
    const std::string upper = ToUpper(name);
    PHYSICAL physical;
    // The loop runs on after a match, so the order of the table counts: "UL12" first matches "UL1"
    // and then "UL12", which replaces it. A name without any fragment keeps the code None and
    // nominal values of 1.
    for (const NameRule& rule : kNameRules) {
        if (upper.find(rule.text) != std::string::npos)
            physical = rule.physical;
    }
    return physical;
}

std::vector<ExportChannel> OfferChannels(std::span<const Owned<CQZDiagram>> diagrams) {
    std::vector<ExportChannel> channels;
    for (const Owned<CQZDiagram>& diagram : diagrams) {
        for (const ShownSignal& entry : diagram->ShownSignals()) {
            CQZSignal& signal = *entry.signal;
            // A binary signal has no nominal values of its own and takes the defaults of PHYSICAL.
            if (signal.IsVisibleNamed() && (signal.IsCurve() || signal.GetSignalType() == SignalType::Binary))
                channels.push_back(
                    {KeepAlive(signal), signal.IsCurve() ? ClassifySignal(signal.GetName()) : PHYSICAL()});
        }
    }
    return channels;
}

void AssumeCurrentUnits(std::span<const ExportChannel> channels) {
    for (const ExportChannel& channel : channels) {
        CQZSignal& signal = *channel.signal;
        const bool isCurrent = signal.IsCurve() && ToUpper(signal.GetName()).starts_with('I');
        // The comparison is with the base unit, so "kA" stays as it is while "V" or an empty unit
        // becomes "A".
        if (isCurrent && ParseUnitPrefix(Trim(signal.GetYUnit())).base != "A")
            signal.GetNames().y.baseUnit = 'A';
    }
}
