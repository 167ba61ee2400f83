#pragma once

#include <string>

#include "framework/FrameworkResource.h"

/// An entry of this library's string table; empty when there is none.
std::string GetFrameworkString(int id);
