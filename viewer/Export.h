#pragma once

#include "platform/base/Export.h"

#ifdef VeldaPlugInBase_EXPORTS
#define VIEWER_API MODULE_EXPORT
#else
#define VIEWER_API MODULE_IMPORT
#endif
