/*
 * Notes the current locale names on request, switches the runtime to "C" and selects the noted
 * names again at the end of the scope.
 */
#include "framework/LocaleToCStd.h"

#include <clocale>

namespace {

std::string LocaleName(int category) {
    const char* name = std::setlocale(category, nullptr);
    return name ? name : "";
}

}  // namespace

CLocaleToCStd::CLocaleToCStd(bool restore) {
    if (restore) {
        // Both names must be read before the switch below replaces them.
        m_all = LocaleName(LC_ALL);
        m_characterType = LocaleName(LC_CTYPE);
    }
    std::setlocale(LC_ALL, "C");
    std::setlocale(LC_CTYPE, "C");
}

CLocaleToCStd::~CLocaleToCStd() {
    // LC_ALL also sets the character type, so the separate LC_CTYPE has to follow it.
    std::setlocale(LC_ALL, m_all.c_str());
    std::setlocale(LC_CTYPE, m_characterType.c_str());
}
