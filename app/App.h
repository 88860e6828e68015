// The robocity program: the command line, then the scenarios (the window arrives with a later
// build).
#pragma once

// The exit status: 0 every check held, 1 a check failed or a line was bad,
// 2 a file could not be read or the command line is wrong.
int runApp(int argc, char** argv);
