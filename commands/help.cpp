/*
 * Keeps the help texts in one flat array and prints from it either the list of command names or
 * the entry for one topic. The first character of a line gives the array its structure: a line
 * starting with a space is description, any other is a heading. An entry is one or more headings
 * followed by their description lines, and it ends where the next heading starts. HelpCommand
 * looks a topic up by walking the array, and falls back to ListCommands when there is no topic or
 * no match.
 */
#include "commands/help.h"

#include <cstdio>
#include <cstring>

#include "commands/dispatch.h"

// Headings that follow each other share the description after the last.
const char *const HELP_LINES[] = {
    "^C",
    " Typically the interrupt key stops a search in progress,",
    " makes the move last considered best and returns to the",
    " command prompt",
    "quit",
    " quit the program.",
    "exit",
    " In analysis mode this stops analysis, otherwise it quits the program.",
    "help",
    " Produces a help blurb corresponding to this list of commands.",
    "book",
    " add - compiles book.dat from book.pgn",
    " on - enables use of book",
    " off - disables use of book",
    " worst - play worst move from book",
    " best - play best move from book",
    " prefer - default, same as 'book on'",
    " random - play any move from book",
    "version",
    " prints out the version of this program",
    "pgnsave FILENAME",
    " saves the game so far to the file from memory",
    "pgnload FILENAME",
    " loads the game in the file into memory",
    "force",
    "manual",
    " Makes the program stop moving. You may now enter moves",
    " to reach some position in the future.",
    " ",
    "white",
    " Program plays white",
    "black",
    " Program plays black",
    "go",
    " Computer takes whichever side is on move and begins its",
    " thinking immediately",
    "post",
    " Arranges for verbose thinking output showing variation, score,",
    " time, depth, etc.",
    "nopost",
    " Turns off verbose thinking output",
    "name NAME",
    " Lets you input your name. Also writes the log.nnn and a",
    " corresponding game.nnn file. For details please see",
    " auxillary file format sections.",
    "result",
    " Mostly used by Internet Chess server.",
    "activate",
    " This command reactivates a game that has been terminated automatically",
    " due to checkmate or no more time on the clock. However, it does not",
    " alter those conditions. You would have to undo a move or two or",
    " add time to the clock with level or time in that case.",
    "rating COMPUTERRATING OPPONENTRATING",
    " Inputs the estimated rating for computer and for its opponent",
    "new",
    " Sets up new game (i.e. positions in original positions)",
    "time",
    " Inputs time left in game for computer in hundredths of a second.",
    " Mostly used by Internet Chess server.",
    "hash",
    " on - enables using the memory hash table to speed search",
    " off - disables the memory hash table",
    "hashsize N",
    " Sets the hash table to permit storage of N positions",
    "null",
    " on - enables using the null move heuristic to speed search",
    " off - disables using the null move heuristic",
    "xboard",
    " on - enables use of xboard/winboard",
    " off - disables use of xboard/winboard",
    "depth N",
    " Sets the program to look N ply (half-moves) deep for every",
    " search it performs. If there is a checkmate or other condition",
    " that does not allow that depth, then it will not be ",
    "level MOVES MINUTES INCREMENT",
    " Sets time control to be MOVES in MINUTES with each move giving",
    " an INCREMENT (in seconds, i.e. Fischer-style clock).",
    "load",
    "epdload",
    " Loads a position in EPD format from disk into memory.",
    "save",
    "epdsave",
    " Saves game position into EPD format from memory to disk.",
    "switch",
    " Switches side to move",
    "solve FILENAME",
    "solveepd FILENAME",
    " Solves the positions in FILENAME",
    "remove",
    " Backs up two moves in game history",
    "undo",
    " Backs up one move in game history",
    "usage",
    " Display command line syntax",
    "show",
    " board - displays the current board",
    " time - displays the time settings",
    " moves - shows all moves using one call to routine",
    " escape - shows moves that escape from check using one call to routine",
    " noncapture - shows non-capture moves",
    " capture - shows capture moves",
    " eval [or score] - shows the evaluation per piece and overall",
    " game - shows moves in game history",
    " pin - shows pinned pieces",
    "test",
    " movelist - reads in an epd file and shows legal moves for its entries",
    " capture - reads in an epd file and shows legal captures for its entries",
    " movegenspeed - tests speed of move generator",
    " capturespeed - tests speed of capture move generator",
    " eval - reads in an epd file and shows evaluation for its entries",
    " evalspeed tests speed of the evaluator",
    "bk",
    " show moves from opening book.",
    "hint",
    " Shows the move the engine expects here; in analysis mode the",
    " best move the analysis has found so far.",
    "analyze",
    " Analysis mode: the engine thinks on the position without end and",
    " shows its thinking lines; moves, undo, new and setboard change the",
    " position, a lone . shows the search's status, exit leaves it.",
    "st SECONDS",
    " Thinks SECONDS seconds on each move (less a small reserve).",
    "sd DEPTH",
    " Limits every search to DEPTH plies, keeping the time control.",
    "setboard FEN",
    " Sets up the position given in FEN.",
    "epd EPDLINE",
    " Sets up the position of an EPD line and shows its best move.",
    "list",
    " Lists the players known from players.dat; list ? shows the orders.",
    "memory MEGABYTES",
    " Sizes the hash tables to use at most MEGABYTES megabytes.",
    "otim",
    " Inputs time left in game for the opponent in hundredths of a second.",
    "easy",
    " Turns off thinking on the opponent's time.",
    "hard",
    " Turns on thinking on the opponent's time (pondering).",
    "edit",
    " The old xboard set-up mode: not available, use setboard.",
    "ping N",
    " Answers pong N once every command before it is done.",
    "protover N",
    " xboard's start: the engine answers with the features it offers.",
    "?",
    " Moves now, with the best move found so far.",
    "accepted",
    "rejected",
    "computer",
    "draw",
    "random",
    "variant",
    " xboard's notices; accepted and taken without effect.",
};
// Taken from the array itself, so lines can be added without changing a number; each walk below
// uses it as its bound.
const int HELP_LINE_COUNT = (int)(sizeof HELP_LINES / sizeof HELP_LINES[0]);

