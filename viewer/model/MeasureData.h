#pragma once

#include <array>
#include <optional>
#include <string>

#include "record/signal/SignalID.h"

/// Where the two measuring cursors stand, which signal each of them measures, and what it reads.
class CMeasureData {
public:
    static constexpr int kCursorCount = 2;

    struct Signal {
        CSignalID id;  ///< Invalid when the cursor measures nothing.
        std::string name;
        std::string unit;
    };

    /// Both cursors stand at 0 and measure the signal "<None>".
    CMeasureData();

    // The setters answer false for a cursor other than 0 and 1; the getters need one of the two.

    bool SetCursor(int cursor, double x, std::optional<double> y);
    bool SetCursorX(int cursor, double x);
    bool SetSignal(int cursor, Signal signal);

    /// Seconds, or seconds since 1970 on a calendar axis.
    double GetCursorX(int cursor) const { return m_cursors.at(cursor).x; }
    /// None when the cursor has no signal, or the signal no value there.
    std::optional<double> GetCursorY(int cursor) const;
    const Signal& GetSignal(int cursor) const { return m_cursors.at(cursor).signal; }

    // The second cursor minus the first. Values are comparable when both cursors have signals whose units convert
    // into each other, or the same signal. Otherwise their difference is none, and its texts are empty.

    double GetXDifference() const { return m_cursors[1].x - m_cursors[0].x; }
    /// In the unit of the first cursor.
    std::optional<double> GetYDifference() const;
    std::string GetDifferenceUnit() const;
    std::string GetDifferenceName() const;

private:
    struct Cursor {
        Signal signal;
        double x = 0;
        std::optional<double> y;
    };

    std::optional<double> SecondToFirstUnit() const;

    std::array<Cursor, kCursorCount> m_cursors;
};

/// What stands for no signal where a cursor's signal is shown or chosen.
std::string GetNoSignalText();
