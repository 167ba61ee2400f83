#pragma once

#include <string>
#include <vector>

#include "samples/SampleRecord.h"

/// Two analog channels and two binary ones that change, in a dozen samples.
SampleRecord MakeSmallRecord(const std::vector<SampleSection>& sections = {{1000, 12}});

/// A .cfg and a .dat file in each, with kNextFile between them: both revisions, both forms, rates and time stamps.
std::vector<std::string> MakeComtradeSeeds();
