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
// Lets the system scale the title bar and frame with the dpi where the
// window is per-monitor aware of the first kind (Windows 10 1607); the
// second kind does so by itself. Called for WM_NCCREATE.
void scale_non_client_area(HWND window);
