#include "book/book.h"

int outOfBookCount = 0;
