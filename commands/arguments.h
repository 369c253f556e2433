// The numeric arguments of command lines: the word readers of
// records/numbers.h applied to a command's argument, with the refusal
// reported in the protocol's form.
#pragma once

#include "records/numbers.h"

// A command's argument word: a missing one gives `absent`; a bad one is
// reported (ReportBadNumber) and gives false, with *value untouched.
bool ReadIntegerArgument(const char *text, long low, long high, long absent, long *value);
// Reports the refused command line (inputWords[0]) in the xboard protocol's
// error form, "Error (bad number): LINE": on standard output in xboard mode,
// on the message line otherwise.
void ReportBadNumber();
// When the command line (inputWords[0]) has no argument, says what it
// expects ("Error (needs EXPECTED): LINE" in xboard mode, "LINE needs
// EXPECTED" on the message line otherwise) and returns true.
bool MissingArgument(const char *expected);
// The same report for an argument the command does not know.
void ReportExpected(const char *expected);
