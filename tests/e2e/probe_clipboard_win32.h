#pragma once
#include <string>

// Runs a clipboard command of the probe, seconds its optional argument (0
// when none); -1 when command is not one.
int probe_clipboard(const std::string& command, double seconds);
