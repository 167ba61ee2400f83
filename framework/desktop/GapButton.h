#pragma once

#include "platform/win/DC.h"
#include "platform/win/Wnd.h"

/// Where the button that moves a frame into a gap lies: left of the caption's own buttons, in window coordinates.
/// Empty for a minimised frame.
CRect GapButtonRect(CWindow frame);

void DrawGapButton(CDC& dc, const CRect& button, bool pressed, bool enabled);
