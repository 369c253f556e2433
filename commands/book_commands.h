// The book and bk command rows: building the book, choosing its mode,
// listing the book moves of the position.
#pragma once

void BookCommand();
void BkCommand();
