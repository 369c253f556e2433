// The processor's clock generator and memory controller register blocks.
// Only the device build maps the physical registers through /dev/mem; every
// other build writes into simulated blocks that tests read back.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t CLOCK_BLOCK_ADDRESS = 0x10000000;
constexpr size_t CLOCK_BLOCK_SIZE = 128;
constexpr uint32_t MEMORY_BLOCK_ADDRESS = 0x13010000;
constexpr size_t MEMORY_BLOCK_SIZE = 144;

enum RegisterBlock { CLOCK_BLOCK = 0, MEMORY_BLOCK = 1 };

// True when the text of /proc/cpuinfo names the handheld's processor (an
// Ingenic JZ47xx system). The device build maps the physical blocks only
// then: the same binary run elsewhere (under an emulator, on another MIPS
// board) must never write another machine's physical memory.
bool CpuInfoNamesDevice(const char *cpuinfo);

// Maps both blocks; returns 0 when they are usable.
int MapRegisterBlocks();
void UnmapRegisterBlocks();
int RegisterBlocksMapped();
// Little-endian writes at a byte offset of a mapped block; ignored when the
// block is not mapped or the offset lies outside it.
void WriteRegister32(RegisterBlock block, size_t offset, uint32_t value);
void WriteRegister16(RegisterBlock block, size_t offset, uint16_t value);

// The simulated blocks, for tests (null in the device build).
uint8_t *SimulatedBlock(RegisterBlock block);
// Number of register writes since start, for tests that check "nothing written".
unsigned RegisterWriteCount();
