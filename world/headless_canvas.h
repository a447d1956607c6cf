// A screen to draw on with the program's own graphics, for the tools.
#pragma once

// Installs a headless backend of the tools with a fresh heap and opens
// graphics on it: the screen is clear and the graphics state the default.
void OpenHeadlessCanvas();
