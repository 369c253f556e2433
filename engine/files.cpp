#include "engine/files.h"

#include <sys/stat.h>

#include <cerrno>

FILE *OpenRegularFile(const char *path, const char *mode) {
    struct stat st;
    if (stat(path, &st) != 0) return nullptr;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    FILE *f = fopen(path, mode);
    if (!f) return nullptr;
    // The name may have been replaced by something else since the look.
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        fclose(f);
        errno = EINVAL;
        return nullptr;
    }
    return f;
}
