#pragma once

#include <clocale>
#include <string>

/// Switches the C runtime to a locale with decimal commas, as a German browser does. Where none is installed (in the
/// native build) nothing changes.
class ScopedCommaLocale {
public:
    ScopedCommaLocale() { std::setlocale(LC_ALL, "German"); }
    ~ScopedCommaLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }

    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    bool IsActive() const { return *std::localeconv()->decimal_point == ','; }

private:
    std::string m_saved = std::setlocale(LC_ALL, nullptr);
};
