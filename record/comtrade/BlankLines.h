#pragma once

#include "platform/base/ComtradeRules.h"

/// How the text of a configuration or of ASCII data is cut into lines. In both ways a line ends as LineEndLength says,
/// so that a set reads the same from a file and from a download.
enum class BlankLines {
    /// For files on disk: every line counts. A blank one is a line of empty fields in a configuration, and ends the
    /// data.
    EndText,
    /// For downloads: blank lines are passed over, and a zero byte ends the text.
    Skip,
};
