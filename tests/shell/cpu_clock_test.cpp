// The clock registers written into the simulated blocks.
#include "platform/cpu_clock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock_regs.h"
#include "shell/shell.h"
#include "tests/ui/support/handheld.h"

namespace {

uint32_t Read32(RegisterBlock b, int offset) {
    const uint8_t *p = SimulatedBlock(b) + offset;
    return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
}
uint16_t Read16(RegisterBlock b, int offset) {
    const uint8_t *p = SimulatedBlock(b) + offset;
    return (uint16_t)(p[0] | (p[1] << 8));
}

struct ClockCase {
    int mhz;
    uint32_t divider, pll;
    uint16_t refresh;
};
// Worked out by hand from the clock generator's formulas.
const ClockCase CASES[] = {
    {160, 0, 0x0C000120, 41},  {200, 1, 0x0F800120, 49},  {250, 1, 0x13800120, 62},
    {336, 2, 0x1B000120, 123}, {430, 3, 0x22800120, 123},
};

void ExpectRegisters(const ClockCase &k) {
    EXPECT_EQ(Read32(CLOCK_BLOCK, 0x6C), k.divider) << k.mhz;
    EXPECT_EQ(Read32(CLOCK_BLOCK, 0x00), 0x40022220u) << k.mhz;
    EXPECT_EQ(Read32(CLOCK_BLOCK, 0x10), k.pll) << k.mhz;
    EXPECT_EQ(Read16(MEMORY_BLOCK, 0x8C), k.refresh) << k.mhz;
    EXPECT_EQ(Read16(MEMORY_BLOCK, 0x88), k.refresh) << k.mhz;
}

TEST(CpuClockTest, RegisterValuesForEachFrequency) {
    ASSERT_EQ(MapRegisterBlocks(), 0);
    for (const ClockCase &k : CASES) {
        // Away first, so that each frequency is a change and gets written.
        SetCpuClock(k.mhz == 300 ? 310 : 300);
        SetCpuClock(k.mhz);
        EXPECT_EQ(CurrentCpuClock(), k.mhz);
        ExpectRegisters(k);
    }
}

TEST(CpuClockTest, OutOfRangeAndUnchangedValuesWriteNothing) {
    ASSERT_EQ(MapRegisterBlocks(), 0);
    SetCpuClock(250);
    const unsigned writes = RegisterWriteCount();
    for (int mhz : {150, 159, 431, 440, -5, 0, 250}) SetCpuClock(mhz);
    EXPECT_EQ(RegisterWriteCount(), writes);
    EXPECT_EQ(CurrentCpuClock(), 250);
    SetCpuClock(160);
    SetCpuClock(430);
    EXPECT_EQ(RegisterWriteCount(), writes + 10) << "five registers per change";
}

TEST(CpuClockTest, ExitRestores200MhzOnlyAfterAChange) {
    ASSERT_EQ(MapRegisterBlocks(), 0);
    SetCpuClock(200);
    unsigned writes = RegisterWriteCount();
    RestoreCpuClock();
    EXPECT_EQ(RegisterWriteCount(), writes) << "never left 200 MHz";
    SetCpuClock(300);
    writes = RegisterWriteCount();
    RestoreCpuClock();
    EXPECT_EQ(RegisterWriteCount(), writes + 5);
    EXPECT_EQ(CurrentCpuClock(), 200);
    ExpectRegisters(CASES[1]);
}

// The program's own start and end: start-up applies the clock of the saved
// settings, and the exit routine that exit runs puts 200 MHz back. In a child
// process, since the exit routine closes standard output; a handler
// registered before start-up runs after it and reports the registers.
int reportFd = -1;

void Report() {
    char text[64];
    const int n = snprintf(text, sizeof text, "%d %08x %u\n", CurrentCpuClock(), (unsigned)Read32(CLOCK_BLOCK, 0x10),
                           (unsigned)Read16(MEMORY_BLOCK, 0x8C));
    if (write(reportFd, text, (size_t)n) != n) _exit(3);
}

TEST(CpuClockTest, StartUpAppliesTheSavedClockAndExitRestores200Mhz) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        reportFd = fds[1];
        EnterRunDirectory();
        FILE *f = fopen("quornpad.cfg", "w");
        if (!f) _exit(2);
        fprintf(f, "psp_cpu_clock=336\n");
        fclose(f);
        atexit(Report);
        StartUp();
        Report();
        exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, (size_t)n);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The registers of 336 MHz after start-up, of 200 MHz after the exit.
    EXPECT_EQ(out, "336 1b000120 123\n200 0f800120 49\n");
}

TEST(CpuClockTest, UnmappedBlocksTakeNoWrites) {
    UnmapRegisterBlocks();
    const unsigned writes = RegisterWriteCount();
    SetCpuClock(CurrentCpuClock() == 300 ? 310 : 300);
    EXPECT_EQ(RegisterWriteCount(), writes);
    EXPECT_EQ(MapRegisterBlocks(), 0);
}

// The device build maps the physical blocks only where /proc/cpuinfo names
// the handheld's processor; everywhere else the clock is left alone.
TEST(CpuClockTest, OnlyTheHandheldsProcessorCountsAsTheDevice) {
    const struct {
        const char *cpuinfo;
        bool device;
    } cases[] = {
        {"system type\t\t: JZ4740\nprocessor\t\t: 0\ncpu model\t\t: Ingenic JZRISC V4.15\n", true},
        {"system type\t\t: Ingenic JZ4770\nmachine\t\t\t: Unknown\n", true},
        {"processor\t: 0\nmachine\t\t: Dingoo A320 (jz4740)\n", true},
        {"processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R)\nflags\t\t: fpu vme\n", false},
        {"system type\t\t: MIPS Malta\nprocessor\t\t: 0\ncpu model\t\t: MIPS 24Kc V0.0\n", false},
        // The letters elsewhere than the system's own lines prove nothing.
        {"system type\t\t: MIPS Malta\nmodel name\t: emulating a jz4740\n", false},
        {"", false},
    };
    for (const auto &c : cases) EXPECT_EQ(CpuInfoNamesDevice(c.cpuinfo), c.device) << c.cpuinfo;
}

}  // namespace
