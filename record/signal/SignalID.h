#pragma once

#include <concepts>
#include <cstdint>

#include "record/Export.h"

class CArchive;

/// The kind of value that a signal delivers. Each has its packet class.
enum class ValueType : std::int16_t {
    Unset = -1,
    Instantaneous = 0,
    Rms = 1,
    Vector = 2,
    Locus = 3,
    Binary = 4,
    Fourier = 5,
    State = 6,
    Polygon = 7,
};

/// Whether signals of the type are the analog channels of a COMTRADE file.
constexpr bool IsAnalog(ValueType type) {
    return type == ValueType::Instantaneous || type == ValueType::Rms;
}

/// The part of a vector or locus that a signal carries.
enum class ValueComponent : std::int16_t {
    Unset = -1,
    Whole = 0,
    Magnitude = 1,
    Angle = 2,
    LocusX = 3,
    LocusY = 4,
    LocusWithoutExtremes = 19,
    VectorBounds = 20,  ///< A locus whose extent bounds the magnitude.
};

// Signal numbers below the first of these are those of the standard channels.
constexpr int kFirstAnalogNumber = 1000;
constexpr int kFirstBinaryNumber = 2000;
constexpr int kTriggerNumber = 3000;
constexpr int kLastStateNumber = 3999;

constexpr std::int16_t kNoNode = -1;

/// Names one signal among all records of a container.
struct RECORD_API CSignalID {
    std::int32_t number = -1;
    std::int32_t recordId = -1;
    std::int32_t extra = -1;  ///< Tells apart signals that share a number; 0 for a measured one.
    ValueType valueType = ValueType::Unset;
    ValueComponent component = ValueComponent::Unset;
    std::int16_t order = 0;
    std::int16_t node = kNoNode;

    /// A valid identifier of a measured signal.
    static CSignalID Make(int recordId, int number, ValueType valueType, std::int16_t node = kNoNode);

    /// Sets only the number. A template, so that `id = {}` does not come here.
    CSignalID& operator=(std::same_as<short> auto signalNumber) {
        number = signalNumber;
        return *this;
    }

    /// Ignores the component and the order.
    bool operator==(const CSignalID& other) const;
    bool IsValid() const;
    void Invalidate() { *this = CSignalID(); }
    void Serialize(CArchive& archive);
};
