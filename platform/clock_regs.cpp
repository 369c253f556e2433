#include "platform/clock_regs.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#ifdef QUORN_DEVICE
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

const size_t BLOCK_SIZE[2] = {CLOCK_BLOCK_SIZE, MEMORY_BLOCK_SIZE};
volatile uint8_t *blockBase[2] = {nullptr, nullptr};
unsigned writeCount = 0;

#ifdef QUORN_DEVICE
int memDevice = -1;
#else
uint8_t simulated[2][160];
#endif

#ifdef QUORN_DEVICE
bool RunningOnDevice() {
    FILE *f = fopen("/proc/cpuinfo", "r");
    if (!f) return false;
    static char text[8192];
    const size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    text[n] = 0;
    return CpuInfoNamesDevice(text);
}
#endif

}  // namespace

bool CpuInfoNamesDevice(const char *cpuinfo) {
    // Only the "system type" and "machine" lines count: a model name or a
    // flag that happens to contain the letters proves nothing.
    for (const char *line = cpuinfo; line && *line;) {
        const char *end = strchr(line, '\n');
        const size_t len = end ? (size_t)(end - line) : strlen(line);
        if (!strncmp(line, "system type", 11) || !strncmp(line, "machine", 7)) {
            char lower[256];
            const size_t m = len < sizeof lower - 1 ? len : sizeof lower - 1;
            for (size_t i = 0; i < m; i++) lower[i] = (char)tolower((unsigned char)line[i]);
            lower[m] = 0;
            const char *colon = strchr(lower, ':');
            if (colon && (strstr(colon, "ingenic") || strstr(colon, "jz47"))) return true;
        }
        line = end ? end + 1 : nullptr;
    }
    return false;
}

int MapRegisterBlocks() {
    if (blockBase[0] && blockBase[1]) return 0;
#ifdef QUORN_DEVICE
    // Skipping every register write is the safe answer off the device: the
    // setting is kept, the clock is left alone.
    if (!RunningOnDevice()) return -1;
    memDevice = open("/dev/mem", O_RDWR);
    if (memDevice < 0) return -1;
    const uint32_t address[2] = {CLOCK_BLOCK_ADDRESS, MEMORY_BLOCK_ADDRESS};
    for (int b = 0; b < 2; b++) {
        void *p = mmap(nullptr, BLOCK_SIZE[b], PROT_READ | PROT_WRITE, MAP_SHARED, memDevice, (off_t)address[b]);
        // Without both blocks no register is written at all: half a clock
        // change is worse than none.
        if (p == MAP_FAILED) {
            UnmapRegisterBlocks();
            return -1;
        }
        blockBase[b] = (volatile uint8_t *)p;
    }
#else
    blockBase[0] = simulated[0];
    blockBase[1] = simulated[1];
#endif
    return 0;
}

void UnmapRegisterBlocks() {
#ifdef QUORN_DEVICE
    for (int b = 0; b < 2; b++)
        if (blockBase[b]) munmap((void *)blockBase[b], BLOCK_SIZE[b]);
    if (memDevice >= 0) close(memDevice);
    memDevice = -1;
#endif
    blockBase[0] = blockBase[1] = nullptr;
}

int RegisterBlocksMapped() { return blockBase[0] && blockBase[1]; }

void WriteRegister32(RegisterBlock block, size_t offset, uint32_t value) {
    volatile uint8_t *base = blockBase[block];
    if (!base || offset + 4 > BLOCK_SIZE[block]) return;
    writeCount++;
#ifdef QUORN_DEVICE
    // The device is little-endian; one aligned store, as the hardware expects.
    *(volatile uint32_t *)(base + offset) = value;
#else
    for (int i = 0; i < 4; i++) base[offset + i] = (uint8_t)(value >> (8 * i));
#endif
}

void WriteRegister16(RegisterBlock block, size_t offset, uint16_t value) {
    volatile uint8_t *base = blockBase[block];
    if (!base || offset + 2 > BLOCK_SIZE[block]) return;
    writeCount++;
#ifdef QUORN_DEVICE
    *(volatile uint16_t *)(base + offset) = value;
#else
    base[offset] = (uint8_t)value;
    base[offset + 1] = (uint8_t)(value >> 8);
#endif
}

uint8_t *SimulatedBlock(RegisterBlock block) {
#ifdef QUORN_DEVICE
    (void)block;
    return nullptr;
#else
    return simulated[block];
#endif
}

unsigned RegisterWriteCount() { return writeCount; }
