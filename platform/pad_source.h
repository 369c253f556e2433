// Where the pad's key events and its clock come from. The display library's
// queue and its millisecond ticks are the default; tests and scripted sessions
// put in their own queue and a virtual clock, so the repeat rules can be
// checked to the millisecond without sleeping.
#pragma once

#include <cstdint>

enum PadEventType { PAD_EVENT_NONE = 0, PAD_EVENT_PRESS = 1, PAD_EVENT_RELEASE = 2, PAD_EVENT_QUIT = 3 };

struct PadEvent {
    int type;
    int keyCode;  // Linux input key code (the pad table's codes); for a quit, the exit status
};

struct PadSource {
    // Takes at most one pending event; 0 when there is none. Never blocks.
    int (*poll)(PadEvent *event);
    // Milliseconds since start, wrapping at 2^32.
    uint32_t (*ticks)();
    // Blocks until an event is pending or timeoutMs have passed (a negative
    // timeout waits for an event only). Returns 0, or -1 when the source has
    // no more events to give (only sources made for tests say so).
    int (*wait)(int timeoutMs);
    // Passes the time without looking at events.
    void (*delay)(uint32_t ms);
};

// The display library's queue and clock.
extern const PadSource SDL_PAD_SOURCE;

// SIGINT and SIGTERM ask the program to end as the menu's exit does. Once
// caught, a signal sets the flag QuitSignalled reports and wakes every wait
// of the display library's source; the pad turns it into its quit event.
void CatchQuitSignals();
bool QuitSignalled();

// The source in use; SDL_PAD_SOURCE unless replaced.
const PadSource &CurrentPadSource();
void SetPadSource(const PadSource &source);
