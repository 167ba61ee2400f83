#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "record/Export.h"

/// Carries one value into or out of a signal, which refuses a packet of another value type's class.
struct RECORD_API CPacketData {
    CPacketData() = default;
    CPacketData(const CPacketData&) = default;
    CPacketData& operator=(const CPacketData&) = default;
    virtual ~CPacketData();

    double time = 0;  ///< Seconds; filled by the searches for extremes.
};

struct RECORD_API CPacketTimeSignal : CPacketData {
    explicit CPacketTimeSignal(double value = 0) : value(value) {}

    double value;
};

struct RECORD_API CPacketRMS : CPacketData {
    explicit CPacketRMS(double value = 0) : value(value) {}

    double value;
};

struct RECORD_API CPacketVector : CPacketData {
    explicit CPacketVector(double magnitude = 0, double angle = 0) : magnitude(magnitude), angle(angle) {}

    double magnitude;
    double angle;  ///< Degrees
};

struct RECORD_API CPacketLocus : CPacketData {
    explicit CPacketLocus(double x = 0, double y = 0) : x(x), y(y) {}

    double x;
    double y;
};

struct RECORD_API CPacketBinary : CPacketData {
    explicit CPacketBinary(std::int16_t state = 0) : state(state) {}

    std::int16_t state;
};

struct RECORD_API CPacketState : CPacketData {
    explicit CPacketState(std::string text = {}, double value = 0, std::int16_t state = -1)
        : value(value), text(std::move(text)), state(state) {}

    double value;  ///< The time of the event.
    std::string text;
    std::int16_t state;
    std::int32_t spare = -1;
};

/// A point of a polygon. Its index is passed in place of a time.
struct RECORD_API CPacketPolygon : CPacketData {
    explicit CPacketPolygon(double x = 0, double y = 0) : x(x), y(y) {}

    double x;
    double y;
};

struct RECORD_API CPacketFourier : CPacketData {
    std::vector<double> harmonics;
};

/// Receives the arrays of a signal themselves. Whoever fills them also sizes them.
struct RECORD_API CPacketPointer {
    CPacketPointer() = default;
    CPacketPointer(const CPacketPointer&) = default;
    CPacketPointer& operator=(const CPacketPointer&) = default;
    virtual ~CPacketPointer();

    std::vector<double>* times = nullptr;
    std::vector<double>* values = nullptr;
};

/// The arrays of a value with two components.
struct RECORD_API CPacketPairPointer : CPacketPointer {
    std::vector<double>* first = nullptr;
    std::vector<double>* second = nullptr;
};

/// Magnitudes and angles.
struct RECORD_API CPacketVectorPointer : CPacketPairPointer {};
/// X and y.
struct RECORD_API CPacketLocusPointer : CPacketPairPointer {};
/// X and y.
struct RECORD_API CPacketPolygonPointer : CPacketPairPointer {};
