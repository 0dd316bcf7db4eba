// A chat window's stand-in, for the demo and the end-to-end test: an input
// box that takes pasted pictures, and a list that shows each picture sent
// with Enter. For every Enter it appends to a log what the chat received:
//   enter SOURCE:FILE:WIDTHxHEIGHT:HASH ...     one item per pasted picture
//   enter text:WORDS                            pasted text (spaces as _)
//   enter                                       Enter with nothing pasted
// SOURCE is where the pixels came from: "hdrop" (the file CF_HDROP names,
// read with DragQueryFileW, which a chat attaches as it is), "filenamew"
// (the file "FileNameW" names, where there is no CF_HDROP), "dib" (CF_DIB),
// "png" (the "PNG" format) or "html" (the file the "HTML Format"
// fragment's <img> names, decoded as a chat that reads HTML does). FILE is
// that file's name, or "-". A web-engine chat's paste, as Chromium makes it
// on Windows, carries a picture made from any bitmap beside the listed
// file: such a paste logs both, as the chats that upload every file of a
// paste send both.
//   chat_receiver [--log FILE] [--at X Y WIDTH HEIGHT] [--read-after MS | --never-read]
//                 [--web-engine]
// --read-after: each paste reads the clipboard MS later, as a busy chat
// does; --never-read: a paste reads nothing (the caret is not in an input
// box). Enter logs what was read by then. --web-engine: the window's class
// is "Chrome_WidgetWin_1", as a chat built on Chromium has it.
//   chat_receiver --describe OUT FILE...   writes "NAME WIDTHxHEIGHT:HASH" per file
#include <windows.h>
#include <shellapi.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "runtime/wide_text_win32.h"
#include "tests/support/clipboard_picture.h"

namespace {

struct pasted_item {
  std::string source;  // "dib", "png", "html" or "text"
  std::string file = "-";
  bgra_picture picture;
  std::string text;
};

struct shown_picture {
  std::wstring name;
  HBITMAP thumbnail = nullptr;
};

const int kThumb = 64;
const wchar_t* window_class = L"qqsend_chat_receiver";
const wchar_t kPanelClass[] = L"qqsend_chat_receiver_list";

HWND main_window, panel, input_box, status_label;
WNDPROC input_default;
std::wstring log_path;
int read_after_ms = 0;  // -1: pastes read nothing
UINT_PTR next_read_timer = 1;
std::vector<pasted_item> pending;
std::vector<shown_picture> shown;
IWICImagingFactory* wic;

std::string base_name(const std::string& path) {
  std::string::size_type slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Any picture WIC decodes, as 32-bit BGRA.
bool decode(IWICBitmapDecoder* decoder, bgra_picture& out) {
  IWICBitmapFrameDecode* frame = nullptr;
  IWICBitmapSource* converted = nullptr;
  bool ok = false;
  UINT width = 0, height = 0;
  if (SUCCEEDED(decoder->GetFrame(0, &frame)) &&
      SUCCEEDED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame, &converted)) &&
      SUCCEEDED(converted->GetSize(&width, &height)) && width > 0 && height > 0 &&
      width <= 16384 && height <= 16384) {
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    ok = SUCCEEDED(converted->CopyPixels(nullptr, width * 4, static_cast<UINT>(out.pixels.size()),
                                         out.pixels.data()));
  }
  if (converted) converted->Release();
  if (frame) frame->Release();
  return ok;
}

bool decode_file(const std::wstring& path, bgra_picture& out) {
  IWICBitmapDecoder* decoder = nullptr;
  if (!wic || FAILED(wic->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                    WICDecodeMetadataCacheOnDemand, &decoder)))
    return false;
  bool ok = decode(decoder, out);
  decoder->Release();
  return ok;
}

bool decode_bytes(const void* data, SIZE_T size, bgra_picture& out) {
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!copy) return false;
  std::memcpy(GlobalLock(copy), data, size);
  GlobalUnlock(copy);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
    GlobalFree(copy);
    return false;
  }
  IWICBitmapDecoder* decoder = nullptr;
  bool ok = wic && SUCCEEDED(wic->CreateDecoderFromStream(stream, nullptr,
                                                          WICDecodeMetadataCacheOnDemand, &decoder)) &&
            decode(decoder, out);
  if (decoder) decoder->Release();
  stream->Release();
  return ok;
}

