#include "framework/FrameworkStrings.h"

// The native build has no resources, so the table is compiled in.
std::string GetFrameworkString(int id) {
    switch (id) {
#define STRING(stringId, text) \
    case stringId:             \
        return text;
#include "framework/res/Strings.inc"
    }
    return {};
}
