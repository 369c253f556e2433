// The numbers of commands and of EPD fields. Each number is one whitespace-delimited
// word that must be a number as a whole and lie within its range;
// anything else is refused, so that no input can wrap a counter, slip a NaN
// into a clock or be half read.
#pragma once

// Reads the word at `text` as a base-10 integer within [low, high]. On success
// stores it in *value, points *rest (when given) just past the word and
// returns true; otherwise leaves *value alone and returns false. An empty
// word is no number.
bool ReadIntegerWord(const char *text, long low, long high, long *value, const char **rest = nullptr);
// The same for a decimal number; NaN and the infinities lie in no range.
bool ReadDecimalWord(const char *text, double low, double high, double *value, const char **rest = nullptr);
// True when `text` holds nothing but whitespace: the argument was left out.
bool NoWord(const char *text);
// The start of the next word at or after `text` (the end of the line if none).
const char *SkipBlanks(const char *text);
