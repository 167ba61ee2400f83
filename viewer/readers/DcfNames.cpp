/*
 * Turns what a device record stores in its own terms, the type code of an analog channel and the
 * bytes of a name, into text for the viewer. Both are lookups in constant tables: a code is
 * searched for in a list of names and units, a byte in a string whose positions match those of a
 * second string. Input that a table lacks is no error, since an unknown code gets a name made from
 * its number and an unknown byte stays as it is. Neither function keeps state, so calls may come
 * in any order.
 */
#include "viewer/readers/DcfNames.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace {

struct NamedCode {
    int code;
    const char* name;
    // Empty where the value has no unit, as for code 116.
    const char* unit;
};

// Codes are unique but names are not: 4, 109 and 125 all give iE, so a name does not lead back to
// one code. The search goes by the code field, not by position, so gaps such as 9 to 63 or 160 and
// 161 do no harm.
constexpr NamedCode kNamedCodes[] = {
    {1, "iL1", "A"},
    {2, "iL2", "A"},
    {3, "iL3", "A"},
    {4, "iE", "A"},
    {5, "uL1", "V"},
    {6, "uL2", "V"},
    {7, "uL3", "V"},
    {8, "uen", "V"},
    {64, "iEp", "A"},
    {65, "iL1w1", "A"},
    {66, "iL2w1", "A"},
    {67, "iL3w1", "A"},
    {68, "3i0w1", "A"},
    {69, "iL1w2", "A"},
    {70, "iL2w2", "A"},
    {71, "iL3w2", "A"},
    {72, "3i0w2", "A"},
    {73, "iL1w3", "A"},
    {74, "iL2w3", "A"},
    {75, "iL3w3", "A"},
    {76, "3i0w3", "A"},
    {77, "iD1", "A"},
    {78, "iD2", "A"},
    {79, "iD3", "A"},
    {80, "iS1", "A"},
    {81, "iS2", "A"},
    {82, "iS3", "A"},
    {83, "iM1", "A"},
    {84, "iM2", "A"},
    {85, "iM3", "A"},
    {86, "iD", "A"},
    {87, "iS", "A"},
    {88, "iL1g", "A"},
    {89, "iL2g", "A"},
    {90, "iL3g", "A"},
    {91, "3i0g", "A"},
    {92, "I1", "A"},
    {93, "U1", "V"},
    {94, "PHI", "\xB0"},
    {95, "I2", "A"},
    {96, "R", "Ohm"},
    {97, "X", "Ohm"},
    {98, "P/Sn", "%"},
    {99, "Q/Sn", "%"},
    {100, "iEE", "A"},
    {101, "uSYN2", "V"},
    {102, "uSYN1", "V"},
    {103, "iA", "A"},
    {104, "iB", "A"},
    {105, "uL12", "V"},
    {106, "uL23", "V"},
    {107, "uL31", "V"},
    {108, "dt", "Undef"},
    {109, "iE", "A"},
    {110, "Iy", "A"},
    {111, "Uerreg", "V"},
    {112, "IL1", "A"},
    {113, "IL2", "A"},
    {114, "IL3", "A"},
    {115, "IE", "A"},
    {116, "COS PHI", ""},
    {117, "f-fn", "Hz"},
    {118, "uLL", "V"},
    {119, "uRE", "V"},
    {120, "uE", "V"},
    {121, "iRE", "A"},
    {122, "ULL", "V"},
    {123, "UE", "V"},
    {124, "I2", "A"},
    {125, "iE", "A"},
    {126, "IE", "A"},
    {127, "iLES", "A"},
    {128, "uWIN", "V"},
    {129, "uLES", "V"},
    {130, "iSES", "A"},
    {131, "uM", "V"},
    {132, "uLLmax", "V"},
    {133, "Uwin", "V"},
    {134, "Uses", "V"},
    {135, "Ises", "A"},
    {136, "Rses", "Ohm"},
    {137, "ULLmax", "V"},
    {138, "uSES", "V"},
    {139, "ig", "A"},
    {140, "I2", "A"},
    {141, "iL1", "A"},
    {142, "iL2", "A"},
    {143, "3U0", "V"},
    {144, "IL", "A"},
    {145, "UL", "V"},
    {146, "u", "V"},
    {147, "ux", "V"},
    {148, "U", "V"},
    {149, "Ux", "V"},
    {150, "uE", "V"},
    {151, "3I0", "A"},
    {152, "3I0E", "A"},
    {153, "3I0_SK1", "A"},
    {154, "3I0_SK2", "A"},
    {155, "I_MU", "A"},
    {156, "P", "W"},
    {157, "Q", "Var"},
    {158, "iD/Ino", ""},
    {159, "iS/Ino", ""},
    {162, "iL1-S1", "A"},
    {163, "iL2-S1", "A"},
    {164, "iL3-S1", "A"},
    {165, "iL1-S2", "A"},
    {166, "iL2-S2", "A"},
    {167, "iL3-S2", "A"},
    {168, "iee1", "mA"},
    {169, "iee2", "mA"},
    {170, "Iee1", "mA"},
    {171, "Iee2", "mA"},
    {172, "3i0-S1", "A"},
    {173, "3i0-S2", "A"},
    {174, "i1", "A"},
    {175, "i2", "A"},
    {176, "i3", "A"},
    {177, "i4", "A"},
    {178, "i5", "A"},
    {179, "i6", "A"},
    {180, "i7", "A"},
    {181, "i8", "A"},
    {182, "IDiff-L1", "I/InO"},
    {183, "IDiff-L2", "I/InO"},
    {184, "IDiff-L3", "I/InO"},
    {185, "IStab-L1", "I/InO"},
    {186, "IStab-L2", "I/InO"},
    {187, "IStab-L3", "I/InO"},
    {188, "IDiff", "I/InO"},
    {189, "IStab", "I/InO"},
    {190, "MU1", "V"},
    {191, "MU1", "mA"},
    {192, "MU2", "V"},
    {193, "MU2", "mA"},
    {194, "MU3", "V"},
};

// The German umlauts and the sharp s, which the device has twice.
constexpr std::string_view kDeviceLetters = "\x80\x81\x82\x83\x8F\x90\x91\x92";
// Paired with kDeviceLetters by position, so both strings must keep the same length and order:
// 0x81 stands at position 1 there and becomes 0xFC, at position 1 here.
constexpr std::string_view kAnsiLetters = "\xE4\xFC\xF6\xDF\xC4\xDC\xD6\xDF";

}  // namespace

DcfChannelType GetDcfChannelType(int code) {
    const NamedCode* found = std::ranges::find(kNamedCodes, code, &NamedCode::code);
    // Two digits are the minimum width, so code 160 gives Ch160 in full.
    if (found == std::end(kNamedCodes))
        return {Printf("Ch%02d", code), "Undef"};
    return {found->name, found->unit};
}

std::string ConvertDcfName(std::string_view deviceText) {
    std::string text(deviceText);
    for (char& c : text) {
        // One byte replaces one byte, so the length stays the same. No replacement is itself a
        // device letter, so converting a text twice changes nothing more.
        if (const std::size_t letter = kDeviceLetters.find(c); letter != std::string_view::npos)
            c = kAnsiLetters[letter];
    }
    return text;
}
