// Colour conversion into the screen's 5-6-5 pixel format. Free of the display
// library, so the readers of colour files build and fuzz without it.
#pragma once

#include <cstdint>

// Pixel value of (red, green, blue), each 0..255, in the Screen's format.
int MapColour(int red, int green, int blue);
