// The help command and its text: a heading line per command (the name and its
// arguments) followed by description lines that begin with a space.
#pragma once

extern const char *const HELP_LINES[];
extern const int HELP_LINE_COUNT;

// With an argument, the description of the first heading that begins with it;
// otherwise, or when none does, the list of command names.
void HelpCommand();