namespace {

// The line " " in the table is description too and prints as an empty-looking line. A description
// written without its leading space would turn up as a command in the list and cut its entry
// short.
bool IsHeading(const char *line) { return line[0] != ' '; }

// Prints the first word of each heading and breaks the row by the number of characters already
// printed.
void ListCommands() {
    printf("List of commands: (help COMMAND to get more help)\n");
    int count = 0;
    for (int i = 0; i < HELP_LINE_COUNT; i++) {
        const char *line = HELP_LINES[i];
        if (!IsHeading(line)) continue;
        // strcspn gives the length up to the first space, so "name NAME" is listed as "name"; a
        // heading without a space is printed whole. printf returns the characters written, the two
        // trailing spaces included.
        count += printf("%.*s  ", (int)strcspn(line, " "), line);
        // Tested after printing, so a row may run past 60. The first one goes from "^C" (4
        // characters) to "pgnload" (55 in all); "force" brings it to 62 and ends it.
        if (count > 60) {
            printf("\n");
            count = 0;
        }
    }
    printf("\n");
}

}  // namespace

// Looks for the topic in two passes, exact name first and beginning second, then prints one entry.
// The comparison is case-sensitive.
void HelpCommand() {
    const char *topic = inputWords[1];
    if (!*topic) {
        ListCommands();
        return;
    }
    // The topic is the whole rest of the line, not one word, so "help book add" looks for a
    // heading beginning with "book add" and finds none.
    const size_t n = strlen(topic);
    // A heading whose name is the topic comes first (epd before epdload),
    // then the first heading that begins with it.
    int i = 0;
    // Once strncmp has matched n characters, the line has at least n of them, so index n is at
    // worst the terminating zero. For "epd", n is 3: "epdload" comes earlier in the table but has
    // "l" there and is passed over, while "epd EPDLINE" has a space and is taken.
    while (i < HELP_LINE_COUNT && !(IsHeading(HELP_LINES[i]) && strncmp(HELP_LINES[i], topic, n) == 0 &&
                                    (HELP_LINES[i][n] == 0 || HELP_LINES[i][n] == ' ')))
        i++;
    if (i == HELP_LINE_COUNT) {
        // The second pass starts from the top again and takes the first line that begins with the
        // topic: "s" gives "save". It needs no heading test, because the topic never starts with a
        // blank and description lines always do.
        i = 0;
        while (i < HELP_LINE_COUNT && strncmp(HELP_LINES[i], topic, n) != 0) i++;
    }
    // Neither pass found anything, so the index must not be used on the table below.
    if (i == HELP_LINE_COUNT) {
        printf("Help for command %s not found\n\n", topic);
        ListCommands();
        return;
    }
    // Only the heading that was found is printed; others directly after it are skipped to reach
    // the shared description. For "load" the index steps over "epdload" to the line about loading
    // a position.
    printf("%s\n", HELP_LINES[i++]);
    while (i < HELP_LINE_COUNT && IsHeading(HELP_LINES[i])) i++;
    // Stops at the next entry's heading, or at the end of the table for the last entry.
    for (; i < HELP_LINE_COUNT && !IsHeading(HELP_LINES[i]); i++) printf("%s\n", HELP_LINES[i]);
}
