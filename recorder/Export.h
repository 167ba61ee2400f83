#pragma once

#include "platform/base/Export.h"

#ifdef KVLPlugInBase_EXPORTS
#define RECORDER_API MODULE_EXPORT
#else
#define RECORDER_API MODULE_IMPORT
#endif
