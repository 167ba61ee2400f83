#pragma once

#include <string>
#include <string_view>

struct DcfChannelType {
    std::string name;
    std::string unit;
};

/// What the type code of an analog channel stands for; "Ch09" with the unit "Undef" for a code like 9 that has no name.
DcfChannelType GetDcfChannelType(int code);

/// A text of the device's character set in the ANSI code page.
std::string ConvertDcfName(std::string_view deviceText);
