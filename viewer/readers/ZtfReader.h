#pragma once

#include <string>
#include <vector>

#include "platform/base/ByteReader.h"
#include "record/RecordBase.h"

/// Reads the last good COMTRADE set of a zip archive (.ztf) into the record; without one the record stays as it is.
/// The archive is unpacked into a temporary folder of its own by the unzdll.dll in `libraryFolder`, which ends with a
/// separator. `errors` receives a text for a message box for each error in the archive, whatever the result.
/// Windows only.
bool LoadZtf(CRecordBase& record, Bytes archive, const std::string& libraryFolder, std::vector<std::string>& errors);
