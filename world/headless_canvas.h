// A screen to draw on with the program's own graphics, for the world maker
// and the icon maker.
#pragma once

// Installs a headless backend with a fresh heap and opens graphics on it:
// the screen is clear and the graphics state the default.
void OpenHeadlessCanvas();
