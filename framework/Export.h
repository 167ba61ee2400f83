/*
 * Lets one declaration export from this library and import elsewhere.
 */
#pragma once

#include "platform/base/Export.h"

#ifdef PDGlobal09_EXPORTS
#define FRAMEWORK_API MODULE_EXPORT
#else
#define FRAMEWORK_API MODULE_IMPORT
#endif
