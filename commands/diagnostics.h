// The test command (move generator and evaluator checks and speed runs over
// EPD files) and the solver of EPD test positions.
#pragma once

// Runs the test named by inputWords[1]; an unknown or missing word does nothing.
void TestCommand();
// Searches every position of the EPD file named by inputWords[1] with the
// current time settings and scores the moves against their bm operations.
void SolveCommand();
