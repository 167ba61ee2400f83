/*
 * Numbers the recording commands, next to the frame's own resource ids.
 */
#pragma once

#include "viewer/frame/FrameResources.h"

#define ID_RECORDING_START 32891
#define ID_RECORDING_STOP 32892
#define ID_RECORDING_REMOVE 32893
#define ID_RECORDING_RESERVED 32895
