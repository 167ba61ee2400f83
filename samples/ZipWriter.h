#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "samples/ComtradeWriter.h"

enum class ZipMethod : std::uint16_t { Stored = 0, Deflated = 8 };

struct ZipMember {
    std::string name;
    std::string content;
};

/// Names are written as they are, however hostile.
std::string WriteZip(const std::vector<ZipMember>& members, ZipMethod method = ZipMethod::Deflated);

/// A deflated archive of the three files, as `name` plus ".cfg", ".dat" and ".hdr".
std::string WriteZtf(const ComtradeFiles& files, const std::string& name = "record");
