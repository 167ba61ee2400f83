#pragma once

#include <string>

#include "samples/SampleRecord.h"

struct ComtradeForm {
    int revision = 1997;  ///< Or 1991, which has no place for the ratings.
    bool binary = false;
    bool timeStamps = false;  ///< Gives no sample rates, so that the time stamps count.
    bool padded = false;  ///< Lines ASCII fields up with blanks: 6 places for the number, 9 for the stamp, 5 a value.
};

struct ComtradeFiles {
    std::string cfg;
    std::string dat;
    std::string hdr;
};

ComtradeFiles WriteComtrade(const SampleRecord& record, const ComtradeForm& form = {});
