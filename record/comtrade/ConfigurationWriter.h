#pragma once

#include <span>
#include <string>

#include "record/comtrade/ComtradeHeader.h"
#include "record/signal/SignalData.h"

/// The text of a .cfg file. The header must have rate sections, and count the signals, analog ones first.
std::string FormatConfiguration(const CComtradeHeader& header, std::span<CSignalData* const> signals);

/// The line of an analog channel, numbered from 1, with its CR LF.
std::string AnalogChannelLine(int number, const CChannelInfo& info, bool is1997);

/// A factor `a` or an offset `b` as the .cfg file of the revision states it, and a reader reads it back; the value
/// itself where the text is no number.
double ScaleAsWritten(double value, bool is1997);
