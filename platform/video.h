// The thin layer over the display library: the one video mode, showing the
// drawing surface at the chosen scale, and the queue of key events.
#pragma once

struct SDL_Surface;

// Initialises video and joystick, opens joystick 0, sets a window of
// 400*scale x 240*scale pixels, hides the mouse cursor. Returns the 400x240
// 16-bit (5-6-5) surface everything draws into, or null without a display.
SDL_Surface *OpenVideo(int scale);
// Shows the drawing surface, enlarged by the scale given to OpenVideo.
void ShowSurface(SDL_Surface *surface);
// Shuts the display library down completely (idempotent).
void CloseVideo();

// The scale asked for by QUORNPAD_SCALE (1..8), else the platform's default:
// 2 on the desktop, 1 on the handheld.
int VideoScaleFromEnvironment();

// Shuts the display library down and ends the process (the exit routine runs).
[[noreturn]] void Quit(int status);
// Called by Quit first, with its status: the program keeps what must
// survive the way out (the handheld its game in progress). Filled in at
// start-up; null does nothing.
extern void (*quitHook)(int status);
