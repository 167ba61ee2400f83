/*
 * Exports the record classes from their own module and imports them elsewhere.
 */
#pragma once

#include "platform/base/Export.h"

#ifdef PDRecord05_EXPORTS
#define RECORD_API MODULE_EXPORT
#else
#define RECORD_API MODULE_IMPORT
#endif
