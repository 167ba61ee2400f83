#pragma once

#include "platform/base/Export.h"

#ifdef DESKTOP_EXPORTS
#define DESKTOP_API MODULE_EXPORT
#else
#define DESKTOP_API MODULE_IMPORT
#endif
