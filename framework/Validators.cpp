/*
 * A check passes at once unless the exchange is saving, and otherwise compares the value with its
 * limits; a value out of range goes to Refuse, which formats the message and fails the exchange,
 * so control does not come back to the caller.
 */
#include "framework/Validators.h"

#include "framework/FrameworkStrings.h"
#include "framework/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/win/Dialog.h"

namespace {

std::string FormatLimit(double limit, int digits) {
    return Printf(GetTruncFormatString(limit, digits, kAnyDecimals).c_str(), limit);
}

template <class... Limits>
[[noreturn]] void Refuse(CDataExchange& exchange, int messageId, Limits... limits) {
    exchange.Fail(Printf(GetFrameworkString(messageId).c_str(), limits...), MB_OK);
}

}  // namespace

bool MinMaxDouble(CDataExchange& exchange, double value, double min, double max, int digits) {
    // Limits of 0 and 100 give 0.1, so 100.05 passes and 100.2 is refused; equal limits leave no
    // tolerance at all.
    const double tolerance = (max - min) * 0.001;
    if (!exchange.IsSaving() || (value >= min - tolerance && value <= max + tolerance))
        return true;
    Refuse(exchange, IDS_ENTER_NUMBER_BETWEEN, FormatLimit(min, digits).c_str(), FormatLimit(max, digits).c_str());
}

bool MinDouble(CDataExchange& exchange, double value, double min) {
    if (!exchange.IsSaving() || value >= min)
        return true;
    Refuse(exchange, IDS_ENTER_NUMBER_ABOVE, FormatLimit(min, 3).c_str());
}

bool MinMaxInt(CDataExchange& exchange, int value, int min, int max) {
    if (!exchange.IsSaving() || (value >= min && value <= max))
        return true;
    Refuse(exchange, IDS_ENTER_INTEGER_BETWEEN, min, max);
}
