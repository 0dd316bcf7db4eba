/*
 * Builds small picture files in memory for tests and wraps the Win32 file and clipboard calls that
 * tests need. PNG and JPEG come from the WIC encoder helper, while BMP and GIF bytes are written
 * out field by field, so a test can have headers without pixels or a set palette. Each clipboard
 * helper opens and closes the clipboard within one call, so none leaves it held between steps.
 */
#include "tests/clipboard/picture_fixtures_win32.h"

#include <wincodec.h>

#include <cstring>

#include "tests/support/wic_encoder_win32.h"

bgra_picture alpha_fixture() {
  return {3, 2, {0, 0, 255, 255,  0, 255, 0, 128,  255, 0, 0, 0,
                 255, 255, 255, 255,  0, 0, 0, 255,  30, 20, 10, 255}};
}

bgra_picture solid_picture(std::uint32_t width, std::uint32_t height, std::uint8_t blue,
                           std::uint8_t green, std::uint8_t red) {
  bgra_picture picture{width, height, {}};
  // Widening width before the multiply keeps the pixel count from overflowing 32 bits; each pixel
  // appends blue, green, red and opaque alpha, so the buffer ends at width x height x 4 bytes.
  for (std::size_t i = 0; i < std::size_t{width} * height; ++i)
    picture.pixels.insert(picture.pixels.end(), {blue, green, red, 255});
  return picture;
}

bytes png_of(const bgra_picture& picture) {
  bytes out;
  encode_picture(picture, GUID_ContainerFormatPng, out);
  return out;
}

bytes jpeg_of(const bgra_picture& picture) {
  bytes out;
  encode_picture(picture, GUID_ContainerFormatJpeg, out);
  return out;
}

namespace {
// Writes the low 16 bits little-endian; put32 writes its low half first, so 32-bit values are
// little-endian too.
void put16(bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(bytes& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
}  // namespace

bytes bmp_of(const bgra_picture& picture, bool with_pixels) {
  // Rows of 24-bit pixels are padded to a multiple of four bytes: width 3 gives 9 bytes, rounded
  // up to 12, so a 3 x 2 picture has an image of 24 bytes and a file size of 54 + 24 = 78.
  std::uint32_t stride = (picture.width * 3 + 3) & ~3u;
  std::uint32_t image = stride * picture.height;
  bytes out{'B', 'M'};
  // The file size counts the pixels only when they are written; 54 is the 14-byte file header plus
  // the 40-byte info header, and the fields after it are the reserved word, the pixel offset and
  // the info header size.
  put32(out, 54 + (with_pixels ? image : 0));
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, picture.width);
  put32(out, picture.height);
  put16(out, 1);
  put16(out, 24);
  // These are no compression, the image size, two resolution fields and zero palette counts.
  for (std::uint32_t v : {0u, image, 2835u, 2835u, 0u, 0u}) put32(out, v);
  if (!with_pixels) return out;
  // A positive height means bottom-up rows, so rows go out from the last picture row to the first;
  // the unsigned y-- > 0 stops after row 0.
  for (std::uint32_t y = picture.height; y-- > 0;) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = &picture.pixels[(std::size_t{y} * picture.width + x) * 4];
      out.insert(out.end(), {p[0], p[1], p[2]});
    }
    // Zero bytes pad each row to the stride, which is 3 per row for width 3.
    out.resize(out.size() + (stride - picture.width * 3), 0);
  }
  return out;
}

bytes gif_red_pixel(bool transparent) {
  // Header, 1 x 1 with a two-entry palette (red, blue), an optional graphic
  // control making entry 0 transparent, then one pixel of entry 0.
  const std::string head("GIF89a\x01\0\x01\0\x80\0\0\xFF\0\0\0\0\xFF", 19);
  const std::string control("\x21\xF9\x04\x01\0\0\0\0", 8);
  const std::string image("\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0\x3B", 16);
  // Without transparency the control block is left out and the image follows the header directly.
  std::string file = head + (transparent ? control : "") + image;
  return bytes(file.begin(), file.end());
}

std::string fixture_folder(const char* name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string folder = std::string(temp) + name;
  // When the folder already exists this call fails without effect, so the existing folder and its
  // files are reused.
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void write_file(const std::string& path, const bytes& content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  // CREATE_ALWAYS has already truncated the file, so empty content leaves an empty file.
  if (!content.empty()) WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
}

bytes read_file_bytes(const std::string& path) {
  bytes out;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A missing file gives empty bytes; only the low 32 bits of the size are read.
  if (file == INVALID_HANDLE_VALUE) return out;
  out.resize(GetFileSize(file, nullptr));
  DWORD read = 0;
  if (!out.empty()) ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &read, nullptr);
  CloseHandle(file);
  return out;
}

void put_text_on_clipboard(const wchar_t* text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  std::size_t size = (wcslen(text) + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(memory), text, size);
  GlobalUnlock(memory);
  // Once SetClipboardData succeeds the system owns the memory, so it is not freed here; the size
  // above includes the terminating null.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

std::wstring clipboard_unicode_text() {
  bytes data = clipboard_bytes(CF_UNICODETEXT);
  std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
  // The global block may be larger than the text, so the text is cut at its first null.
  return text.substr(0, text.find(L'\0'));
}

std::vector<UINT> clipboard_formats() {
  std::vector<UINT> formats;
  if (!OpenClipboard(nullptr)) return formats;
  // Enumeration starts from 0 and ends when the call returns 0.
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) formats.push_back(f);
  CloseClipboard();
  return formats;
}

bytes clipboard_bytes(UINT format) {
  bytes out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE data = GetClipboardData(format)) {
    const auto* first = static_cast<const std::uint8_t*>(GlobalLock(data));
    // Copies the whole global block, which may run past the data written into it.
    if (first) out.assign(first, first + GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return out;
}

std::string clipboard_format_name(UINT format) {
  char name[128] = {};
  if (GetClipboardFormatNameA(format, name, sizeof name) > 0) return name;
  // Predefined formats have no registered name, so CF_DIB, for example, comes back as #8.
  return "#" + std::to_string(format);
}