// The bytes of one clipboard format, while the clipboard is open.
std::string clipboard_bytes(UINT format) {
  HANDLE data = GetClipboardData(format);
  if (!data) return "";
  const char* p = static_cast<const char*>(GlobalLock(data));
  std::string out;
  if (p) out.assign(p, GlobalSize(data));
  GlobalUnlock(data);
  return out;
}

bool open_clipboard() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (OpenClipboard(main_window)) return true;
    Sleep(10);
  }
  return false;
}

// The one file a file list names: CF_HDROP's first, else "FileNameW";
// source tells which.
std::wstring listed_file(std::string& source) {
  if (HANDLE drop = GetClipboardData(CF_HDROP)) {
    if (auto files = static_cast<HDROP>(GlobalLock(drop))) {
      std::wstring path(DragQueryFileW(files, 0, nullptr, 0), L'\0');
      if (!path.empty()) DragQueryFileW(files, 0, path.data(), static_cast<UINT>(path.size() + 1));
      GlobalUnlock(drop);
      source = "hdrop";
      if (!path.empty()) return path;
    }
  }
  if (HANDLE name = GetClipboardData(RegisterClipboardFormatW(L"FileNameW"))) {
    if (auto text = static_cast<const wchar_t*>(GlobalLock(name))) {
      std::wstring path(text, wcsnlen(text, GlobalSize(name) / sizeof(wchar_t)));
      GlobalUnlock(name);
      source = "filenamew";
      return path;
    }
  }
  return L"";
}

// The pixels of a bitmap on the open clipboard: CF_DIB, then "PNG".
bool read_pixels(pasted_item& item) {
  std::string dib = clipboard_bytes(CF_DIB);
  std::string png = clipboard_bytes(RegisterClipboardFormatW(L"PNG"));
  if (!dib.empty() && picture_of_dib(reinterpret_cast<const std::uint8_t*>(dib.data()), dib.size(),
                                     item.picture)) {
    item.source = "dib";
    return true;
  }
  if (!png.empty() && decode_bytes(png.data(), png.size(), item.picture)) {
    item.source = "png";
    return true;
  }
  return false;
}

bool web_engine = false;

// What a chat takes from the clipboard: a listed file first, as chats do
// (a web-engine chat a bitmap beside it too), then pixels (CF_DIB, then
// "PNG"), otherwise the picture the HTML names, otherwise text.
std::vector<pasted_item> read_clipboard() {
  std::vector<pasted_item> items;
  pasted_item item;
  if (!open_clipboard()) return items;
  const std::wstring listed = listed_file(item.source);
  if (!listed.empty()) {
    item.file = base_name(wide_to_utf8(listed));
    if (!decode_file(listed, item.picture)) item.file += "(undecodable)";
    items.push_back(item);
    pasted_item beside;
    if (web_engine && read_pixels(beside)) items.push_back(beside);
    CloseClipboard();
    return items;
  }
  item.source.clear();
  std::string html = clipboard_bytes(RegisterClipboardFormatW(L"HTML Format"));
  html = html.substr(0, html.find('\0'));
  std::string path = path_of_file_url(first_img_src(std::string(html_format_fragment(html).value_or(""))));
  if (!path.empty()) item.file = base_name(path);
  if (read_pixels(item)) {
  } else if (!path.empty() && decode_file(utf8_to_wide(path), item.picture)) {
    item.source = "html";
  } else if (HANDLE text = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* t = static_cast<const wchar_t*>(GlobalLock(text))) {
      item.source = "text";
      item.text = wide_to_utf8(t);
      GlobalUnlock(text);
    }
  }
  CloseClipboard();
  if (!item.source.empty()) items.push_back(item);
  return items;
}

std::string describe(const bgra_picture& picture) {
  char out[64];
  std::snprintf(out, sizeof out, "%ux%u:%08lx", static_cast<unsigned>(picture.width),
                static_cast<unsigned>(picture.height),
                static_cast<unsigned long>(colour_hash(picture)));
  return out;
}

