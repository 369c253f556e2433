// Static evaluation state shared with the search and the set-up code.
#pragma once

// 8 - (material of both colours) / 1150: 1 in the initial position, 8 with bare kings.
extern int gamePhase;
