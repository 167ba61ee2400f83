#pragma once

#include "platform/base/ByteReader.h"
#include "record/RecordBase.h"

/// Reads a downloaded configuration and data file into the record. A failure leaves it half filled: see CRecord::Load.
bool ParseComtrade(CRecordBase& record, Bytes cfg, Bytes dat);
