// The robocity program: the command line, then the game in its window or the scenario files.
#pragma once

// The exit status: 0 every check held (or the game ended), 1 a check failed or a line was bad,
// 2 a file could not be read, the command line is wrong, or no window could open.
int runApp(int argc, char** argv);
