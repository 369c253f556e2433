// The time one repaint takes, averaged over many: shared by the screens'
// benchmarks so that they measure alike.
#pragma once

#include <chrono>

#include "ui/screen.h"

// Microseconds per call of `draw`, followed by showing the picture when
// `present` is set.
inline double MicrosecondsPer(int repetitions, bool present, void (*draw)()) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repetitions; i++) {
        draw();
        if (present) PresentScreen();
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / repetitions;
}
