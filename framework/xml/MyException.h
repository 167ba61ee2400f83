#pragma once

#include <exception>

#include "framework/Export.h"

/// A syntax error in XML text.
class FRAMEWORK_API CMyException : public std::exception {
public:
    const char* what() const noexcept override;
};
