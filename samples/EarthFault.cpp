/*
 * Makes up a record of a line with a phase-to-earth fault that is cleared and switched on again,
 * repeated every second. MakeEarthFault works out the sample times first and derives the trigger,
 * the analog channels and the binary channels from that one list. CFaultedLine computes currents
 * and voltages, while kBinaryTimings gives the signals of relay and breaker; both use the same
 * moments within the cycle. The noise generator keeps its default seed, so equal options give
 * equal records.
 */
#include "samples/EarthFault.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "platform/base/Numeric.h"

namespace {

using Phasor = std::complex<double>;

// Seconds within the cycle, which repeats.
constexpr double kCycle = 1.0;
constexpr double kInception = 0.1035;  // shortly before a voltage zero, which gives a large offset
constexpr double kPickup = 0.112;
constexpr double kTrip = 0.130;
// From here each pole waits for its current zero; at kBreakerOpen any pole still conducting is
// opened regardless.
constexpr double kContactsPart = 0.180;
constexpr double kBreakerOpen = 0.195;
constexpr double kDropOff = 0.215;
constexpr double kTripReset = 0.240;
constexpr double kReclose = 0.700;

constexpr double kOmega = 2 * std::numbers::pi * 50;
constexpr double kOffsetTimeConstant = 0.025;

// Powers of two, so that every format holds the same values exactly.
constexpr double kAmperesPerCount = 1.0 / 1024;
// In 16 bits this reaches just under 256 V, and the current step just under 32 A. The fault peaks
// at 10.6 A, and even with its offset and the load it stays below 23 A. Larger phasors need a look
// at these steps.
constexpr double kVoltsPerCount = 1.0 / 128;

constexpr int kPhases = 3;
constexpr std::array kAnalogNames = {"IL1", "IL2", "IL3", "IE", "UL1E", "UL2E", "UL3E", "Uen"};

// Each flip toggles the state. Flips must ascend and lie within the cycle, since MakeBinary stops
// at the first one past the record.
struct BinaryTiming {
    const char* name;
    bool initiallyOn;
    std::array<double, 2> flips;
};

constexpr std::array<BinaryTiming, 4> kBinaryTimings = {{
    {"Pickup L1", false, {kPickup, kDropOff}},
    {"Pickup E", false, {kPickup + 0.003, kDropOff - 0.004}},
    {"Trip", false, {kTrip, kTripReset}},
    {"Breaker closed", true, {kBreakerOpen, kReclose}},
}};

// The length is the peak value, so the real part of the rotated phasor is the momentary value.
Phasor FromRms(double rms, double degrees) {
    return std::polar(rms * std::numbers::sqrt2, degrees * std::numbers::pi / 180);
}

/// The currents of the line and the voltages of the busbar, at ascending times.
class CFaultedLine {
public:
    // Times must ascend, because the state of the poles and their last currents carry over from
    // call to call.
    std::array<double, kAnalogNames.size()> ValuesAt(double time) {
        const double t = std::fmod(time, kCycle);
        const Phasor rotation = std::polar(1.0, kOmega * t);
        std::array<double, kPhases> i{};
        for (int phase = 0; phase < kPhases; ++phase)
            i[phase] = ThroughBreaker(phase, t, (m_load[phase] * rotation).real() + FaultCurrent(phase, t, rotation));

        // Needs the currents computed above, which update m_open[0]. The voltage stays depressed
        // until the pole of the faulted phase opens, and is healthy from then on.
        const auto& voltage = t >= kInception && t < kReclose && !m_open[0] ? m_faultVoltage : m_voltage;
        std::array<double, kPhases> u{};
        for (int phase = 0; phase < kPhases; ++phase)
            u[phase] = (voltage[phase] * rotation).real();
        // The earth current is the negative sum of the phases and the last voltage their sum over
        // the root of 3, so both nearly vanish while the phases are balanced.
        return {i[0], i[1], i[2], -(i[0] + i[1] + i[2]), u[0], u[1], u[2], (u[0] + u[1] + u[2]) / std::numbers::sqrt3};
    }

private:
    /// The line's inductance lets no current jump, so an offset makes up the difference, and decays.
    double FaultCurrent(int phase, double t, Phasor rotation) const {
        if (phase != 0 || t < kInception || t >= kReclose)
            return 0;
        // At inception the exponential is 1 and both terms are equal, so the fault current starts
        // at 0. After 25 ms about 37 % of the offset is left.
        return (m_fault * rotation).real() - m_faultAtInception * std::exp((kInception - t) / kOffsetTimeConstant);
    }

    /// The arc of each pole goes out at its first current zero after the contacts have parted.
    double ThroughBreaker(int phase, double t, double current) {
        const bool parted = t >= kContactsPart && t < kReclose;
        // A product that is not positive means that the current touched or crossed zero since the
        // last sample. An open pole stays open until kReclose, when parted turns false.
        m_open[phase] = parted && (m_open[phase] || current * m_previous[phase] <= 0 || t >= kBreakerOpen);
        m_previous[phase] = current;
        return m_open[phase] ? 0 : current;
    }

