#pragma once
#include <string>

// Runs a clipboard command of the probe; -1 when command is not one.
int probe_clipboard(const std::string& command);
