// The book and bk command rows.
#include "commands/book_commands.h"

#include <sys/stat.h>

#include <cstdio>

#include "book/book.h"
#include "commands/dispatch.h"
#include "engine/flags.h"
#include "records/book_build.h"

void BookCommand() {
    // The word runs on to the end of the line, but word_equals stops at the first blank, so "add"
    // still matches in "add file.pgn".
    const char *word = inputWords[1];
    if (word_equals(word, "add")) {
        struct stat st;
        // With no third word the pointer stands on the terminating zero, and the syntax is printed
        // without asking stat.
        if (inputWords[2][0] && stat(inputWords[2], &st) == 0)
            BuildBook(inputWords[2]);
        else
            printf("The syntax to add a new book is:\n\n\tbook add file.pgn\n");
    } else if (word_equals(word, "on") || word_equals(word, "prefer")) {
        bookMode = 4;
        printf("book now on.\n");
    } else if (word_equals(word, "off")) {
        bookMode = 0;
        printf("book now off.\n");
    } else if (word_equals(word, "best")) {
        bookMode = 2;
        printf("book now best.\n");
    } else if (word_equals(word, "worst")) {
        bookMode = 3;
        printf("book now worst.\n");
    } else if (word_equals(word, "random")) {
        bookMode = 1;
        printf("book now random.\n");
    }
}

void BkCommand() {
    BookLookup(1);
    printf("\n");
    // An interface reads through a pipe, where stdout is buffered in blocks; without the flush the
    // list could wait there.
    fflush(stdout);
}
