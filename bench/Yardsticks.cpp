/*
 * Does the bare minimum of parsing, widening and drawing, for the real modules to be compared
 * with. The two file passes take their input from a CWorkload and check their result against its
 * record after the clock has stopped. The drawing pass reduces each curve to one vertical stroke
 * per pixel column and sends them to the device context in one call per curve.
 */
#include "bench/Yardsticks.h"

#include <charconv>

#include "bench/Measurement.h"
#include "platform/base/ByteReader.h"
#include "record/comtrade/BinaryLayout.h"

namespace {

struct FieldTotals {
    std::size_t count = 0;
    std::int64_t sum = 0;
};

// Each round reads one number and stops on its separator, which the loop's increment skips. For
// "12, -3\r\n" it stops at the comma, skips the space, reads -3 and steps over the \r to the \n:
// count 2, sum 9.
FieldTotals ParseFields(std::string_view text) {
    FieldTotals totals;
    const char* const end = text.data() + text.size();
    for (const char* next = text.data(); next < end; ++next) {
        while (*next == ' ')
            ++next;
        int value = 0;
        next = std::from_chars(next, end, value).ptr;
        next += *next == '\r';
        totals.sum += value;
        ++totals.count;
    }
    return totals;
}

void DrawStrokes(CDC& dc, const BareCurve& curve) {
    const std::size_t columns = curve.right - curve.left;
    std::vector<CPoint> ends;
    ends.reserve(2 * columns);
    const double* sample = curve.samples.data();
    for (std::size_t column = 0; column < columns; ++column) {
        // Needs at least one sample. With fewer samples than columns, a column may get none of its
        // own and then takes the value of the next.
        double low = *sample;
        double high = *sample;
        // Spreads samples evenly without gaps or overlap: 10 samples on 4 columns end at 2, 5, 7
        // and 10. The last column ends exactly at the last sample.
        for (const double* end = curve.samples.data() + curve.samples.size() * (column + 1) / columns; sample != end;
             ++sample) {
            low = std::min(low, *sample);
            high = std::max(high, *sample);
        }
        for (const double value : {low, high})
            ends.push_back(
                {curve.left + static_cast<int>(column), static_cast<int>(curve.zeroY + value * curve.pixelsPerUnit)});
    }
    // Every column is a polyline of its own with two points, so neighbouring strokes are not
    // joined.
    dc.PolyPolyline(ends, std::vector<DWORD>(columns, 2));
}

}  // namespace

double TimeBareParsing(const CWorkload& ascii) {
    FieldTotals totals;
    const double time = Milliseconds([&] { totals = ParseFields(ascii.Files().dat); });

    const SampleRecord& record = ascii.Record();
    // A row has a sample number and a time before its channels: 16 analog and 32 binary ones make
    // 50 fields.
    Require(totals.count == record.SampleCount() * (2 + record.analog.size() + record.binary.size()) && totals.sum > 0,
            "the bare pass reads every field");
    return time;
}

double TimeBareWidening(const CWorkload& binary) {
    const SampleRecord& record = binary.Record();
    const BinaryLayout layout{record.analog.size(), record.binary.size()};
    const std::size_t count = record.SampleCount();
    std::vector<std::unique_ptr<double[]>> arrays(layout.analogChannels);
    const double time = Milliseconds([&] {
        // Allocation is part of the figure, but the elements are left unset, so no time goes into
        // zeroing what the loop overwrites.
        for (auto& array : arrays)
            array = std::make_unique_for_overwrite<double[]>(count);
        const std::uint8_t* row = AsBytes(binary.Files().dat).data();
        // Goes through the file once, row by row, and puts each word of a row into its channel's
        // array.
        for (std::size_t sample = 0; sample < count; ++sample, row += layout.RecordSize()) {
            std::size_t channel = 0;
            for (const auto& array : arrays)
                array.get()[sample] = LoadField<std::int16_t>(row + layout.AnalogOffset(channel++));
        }
    });

    // Compares the last channel only, outside the clock. A wrong row size or offset would show
    // there.
    Require(std::ranges::equal(std::span(arrays.back().get(), count), record.analog.back().raw),
            "the bare loop widens every word");
    return time;
}

double TimeBareStrokes(CDC& dc, std::span<const BareCurve> curves) {
    return Milliseconds([&] {
        for (const BareCurve& curve : curves)
            DrawStrokes(dc, curve);
        // Without it, strokes still batched by GDI would be left out of the time.
        GdiFlush();
    });
}
