// A working directory of the fuzz target's own for the files its commands
// write, removed with everything in it when the run ends.
#pragma once

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace scratch {

inline char directory[64];

inline int RemoveEntry(const char *path, const struct stat *, int, struct FTW *) { return remove(path); }

inline void RemoveDirectory() {
    if (chdir("/") == 0) nftw(directory, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// Makes /tmp/quorn-fuzz-NAME-XXXXXX and works in it; ends the run if it cannot.
inline void EnterScratchDirectory(const char *name) {
    snprintf(directory, sizeof directory, "/tmp/quorn-fuzz-%s-XXXXXX", name);
    if (!mkdtemp(directory) || chdir(directory) != 0) abort();
    atexit(RemoveDirectory);
}

inline int RemoveInside(const char *path, const struct stat *, int, struct FTW *walk) {
    return walk->level > 0 ? remove(path) : 0;
}

// Removes everything the last input left in the directory, so that each
// input starts from an empty folder: files one input wrote (log.000 ...
// log.999, game records) would otherwise change what the next one does.
inline void EmptyScratchDirectory() {
    if (nftw(directory, RemoveInside, 16, FTW_DEPTH | FTW_PHYS) != 0) abort();
}

}  // namespace scratch
