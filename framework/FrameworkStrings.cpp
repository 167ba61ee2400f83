/*
 * Fetches the library's texts by id from its resources.
 */
#include "framework/FrameworkStrings.h"

#include "platform/win/Resources.h"

std::string GetFrameworkString(int id) {
    return LoadResourceString(id);
}
