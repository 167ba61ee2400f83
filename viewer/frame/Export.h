#pragma once

#include "platform/base/Export.h"

// The frame is linked into each product's library, which exports it. It is never declared as imported, because the
// product's own sources see it too.
#ifdef viewer_frame_EXPORTS
#define FRAME_API MODULE_EXPORT
#else
#define FRAME_API
#endif
