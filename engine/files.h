// Opening the files the program reads: only regular files, so that a FIFO
// cannot block the single thread at its open and an endless device cannot
// feed a reader for ever. Used by every reader of a named file.
#pragma once

#include <cstdio>

// fopen for reading, refused (null, errno EINVAL, or the error of the look
// at the file) unless path names a regular file. The check comes before the
// open, which would wait on a FIFO, and again on the open stream, which is
// what is read.
FILE *OpenRegularFile(const char *path, const char *mode);

// A file written beside the one it replaces and renamed over it only once
// it is complete, so that a full card, a size limit or a kill leaves the old
// file whole. The stream is written with stdio.
struct ReplacementFile {
    FILE *stream;
    char path[4096];
    char temp[4096 + 8];
};
// Creates the temporary file beside path (with the old file's permissions,
// or the usual ones for a new file). False when it cannot be created.
bool OpenReplacement(const char *path, ReplacementFile *out);
// Flushes, syncs and closes the stream, then renames it over the path when
// written is true and every step worked; otherwise removes it. True when the
// new file is in place. A file never opened counts as not written.
bool FinishReplacement(ReplacementFile *out, bool written);
