#pragma once

/// How the text of a configuration or of ASCII data is cut into lines.
enum class BlankLines {
    /// For files on disk: a line ends at LF, and an empty line ends the text.
    EndText,
    /// For downloads: a line ends at CR or LF, blank lines are passed over, and a zero byte ends the text.
    Skip,
};
