#include "book/book.h"

int outOfBookCount = 0;

// The book file is not read yet: the lookup answers as it does when book.dat
// is absent.
int BookLookup(int) { return 5; }
