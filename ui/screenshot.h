// Writing the Screen to a PNG file: 400x240, 8-bit RGB, the 5-6-5 channels
// widened by shifting (no rounding, so white becomes 248, 252, 248).
#pragma once

// 0 on success, -1 when the file cannot be written.
int WriteScreenPng(const char *path);

// Writes startDir/scr/screenshot_N.png with the current number, which then
// advances (after 9 back to 0). A missing scr/ directory loses the picture.
void SaveScreenshot();