    const std::array<Phasor, kPhases> m_voltage = {FromRms(57.7, 0), FromRms(57.7, -120), FromRms(57.7, 120)};
    const std::array<Phasor, kPhases> m_faultVoltage = {FromRms(21, -6), FromRms(61, -125), FromRms(60, 126)};
    const std::array<Phasor, kPhases> m_load = {FromRms(0.6, -20), FromRms(0.6, -140), FromRms(0.6, 100)};
    const Phasor m_fault = FromRms(7.5, -80);
    // Computed from m_fault, so it must be declared after it.
    const double m_faultAtInception = (m_fault * std::polar(1.0, kOmega* kInception)).real();

    std::array<double, kPhases> m_previous{};
    std::array<bool, kPhases> m_open{};
};

std::string FeederName(const char* name, std::size_t feeder) {
    return feeder == 0 ? name : name + ("_" + std::to_string(feeder + 1));
}

SampleAnalog DescribeAnalog(int channel) {
    // Channels beyond the eight names start over as a further feeder: channel 9 has kind 1 and
    // feeder 1 and is called IL2_2.
    const int kind = channel % CountOf(kAnalogNames);
    const std::string name = FeederName(kAnalogNames[kind], channel / kAnalogNames.size());
    if (name.starts_with('I'))
        return {name, "A", kind + 1, 600, 1, kAmperesPerCount, {}};
    return {name, "V", kind + 1, 110'000, 100, kVoltsPerCount, {}};
}

void FillAnalog(std::vector<SampleAnalog>& channels, const std::vector<double>& times) {
    for (SampleAnalog& channel : channels)
        channel.raw.reserve(times.size());

    CFaultedLine line;
    std::minstd_rand noise;
    // Time is the outer loop because the line cannot go back. The eight values of one moment serve
    // all feeders.
    for (const double time : times) {
        const auto values = line.ValuesAt(time);
        for (std::size_t k = 0; k < channels.size(); ++k) {
            const std::size_t feeder = k / values.size();
            // Each further feeder is weaker: the second shows 1 / 1.25, or 80 %, of the first.
            const double counts =
                values[k % values.size()] / channels[k].step / (1 + 0.25 * static_cast<double>(feeder));
            // Adds noise of -2 to 2 counts before rounding.
            channels[k].raw.push_back(RoundToInt<std::int16_t>(counts + static_cast<double>(noise() % 5) - 2));
        }
    }
}

/// The first sample that is not earlier than the time, rounding errors aside.
int SampleAt(const std::vector<double>& times, double time) {
    // A time computed a hair below the wanted one still counts as reaching it. The result is the
    // number of samples when the record ends earlier.
    return static_cast<int>(std::ranges::lower_bound(times, time - 1e-9) - times.begin());
}

SampleBinary MakeBinary(int channel, const std::vector<double>& times) {
    const BinaryTiming& timing = kBinaryTimings[channel % kBinaryTimings.size()];
    const std::size_t feeder = channel / kBinaryTimings.size();
    SampleBinary binary{FeederName(timing.name, feeder), {}};
    // A channel that starts on has a change at sample 0, so that an odd number of changes means on
    // here too.
    if (timing.initiallyOn)
        binary.changes.push_back(0);

    for (int cycle = 0;; ++cycle) {
        for (const double flip : timing.flips) {
            const int sample = SampleAt(times, cycle * kCycle + flip + 0.001 * static_cast<double>(feeder));
            // This is the way out of the endless loop: all later flips lie past the record as
            // well. Each further feeder runs 1 ms behind the one before.
            if (sample == CountOf(times))
                return binary;
            // A pulse between two samples is not seen.
            if (!binary.changes.empty() && binary.changes.back() == sample)
                binary.changes.pop_back();
            else
                binary.changes.push_back(sample);
        }
    }
}

}  // namespace

SampleRecord MakeEarthFault(const EarthFaultOptions& options) {
    SampleRecord record;
    record.station = "Northfield 110 kV";
    record.device = "Line 4";
    record.header = "Synthetic record: phase L1 to earth, cleared by a three-pole trip.\r\n";
    record.start = {{2024, 3, 14, 9, 26, 53}, 589'000};
    record.sections = options.sections;

    std::vector<double> times(record.SampleCount());
    for (int sample = 0; sample < CountOf(times); ++sample)
        times[sample] = record.TimeOf(sample);
    // A record that ends before the pickup has its trigger at the last sample.
    record.triggerSample = std::min(SampleAt(times, kPickup), CountOf(times) - 1);

    for (int channel = 0; channel < options.analogChannels; ++channel)
        record.analog.push_back(DescribeAnalog(channel));
    FillAnalog(record.analog, times);
    for (int channel = 0; channel < options.binaryChannels; ++channel)
        record.binary.push_back(MakeBinary(channel, times));
    return record;
}
