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
