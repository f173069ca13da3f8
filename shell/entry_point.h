#pragma once
// The process's steps once a platform is installed: the options, the
// application's window and device, the hidden pointer and the message loop.

class Application;

// The exit code when there is no screen to show the game on.
inline constexpr int EXIT_NO_DISPLAY = 1;

// Runs the program on `app` and returns the process's exit code: the quit
// message's, EXIT_NO_DISPLAY without a screen, and 0 after any other failed
// creation (its error box has been shown).
int runProgram(Application& app);
