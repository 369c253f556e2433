/*
 * Derives register values from a frequency and writes them only when it differs from the
 * remembered one.
 */
#include "platform/cpu_clock.h"

#include "platform/clock_regs.h"

namespace {

int currentMhz = 200;  // what the device runs at when the program starts

void WriteClockRegisters(uint32_t hz) {
    const ClockRegisterValues v = ClockValuesFor(hz);
    WriteRegister32(CLOCK_BLOCK, 0x6C, v.divider);
    WriteRegister32(CLOCK_BLOCK, 0x00, v.control);
    WriteRegister32(CLOCK_BLOCK, 0x10, v.pll);
    WriteRegister16(MEMORY_BLOCK, 0x8C, v.refresh);
    WriteRegister16(MEMORY_BLOCK, 0x88, v.refresh);
}

}  // namespace

// At 200 MHz the divider is 200 / 96 - 1 = 1 and the refresh count 49: 15625 / 5 ns = 3125,
// shifted to 48, plus 1. Below 96 MHz the divider would wrap.
ClockRegisterValues ClockValuesFor(uint32_t hz) {
    ClockRegisterValues v;
    v.divider = hz / 96000000u - 1;
    v.control = 0x40022220u;
    v.pll = ((hz / 6000000u - 2) << 23) | 0x120u;
    // 15625 ns is the refresh interval; the period is in whole nanoseconds.
    uint32_t n = ((15625u / (1000000000u / hz)) >> 6) + 1;
    if (n > 255) n = 255;
    v.refresh = (uint16_t)n;
    return v;
}

void SetCpuClock(int mhz) {
    // Below 160 the unsigned difference wraps to a huge value, so one comparison guards both ends:
    // 430 gives 270 and passes, 431 does not.
    if ((unsigned)(mhz - 160) >= 271u || mhz == currentMhz) return;
    currentMhz = mhz;
    WriteClockRegisters((uint32_t)mhz * 1000000u);
}

int CurrentCpuClock() { return currentMhz; }

void RestoreCpuClock() {
    if (currentMhz == 200) return;
    currentMhz = 200;
    WriteClockRegisters(200000000u);
}
