#pragma once

#include <string>

#include "framework/Export.h"

/// Switches the C runtime, and so the whole process, to the "C" locale until the end of the scope.
class FRAMEWORK_API CLocaleToCStd {
public:
    /// With `restore` the end of the scope brings back the present locale, otherwise the user's default.
    explicit CLocaleToCStd(bool restore = false);
    CLocaleToCStd(const CLocaleToCStd&) = default;
    CLocaleToCStd& operator=(const CLocaleToCStd&) = default;
    virtual ~CLocaleToCStd();

private:
    // An empty name selects the user's default.
    std::string m_all;
    std::string m_characterType;
};
