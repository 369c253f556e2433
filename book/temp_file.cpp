#include "book/temp_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char TEMP_TAIL[] = ".tmp";
// mkstemps fills six characters before the tail.
constexpr size_t UNIQUE_LENGTH = 6;

}  // namespace

int CreateTempBeside(const char *path, char *temp, size_t size) {
    const char *slash = strrchr(path, '/');
    const int dirLength = slash ? (int)(slash - path + 1) : 0;
    const char *base = slash ? slash + 1 : path;
    int fd = -1;
    // The file is locked while it is written, so that another program's
    // start-up does not take it for stale; one it removed between the
    // creation and the lock is made again.
    for (int attempt = 0; attempt < 3 && fd < 0; attempt++) {
        const int n = snprintf(temp, size, "%.*s.%s-XXXXXX%s", dirLength, path, base, TEMP_TAIL);
        if (n < 0 || (size_t)n >= size) return -1;
        fd = mkstemps(temp, (int)strlen(TEMP_TAIL));
        if (fd < 0) return -1;
        struct stat st;
        if (flock(fd, LOCK_EX) != 0 || fstat(fd, &st) != 0 || st.st_nlink == 0) {
            close(fd);
            fd = -1;
        }
    }
    if (fd < 0) return -1;
    struct stat old;
    mode_t mode;
    if (stat(path, &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    return fd;
}

int IsTempName(const char *name) {
    const size_t n = strlen(name);
    const size_t tail = strlen(TEMP_TAIL);
    // ".", at least one character of the final name, "-", six, ".tmp".
    if (name[0] != '.' || n < 1 + 1 + 1 + UNIQUE_LENGTH + tail) return 0;
    if (strcmp(name + n - tail, TEMP_TAIL) != 0) return 0;
    return name[n - tail - UNIQUE_LENGTH - 1] == '-';
}

void RemoveStaleTemps(const char *dir) {
    DIR *d = opendir(dir);
    if (!d) return;
    while (const dirent *e = readdir(d)) {
        if (!IsTempName(e->d_name)) continue;
        char path[4400];
        if (snprintf(path, sizeof path, "%s/%s", dir, e->d_name) >= (int)sizeof path) continue;
        // Only files, and only those no running program still writes.
        const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(path);
        close(fd);
    }
    closedir(d);
}
