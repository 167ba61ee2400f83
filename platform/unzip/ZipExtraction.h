#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/unzip/ZipReader.h"

/// Files of different names that one extraction writes at most. Each costs a file in the folder, and a folder of
/// thousands makes every further one slower.
constexpr std::size_t kMaxZipFiles = 100;

struct ZipExtraction {
    std::string folder;                 ///< With its closing separator; empty for the current folder.
    std::vector<std::string> patterns;  ///< Each a file name, "*.ext", or "*.*" for all; in either letter case.
    bool overwrite = false;
    std::uint64_t sizeLimit = 512 * 1024 * 1024;  ///< For all files together.
    /// Of the files to be written. An archive with more is refused before anything is unpacked.
    std::size_t countLimit = kMaxZipFiles;

    std::function<void(const std::string& name, std::uint32_t size)> onExtracted;
    std::function<void(ZipError error, const std::string& message)> onError;
};

/// Unpacks the matching files of an untrusted archive. Their folders are dropped, so nothing is written anywhere but
/// in the given folder. Of entries that come to the same name (in either letter case) only the one that would be kept
/// is unpacked: the last when overwriting, else the first. A file that fails is reported and not left behind; after a
/// few of those the work is given up.
void ExtractZip(Bytes archive, const ZipExtraction& extraction);