std::string log_item(const pasted_item& item) {
  if (item.source == "text") {
    std::string words = item.text;
    for (char& c : words)
      if (c == ' ' || c == '\r' || c == '\n' || c == '\t') c = '_';
    return "text:" + words;
  }
  return item.source + ":" + item.file + ":" + describe(item.picture);
}

void append_log(const std::string& line) {
  if (log_path.empty()) return;
  HANDLE file = CreateFileW(log_path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  std::string text = line + "\n";
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

// The picture scaled into a kThumb square, its aspect kept, as a DIB section.
HBITMAP make_thumbnail(const bgra_picture& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kThumb;
  info.bmiHeader.biHeight = -kThumb;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  auto* to = static_cast<std::uint8_t*>(bits);
  std::fill(to, to + kThumb * kThumb * 4, 0xF0);
  const int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
  int longer = width > height ? width : height;
  int w = width * kThumb / longer, h = height * kThumb / longer;
  int left = (kThumb - w) / 2, top = (kThumb - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* from =
          &picture.pixels[(static_cast<std::size_t>(y * height / h) * width + x * width / w) * 4];
      std::uint8_t* p = to + ((top + y) * kThumb + left + x) * 4;
      p[0] = from[0], p[1] = from[1], p[2] = from[2], p[3] = 255;
    }
  return bitmap;
}

void show_status() {
  wchar_t text[64];
  std::swprintf(text, 64, L"已收到 %u 张图片", static_cast<unsigned>(shown.size()));
  SetWindowTextW(status_label, text);
  std::wstring box;
  for (const pasted_item& item : pending) box += item.source == "text" ? utf8_to_wide(item.text) : L"[图片]";
  SetWindowTextW(input_box, box.c_str());
  SendMessageW(input_box, EM_SETSEL, box.size(), box.size());
}

void read_pasted() {
  std::vector<pasted_item> items = read_clipboard();
  if (items.empty()) return;  // nothing a chat could take
  pending.insert(pending.end(), items.begin(), items.end());
  show_status();
}

void on_paste() {
  if (read_after_ms < 0) return;
  if (read_after_ms == 0) return read_pasted();
  SetTimer(main_window, next_read_timer++, static_cast<UINT>(read_after_ms), nullptr);
}

void on_enter() {
  std::string line = "enter";
  for (const pasted_item& item : pending) {
    line += " " + log_item(item);
    if (item.source != "text") shown.push_back({utf8_to_wide(item.file), make_thumbnail(item.picture)});
  }
  append_log(line);
  pending.clear();
  show_status();
  InvalidateRect(panel, nullptr, TRUE);
}

LRESULT CALLBACK input_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PASTE:
      on_paste();
      return 0;
    case WM_CHAR:
      if (w == 0x16) {  // Ctrl+V
        on_paste();
        return 0;
      }
      if (w == L'\r' || w == L'\n') return 0;  // no beep: Enter sends
      break;
    case WM_KEYDOWN:
      if (w == VK_RETURN) {
        on_enter();
        return 0;
      }
      break;
  }
  return CallWindowProcW(input_default, window, message, w, l);
}

