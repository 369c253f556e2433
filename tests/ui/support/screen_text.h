// Reading text back from the screen, glyph by glyph from its pixels: an
// oracle that does not go through the code that drew the text.
#pragma once

#include <string>

// The n characters drawn at (x, y) in the foreground pixel value; a cell
// that matches no printable glyph reads as '?'.
std::string ScreenText(int x, int y, int n, int foreground);
