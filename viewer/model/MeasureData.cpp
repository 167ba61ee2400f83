/*
 * Keeps the position, signal and reading of two measuring cursors and compares the readings. The
 * setters store what they are given once the index is valid. The unit and the name of the
 * difference exist exactly when SecondToFirstUnit yields a factor, whereas its value also needs a
 * reading at both cursors.
 */
#include "viewer/model/MeasureData.h"

#include "framework/Units.h"
#include "platform/base/Numeric.h"
#include "viewer/frame/language/LanguageTable.h"

std::string GetNoSignalText() {
    return GetLanguageText("IDS_SELECT_NONE", "<None>");
}

CMeasureData::CMeasureData() {
    for (Cursor& cursor : m_cursors)
        cursor.signal.name = GetNoSignalText();
}

bool CMeasureData::SetCursor(int cursor, double x, std::optional<double> y) {
    if (!SetCursorX(cursor, x))
        return false;
    m_cursors[cursor].y = y;
    return true;
}

bool CMeasureData::SetCursorX(int cursor, double x) {
    if (!IsValidIndex(m_cursors, cursor))
        return false;
    m_cursors[cursor].x = x;
    return true;
}

bool CMeasureData::SetSignal(int cursor, Signal signal) {
    if (!IsValidIndex(m_cursors, cursor))
        return false;
    m_cursors[cursor].signal = std::move(signal);
    return true;
}

std::optional<double> CMeasureData::GetCursorY(int cursor) const {
    // GetSignal throws std::out_of_range for a bad index, before the unchecked access to m_cursors
    // is reached.
    return GetSignal(cursor).id.IsValid() ? m_cursors[cursor].y : std::nullopt;
}

std::optional<double> CMeasureData::GetYDifference() const {
    const std::optional<double> factor = SecondToFirstUnit();
    const std::optional<double> first = GetCursorY(0);
    const std::optional<double> second = GetCursorY(1);
    if (!factor || !first || !second)
        return std::nullopt;
    // Readings of 500 and 2 with a factor of 1000 give 2 * 1000 - 500 = 1500 in the first unit.
    return *second * *factor - *first;
}

std::string CMeasureData::GetDifferenceUnit() const {
    return SecondToFirstUnit() ? GetSignal(0).unit : std::string();
}

std::string CMeasureData::GetDifferenceName() const {
    return SecondToFirstUnit() ? GetSignal(0).name + " - " + GetSignal(1).name : std::string();
}

std::optional<double> CMeasureData::SecondToFirstUnit() const {
    const Signal& first = GetSignal(0);
    const Signal& second = GetSignal(1);
    if (!first.id.IsValid() || !second.id.IsValid())
        return std::nullopt;
    bool convertible = true;
    const double factor = IdentifyUnit(second.unit, first.unit, &convertible);
    // The same signal under both cursors is comparable even when IdentifyUnit reports its unit as
    // not convertible.
    return convertible || first.id == second.id ? std::optional(factor) : std::nullopt;
}
