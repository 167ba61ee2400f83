#pragma once

#include "platform/base/ByteReader.h"
#include "record/RecordBase.h"

/// Reads a file in the device format (.dcf), of either byte order, into a record that has no signals yet. A failure
/// leaves it half filled: see CRecord::Load.
bool ParseDcf(CRecordBase& record, Bytes file);
