// How the fuzz targets that feed the dispatcher read their input: as lines,
// each copied into inputstr and cut at the buffer's size as the console cuts it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/dispatch.h"

// The line at data[*at] into inputstr; *at moves past its newline.
inline void NextInputLine(const uint8_t *data, size_t size, size_t *at) {
    size_t n = 0;
    while (*at < size && data[*at] != '\n') {
        if (n + 1 < sizeof inputstr) inputstr[n++] = (char)data[*at];
        (*at)++;
    }
    (*at)++;
    inputstr[n] = 0;
}
