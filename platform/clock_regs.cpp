#include "platform/clock_regs.h"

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

}  // namespace

int MapRegisterBlocks() {
    if (blockBase[0] && blockBase[1]) return 0;
#ifdef QUORN_DEVICE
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