// The pictures received, newest last, as many of the latest as fit.
void paint_panel(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const int cell_w = kThumb + 12, cell_h = kThumb + 22;
  int columns = (area.right - 8) / cell_w, rows = (area.bottom - 8) / cell_h;
  if (columns < 1) columns = 1;
  if (rows < 1) rows = 1;
  std::size_t fit = static_cast<std::size_t>(columns * rows);
  std::size_t first = shown.size() > fit ? shown.size() - fit : 0;
  HDC memory = CreateCompatibleDC(dc);
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  for (std::size_t i = first; i < shown.size(); ++i) {
    int index = static_cast<int>(i - first);
    int x = 8 + (index % columns) * cell_w, y = 8 + (index / columns) * cell_h;
    if (shown[i].thumbnail) {
      HGDIOBJ old = SelectObject(memory, shown[i].thumbnail);
      BitBlt(dc, x, y, kThumb, kThumb, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
    }
    RECT label = {x - 4, y + kThumb + 2, x + kThumb + 4, y + kThumb + 20};
    DrawTextW(dc, shown[i].name.c_str(), -1, &label, DT_CENTER | DT_SINGLELINE);
  }
  SelectObject(dc, old_font);
  DeleteDC(memory);
  EndPaint(window, &paint);
}

LRESULT CALLBACK panel_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_PAINT) {
    paint_panel(window);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

void layout(int width, int height) {
  MoveWindow(panel, 0, 0, width, height - 52, TRUE);
  MoveWindow(status_label, 6, height - 50, width - 12, 20, TRUE);
  MoveWindow(input_box, 4, height - 28, width - 8, 24, TRUE);
}

LRESULT CALLBACK main_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_SIZE:
      layout(LOWORD(l), HIWORD(l));
      return 0;
    case WM_TIMER:  // a paste's read, come due
      KillTimer(window, w);
      read_pasted();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(w) != WA_INACTIVE) SetFocus(input_box);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

bool create_windows(int x, int y, int width, int height) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW main_class{};
  main_class.lpfnWndProc = main_procedure;
  main_class.hInstance = instance;
  main_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  main_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  main_class.lpszClassName = window_class;
  WNDCLASSW panel_class = main_class;
  panel_class.lpfnWndProc = panel_procedure;
  panel_class.lpszClassName = kPanelClass;
  if (!RegisterClassW(&main_class) || !RegisterClassW(&panel_class)) return false;
  main_window = CreateWindowExW(0, window_class, L"演示群聊", WS_OVERLAPPEDWINDOW, x, y, width, height,
                                nullptr, nullptr, instance, nullptr);
  if (!main_window) return false;
  panel = CreateWindowExW(WS_EX_CLIENTEDGE, kPanelClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                          main_window, nullptr, instance, nullptr);
  status_label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                 main_window, nullptr, instance, nullptr);
  input_box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0,
                              main_window, nullptr, instance, nullptr);
  if (!panel || !status_label || !input_box) return false;
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  SendMessageW(status_label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(input_box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  input_default = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(input_box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(input_procedure)));
  RECT client;
  GetClientRect(main_window, &client);
  layout(client.right, client.bottom);
  show_status();
  ShowWindow(main_window, SW_SHOW);
  SetForegroundWindow(main_window);
  SetFocus(input_box);
  return true;
}

int describe_files(int argc, wchar_t** argv) {
  std::string out;
  for (int i = 3; i < argc; ++i) {
    bgra_picture picture;
    out += base_name(wide_to_utf8(argv[i])) + " " +
           (decode_file(argv[i], picture) ? describe(picture) : std::string("undecodable")) + "\n";
  }
  log_path = argv[2];
  DeleteFileW(log_path.c_str());
  append_log(out.substr(0, out.empty() ? 0 : out.size() - 1));
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (FAILED(OleInitialize(nullptr))) return 1;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&wic))))
    wic = nullptr;
  if (argc >= 3 && std::wstring(argv[1]) == L"--describe") return describe_files(argc, argv);

  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, width = 520, height = 360;
  for (int i = 1; i < argc; ++i) {
    std::wstring a = argv[i];
    if (a == L"--log" && i + 1 < argc) {
      log_path = argv[++i];
    } else if (a == L"--web-engine") {
      window_class = L"Chrome_WidgetWin_1";
      web_engine = true;
    } else if (a == L"--at" && i + 4 < argc) {
      x = _wtoi(argv[i + 1]), y = _wtoi(argv[i + 2]);
      width = _wtoi(argv[i + 3]), height = _wtoi(argv[i + 4]);
      i += 4;
    } else if (a == L"--read-after" && i + 1 < argc) {
      read_after_ms = _wtoi(argv[++i]);
    } else if (a == L"--never-read") {
      read_after_ms = -1;
    }
  }
  if (!create_windows(x, y, width, height)) return 1;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  for (shown_picture& s : shown) DeleteObject(s.thumbnail);
  if (wic) wic->Release();
  OleUninitialize();
  return 0;
}
