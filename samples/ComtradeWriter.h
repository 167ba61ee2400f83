#pragma once

#include <string>

#include "samples/SampleRecord.h"

struct ComtradeForm {
    int revision = 1997;  ///< Or 1991, which has no place for the ratings.
    bool binary = false;
    bool timeStamps = false;  ///< Gives no sample rates, so that the time stamps count.
};

struct ComtradeFiles {
    std::string cfg;
    std::string dat;
    std::string hdr;
};

ComtradeFiles WriteComtrade(const SampleRecord& record, const ComtradeForm& form = {});
