#include "engine/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

bool OpenReplacement(const char *path, ReplacementFile *out) {
    out->stream = nullptr;
    out->temp[0] = 0;
    if (snprintf(out->path, sizeof out->path, "%s", path) >= (int)sizeof out->path) return false;
    snprintf(out->temp, sizeof out->temp, "%s.XXXXXX", path);
    const int fd = mkstemp(out->temp);
    if (fd < 0) {
        out->temp[0] = 0;
        return false;
    }
    struct stat old;
    if (stat(path, &old) == 0) {
        fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    out->stream = fdopen(fd, "w");
    if (!out->stream) {
        close(fd);
        unlink(out->temp);
        out->temp[0] = 0;
        return false;
    }
    return true;
}

bool FinishReplacement(ReplacementFile *out, bool written) {
    if (!out->stream) return false;
    bool ok = written;
    if (fflush(out->stream) != 0 || ferror(out->stream) || fsync(fileno(out->stream)) != 0) ok = false;
    if (fclose(out->stream) != 0) ok = false;
    out->stream = nullptr;
    if (ok && rename(out->temp, out->path) != 0) ok = false;
    if (!ok) {
        const int error = errno;
        unlink(out->temp);
        errno = error;
    }
    return ok;
}
