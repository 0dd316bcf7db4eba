// The chat in the realistic bench: another process that, on every paste the
// bench tells it of, opens the clipboard and reads one format as a chat
// does when it pastes, then records what it got. Its window is the chat the
// bench's run types into, so that its reads are the chat's take.
//   paste_reader.exe dib|png|html|file MAPPING_NAME READY_EVENT_NAME
// "file" reads the file list (CF_HDROP) as a web-engine chat does: the
// listed file's bytes, read whole from the disk; its window then has the
// class of a Chromium-built chat's top-level window.
// It ends on WM_CLOSE, or when its mapping cannot be opened.
#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/paste_reader_protocol.h"

namespace {

paste_reader_shared* shared = nullptr;
UINT format = 0;
bool format_is_html = false;
bool format_is_file = false;
HWND window = nullptr;
// Set in main from the counter's frequency; until then now_ms returns raw ticks.
double ticks_per_ms = 1;

double now_ms() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / ticks_per_ms;
}

// PNG stores its integers most significant byte first.
std::uint32_t big_endian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Whether bytes hold a picture of the format, and its size.
bool check_dib(const unsigned char* bytes, SIZE_T size, paste_read_record& record) {
  // Rows are padded to 4 bytes: width 641 at 24 bits gives (15384 + 31) / 32 × 4 = 1924 bytes. A
  // negative height marks a top-down picture, so its absolute value counts the rows.
  if (size < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER header;
  std::memcpy(&header, bytes, sizeof header);
  if (header.biSize < sizeof header || header.biWidth <= 0 || header.biHeight == 0) return false;
  if (header.biBitCount != 24 && header.biBitCount != 32) return false;
  std::uint64_t stride = (static_cast<std::uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  std::uint64_t rows = header.biHeight < 0 ? -static_cast<std::int64_t>(header.biHeight) : header.biHeight;
  if (size < header.biSize + stride * rows) return false;
  record.width = header.biWidth;
  record.height = static_cast<std::int32_t>(rows);
  return true;
}

bool check_png(const unsigned char* bytes, SIZE_T size, paste_read_record& record) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 bytes cover the signature, chunk length and type, 13 bytes of IHDR data and their CRC. The
  // width sits at offset 16 and the height at 20.
  if (size < 33 || std::memcmp(bytes, signature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
  record.width = static_cast<std::int32_t>(big_endian(bytes + 16));
  record.height = static_cast<std::int32_t>(big_endian(bytes + 20));
  return record.width > 0 && record.height > 0;
}

bool check_html(const unsigned char* bytes, SIZE_T size) {
  const char* text = reinterpret_cast<const char*>(bytes);
  // Needs the "Version:" header, then finds "<img" in any case; OR-ing 0x20 lowers ASCII letters.
  if (size < 8 || std::strncmp(text, "Version:", 8) != 0) return false;
  for (SIZE_T i = 0; i + 4 <= size; ++i)
    if ((text[i] == '<') && (text[i + 1] | 0x20) == 'i' && (text[i + 2] | 0x20) == 'm' &&
        (text[i + 3] | 0x20) == 'g')
      return true;
  return false;
}

// A chat copies what it pasted: every byte is touched.
volatile unsigned checksum = 0;
void touch(const unsigned char* bytes, SIZE_T size) {
  unsigned sum = 0;
  for (SIZE_T i = 0; i < size; i += 64) sum += bytes[i];
  checksum = checksum + sum;
}

// The file the list names, read whole: a picture by its first bytes.
std::int32_t read_listed_file(HANDLE data, paste_read_record& record) {
  auto files = static_cast<HDROP>(GlobalLock(data));
  if (!files) return read_data_null;
  // The first call returns the name's length without its terminator. The second call writes the
  // terminator into the string's own trailing null.
  std::wstring path(DragQueryFileW(files, 0, nullptr, 0), L'\0');
  if (!path.empty()) DragQueryFileW(files, 0, &path[0], static_cast<UINT>(path.size() + 1));
  GlobalUnlock(data);
  std::wstring::size_type slash = path.find_last_of(L'\\');
  // Parses the leading digits of the file name, so "12.jpg" gives 12.
  record.file_number = _wtoi(path.c_str() + (slash == std::wstring::npos ? 0 : slash + 1));
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return read_not_a_picture;
  std::vector<unsigned char> bytes;
  unsigned char block[65536];
  DWORD got = 0;
  while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) bytes.insert(bytes.end(), block, block + got);
  CloseHandle(file);
  record.bytes = static_cast<std::uint32_t>(bytes.size());
  record.file_hash = paste_file_hash(bytes.data(), bytes.size());
  // The picture check is by leading bytes: FF D8 for JPEG, or the PNG or GIF signature.
  const bool picture = bytes.size() > 8 && ((bytes[0] == 0xFF && bytes[1] == 0xD8) ||
                                            std::memcmp(bytes.data(), "\x89PNG", 4) == 0 ||
                                            std::memcmp(bytes.data(), "GIF8", 4) == 0);
  return picture ? read_picture : read_not_a_picture;
}

std::int32_t read_data(HANDLE data, paste_read_record& record) {
  if (format_is_file) return read_listed_file(data, record);
  record.bytes = static_cast<std::uint32_t>(GlobalSize(data));
  auto* bytes = static_cast<const unsigned char*>(GlobalLock(data));
  if (!bytes) return read_data_null;
  touch(bytes, record.bytes);
  // CF_DIB, then HTML; any other format here is the registered PNG.
  bool ok = format == CF_DIB   ? check_dib(bytes, record.bytes, record)
            : format_is_html ? check_html(bytes, record.bytes)
                             : check_png(bytes, record.bytes, record);
  GlobalUnlock(data);
  return ok ? read_picture : read_not_a_picture;
}

void read_paste(int paste) {
  // The outcome starts as read_open_failed and stays so when the clipboard never opens.
  paste_read_record record{paste, read_open_failed, 0, 0, 0, 0, 0, 0, 0, 0};
  double start = now_ms();
  bool opened = false;
  while (!(opened = OpenClipboard(window)) && now_ms() - start < 200) Sleep(1);
  double open = now_ms();
  record.open_ms = static_cast<float>(open - start);
  if (opened) {
    if (!IsClipboardFormatAvailable(format)) {
      record.outcome = read_format_absent;
    } else {
      record.asked_at_ms = now_ms();
      HANDLE data = GetClipboardData(format);
      // Timed from the open, so it includes IsClipboardFormatAvailable as well.
      record.data_ms = static_cast<float>(now_ms() - open);
      record.outcome = data ? read_data(data, record) : read_data_null;
    }
    CloseClipboard();
  }
  // The record is stored before reads grows, with a barrier between, so the bench never counts a
  // record not yet written. Past 65536 reads only the count grows.
  std::int32_t n = shared->reads;
  if (n < paste_read_records) shared->records[n] = record;
  MemoryBarrier();
  shared->reads = n + 1;
}

LRESULT CALLBACK reader_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == paste_read_request) {
    read_paste(static_cast<int>(wparam));
    return 0;
  }
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Sets format_is_file and format_is_html as side effects. An unknown name gives 0, and main then
// exits with 2.
UINT format_named(const wchar_t* name) {
  if (std::wcscmp(name, L"dib") == 0) return CF_DIB;
  if (std::wcscmp(name, L"png") == 0) return RegisterClipboardFormatW(L"PNG");
  format_is_file = std::wcscmp(name, L"file") == 0;
  if (format_is_file) return CF_HDROP;
  format_is_html = std::wcscmp(name, L"html") == 0;
  if (format_is_html) return RegisterClipboardFormatW(L"HTML Format");
  return 0;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  // Expects the program name plus three arguments.
  if (!arguments || count != 4 || !(format = format_named(arguments[1]))) return 2;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  ticks_per_ms = static_cast<double>(frequency.QuadPart) / 1000.0;

  HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, arguments[2]);
  HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, arguments[3]);
  // Exits with 3 when the bench's named mapping or event cannot be opened.
  if (!mapping || !ready) return 3;
  shared = static_cast<paste_reader_shared*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!shared) return 3;

  WNDCLASSW window_class{};
  window_class.lpfnWndProc = reader_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = format_is_file ? L"Chrome_WidgetWin_1" : L"qqsend_bench_paste_reader";
  RegisterClassW(&window_class);
  // A message-only window: it is never shown but receives posted messages and can open the
  // clipboard.
  window = CreateWindowExW(0, window_class.lpszClassName, L"reader", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           window_class.hInstance, nullptr);
  if (!window) return 4;
  // The handle is stored before the event is set, so the bench reads it only once it is there.
  shared->reader_window = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(window));
  SetEvent(ready);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  UnmapViewOfFile(shared);
  CloseHandle(mapping);
  CloseHandle(ready);
  LocalFree(arguments);
  return 0;
}
