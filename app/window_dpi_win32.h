#pragma once
// The dots per inch a window is shown at. The per-window functions exist
// from Windows 10 on and are looked up at run time; older systems have one
// dpi for the whole screen.
#include <windows.h>

// The dpi the system's stock objects (DEFAULT_GUI_FONT) were made for.
int system_dpi();
// The dpi of the monitor the window is on; the system's where the system
// knows only one.
int window_dpi(HWND window);
// A system metric (SM_CXICON, …) for this dpi; the system's own value where
// the system has no per-dpi metrics.
int system_metric_for_dpi(int index, int dpi);
