// Scripted sessions: a plain-text script (QUORNPAD_SCRIPT) stands in for the
// pad, with a virtual clock, so a whole session plays back headless and the
// same way on any machine. Lines, in order:
//   press NAME...    release NAME...   (UP RIGHT DOWN LEFT SPACE CTRL ALT
//                                       SHIFT ESC ENTER TAB BACKSPACE)
//   wait MS          shot FILE         quit          # comment
#pragma once

// Reads the script and makes it the pad's event source. A line it cannot
// read ends the program with a message naming the line.
void UsePadScript(const char *path);
