// The processor clock: the register values for a frequency and the rule of
// when they are written. The registers themselves sit in clock_regs.h.
#pragma once

#include <cstdint>

struct ClockRegisterValues {
    uint32_t divider;  // clock generator 0x6C
    uint32_t control;  // clock generator 0x00
    uint32_t pll;      // clock generator 0x10
    uint16_t refresh;  // memory controller 0x8C and 0x88
};

ClockRegisterValues ClockValuesFor(uint32_t hz);
// Applies 160..430 MHz when it differs from the current frequency; ignores the rest.
void SetCpuClock(int mhz);
int CurrentCpuClock();
// At exit: back to 200 MHz, written only when the clock was changed.
void RestoreCpuClock();
