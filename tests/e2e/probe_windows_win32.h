#pragma once
// More probe commands: windows found by caption, the program's message box
// read from outside, a hotkey held as another program would hold it.

// The command's exit code, or -1 when argv names none of these commands.
int run_window_probe(int argc, char** argv);
