// The "show" command: internal views of the current position for developers.
#pragma once

// Runs the view named by the command's first argument (inputWords[1]);
// an unknown or missing word does nothing.
void ShowCommand();
