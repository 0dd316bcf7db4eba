// The window's dpi and dpi-scaled metrics, through the calls the system has.
#include "app/window_dpi_win32.h"

#include "app/window_geometry.h"

namespace {

using dpi_for_window_function = UINT(WINAPI*)(HWND);
using dpi_for_system_function = UINT(WINAPI*)();
using metrics_for_dpi_function = int(WINAPI*)(int, UINT);
using non_client_scaling_function = BOOL(WINAPI*)(HWND);

// Cast through a plain function pointer: GetProcAddress's type says nothing
// of the real one.
template <typename Function>
Function user32_function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  FARPROC found = user32 ? GetProcAddress(user32, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

int screen_logpixels() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : design_dpi;
}

}  // namespace

int system_dpi() {
  static const dpi_for_system_function for_system = user32_function<dpi_for_system_function>("GetDpiForSystem");
  UINT dpi = for_system ? for_system() : 0;
  return dpi ? static_cast<int>(dpi) : screen_logpixels();
}

int window_dpi(HWND window) {
  static const dpi_for_window_function for_window = user32_function<dpi_for_window_function>("GetDpiForWindow");
  UINT dpi = for_window && window ? for_window(window) : 0;
  return dpi ? static_cast<int>(dpi) : system_dpi();
}

int system_metric_for_dpi(int index, int dpi) {
  static const metrics_for_dpi_function for_dpi = user32_function<metrics_for_dpi_function>("GetSystemMetricsForDpi");
  return for_dpi ? for_dpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
}

void scale_non_client_area(HWND window) {
  static const non_client_scaling_function enable =
      user32_function<non_client_scaling_function>("EnableNonClientDpiScaling");
  if (enable) enable(window);
}
