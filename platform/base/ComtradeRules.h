#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

// The rules by which a COMTRADE set is read, wherever it is read: the record library's files and downloads, and the
// chart's own import. Each reader keeps its own way through the text; what a line, a field, a scaling and the order
// of the records are is decided here alone.

/// The first revision whose rules apply from its year on: ratings, phases of binary channels, day before month, the
/// missing-value markers 99999 and 0x8000, and a time multiplier. Any earlier year, or none, gives the rules of 1991.
constexpr int kRevision1997 = 1997;

/// The length of the line end at the front of `text`: CR LF, LF CR, LF or a lone CR; 0 for none. Carriage returns
/// right before a line feed, which some writers double, belong to its line end.
std::size_t LineEndLength(std::string_view text);

/// Takes the line at the front of `text`, and its end, off the front. The line stops before the first CR or LF.
std::string_view TakeLine(std::string_view& text);

/// The length of the whole lines at the front of `text`, a piece of a longer text: those whose line end more of the
/// piece follows, since the next piece may complete a line end that the piece ends with (the LF of CR LF, the CR of
/// LF CR).
std::size_t WholeLinesLength(std::string_view text);

/// A field of a configuration line without the blanks, tabs and other control characters around it. Those inside it
/// stay, so that a number followed by a tab and more text is not taken in part.
std::string_view TrimField(std::string_view field);

/// A factor `a`: one whole finite number, control characters around it dropped. None for anything else, an empty
/// field too.
std::optional<double> ScaleFactorOf(std::string_view field);
/// An offset `b`: as a factor, but an empty field, as many writers leave it, is 0.
std::optional<double> ScaleOffsetOf(std::string_view field);
/// The magnitude that no raw value of a data file passes in either form: ASCII fields reach the range of 32-bit
/// integers.
constexpr double kLargestRawMagnitude = 0x1p31;

/// Whether a channel scaled by `a` and `b` gives a finite value for every raw value that a data file can hold, in
/// either form: ASCII fields reach the range of 32-bit integers. A reader refuses a configuration for which this is
/// false, so a writer must not write one.
bool ReadableScale(double a, double b);

/// A time stamp of an ASCII data record: one whole finite number, read whole beyond 32 bits too, since a sample timed
/// by its stamp has no other time; none for anything else, an empty field too. BINARY stamps are signed 32-bit numbers.
std::optional<double> StampOf(std::string_view field);
/// A raw value or any other number of an ASCII data record: as a stamp, but none beyond the range of 32-bit integers.
std::optional<double> DataNumberOf(std::string_view field);

/// The time multiplier of a 1997 configuration: 1 for an empty field; else one whole positive finite number, or none.
std::optional<double> TimeMultiplierOf(std::string_view field);

/// The time of a stamp in seconds. Divided rather than multiplied by 1e-6, so that whole microseconds give the
/// nearest doubles.
inline double StampSeconds(double stamp, double multiplier) {
    constexpr double kStampsPerSecond = 1e6;
    return stamp * multiplier / kStampsPerSecond;
}

/// The order that the records of a data file must keep, or the set is refused: sample numbers that are not negative
/// and never go back, and, where the times come from the stamps, times that rise. With rates a record's time is that
/// of its position in the file: a section ends with the record at the position of its end sample, whatever the
/// records' numbers say.
class CRecordOrder {
public:
    /// False when the number is negative or below the one before. A record without a number follows the one before.
    bool AcceptNumber(std::optional<std::int32_t> number);
    /// False when the time, in seconds, lies not after the one before, as NaN does not. The first may lie anywhere,
    /// as where a recorder counts its stamps from the trigger.
    bool AcceptStampTime(double seconds);

private:
    std::int32_t m_lastNumber = 0;
    double m_lastTime = -std::numeric_limits<double>::infinity();
};
