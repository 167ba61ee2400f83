#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/unzip/ZipReader.h"

struct ZipExtraction {
    std::string folder;                 ///< With its closing separator; empty for the current folder.
    std::vector<std::string> patterns;  ///< Each a file name, "*.ext", or "*.*" for all; in either letter case.
    bool overwrite = false;
    std::uint64_t sizeLimit = 512 * 1024 * 1024;  ///< For all files together.

    std::function<void(const std::string& name, std::uint32_t size)> onExtracted;
    std::function<void(ZipError error, const std::string& message)> onError;
};

/// Unpacks the matching files of an untrusted archive. Their folders are dropped, so nothing is written anywhere but
/// in the given folder. A file that fails is reported and not left behind; after a few of those the work is given up.
void ExtractZip(Bytes archive, const ZipExtraction& extraction);
