/*
 * Names the plug-in and gives its version as three numbers.
 */
#pragma once

#define PLUGIN_NAME "Velda PlugIn"
/* A bare list, as it fills three Printf arguments: 1.02.009. */
#define PLUGIN_VERSION 1, 2, 9
