// The stand-in's copy of the picture, through OLE or the plain clipboard.
#include "tests/support/standin_picture_copy_win32.h"

#include <shlobj.h>

#include <cstring>
#include <utility>

#include "clipboard/clipboard_bitmaps.h"
#include "clipboard/html_clipboard_format.h"
#include "clipboard/picture_decoder_win32.h"
#include "clipboard/quick_png.h"
#include "runtime/wide_text_win32.h"
#include "tests/support/html_document_standin.h"

namespace {

// One format of the copy. Which field holds its content depends on its medium: bytes for HGLOBAL,
// stream and storage, and a GDI handle for the others. Once the handles are in a data object, its
// destructor deletes them.
struct offered_format {
  FORMATETC format{};
  std::vector<std::uint8_t> bytes;  // memory, stream and storage formats
  HENHMETAFILE metafile = nullptr;  // CF_ENHMETAFILE
  HBITMAP bitmap = nullptr;         // CF_BITMAP
  HMETAFILE old_metafile = nullptr; // CF_METAFILEPICT
  // A broken format is listed by EnumFormatEtc and found by QueryGetData, but its GetData returns
  // E_FAIL. On the plain clipboard it is put with a null handle, which the owner window never
  // renders.
  bool broken = false;
};

// A storage holding bytes as its stream "Contents".
IStorage* storage_of(const std::vector<std::uint8_t>& bytes) {
  // Builds the compound file in memory. The lock-bytes reference is dropped at the end because the
  // storage keeps its own. The result is null when the storage cannot be made, and a storage
  // without Contents when only the stream fails.
  ILockBytes* memory = nullptr;
  IStorage* storage = nullptr;
  IStream* contents = nullptr;
  if (SUCCEEDED(CreateILockBytesOnHGlobal(nullptr, TRUE, &memory)) &&
      SUCCEEDED(StgCreateDocfileOnILockBytes(memory, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                             &storage)) &&
      SUCCEEDED(storage->CreateStream(L"Contents", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                      &contents))) {
    contents->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    contents->Release();
  }
  if (memory) memory->Release();
  return storage;
}

// State shared between putting a copy and the later queries. standin_put_picture_copy resets made,
// requests and placed_object on each call.
std::vector<standin_made_format> made;
// Counts every GetData and GetDataHere call, including failing ones.
long requests = 0;
struct standin_data_object;
// The data object OLE holds. No reference is kept here; the object's destructor clears this
// pointer, so it never outlives the object.
standin_data_object* placed_object = nullptr;
// A message-only window created on first use and kept for the process. plain_sequence is the
// clipboard's sequence number just after the plain copy was closed.
HWND plain_owner = nullptr;
DWORD plain_sequence = 0;

HGLOBAL global_copy(const std::vector<std::uint8_t>& bytes) {
  // Empty bytes still get a one-byte block, so a valid handle is returned; nothing is copied into
  // it.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
  if (!memory) return nullptr;
  if (!bytes.empty()) std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  return memory;
}

// The copy as a data object rendered on request, as OLE's clipboard does
// for a component that puts its copy with OleSetClipboard.
struct standin_data_object final : IDataObject {
  // Starts at 1 for the creator. put_through_ole releases that reference once OLE holds its own.
  ULONG references = 1;
  std::vector<offered_format> offered;

  ~standin_data_object() {
    for (offered_format& format : offered) {
      if (format.metafile) DeleteEnhMetaFile(format.metafile);
      if (format.bitmap) DeleteObject(format.bitmap);
      if (format.old_metafile) DeleteMetaFile(format.old_metafile);
    }
    if (placed_object == this) placed_object = nullptr;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references;
    if (!left) delete this;
    return left;
  }
  // Matches on the clipboard format and any shared medium bit, ignoring aspect, index and device;
  // the first match wins. For example, asking CF_DIB with TYMED_HGLOBAL|TYMED_ISTREAM finds the
  // HGLOBAL entry.
  const offered_format* find(const FORMATETC& asked) const {
    for (const offered_format& format : offered)
      if (format.format.cfFormat == asked.cfFormat && (format.format.tymed & asked.tymed)) return &format;
    return nullptr;
  }
  // Each call renders a fresh medium that the caller owns, so repeated reads of one format are
  // independent. The medium is zeroed first, so a failure leaves it as TYMED_NULL.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* asked, STGMEDIUM* medium) override {
    ++requests;
    *medium = STGMEDIUM{};
    const offered_format* format = find(*asked);
    if (!format) return DV_E_FORMATETC;
    if (format->broken) return E_FAIL;
    // The switch goes by the offered medium, so the medium returned is the offered one even when
    // the caller allowed several.
    switch (format->format.tymed) {
      case TYMED_HGLOBAL:
        medium->hGlobal = global_copy(format->bytes);
        break;
      case TYMED_ISTREAM: {
        if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &medium->pstm))) return E_OUTOFMEMORY;
        medium->pstm->Write(format->bytes.data(), static_cast<ULONG>(format->bytes.size()), nullptr);
        LARGE_INTEGER start{};
        // Rewinds the stream so the reader starts at the first byte rather than after the written
        // data.
        medium->pstm->Seek(start, STREAM_SEEK_SET, nullptr);
        break;
      }
      case TYMED_ENHMF:
        medium->hEnhMetaFile = CopyEnhMetaFileW(format->metafile, nullptr);
        break;
      case TYMED_GDI:
        // Duplicated so the reader may delete its bitmap while this object keeps the original.
        medium->hBitmap = static_cast<HBITMAP>(OleDuplicateData(format->bitmap, CF_BITMAP, 0));
        break;
      case TYMED_MFPICT: {
        // Anisotropic mode with zero extents gives the picture no suggested size.
        METAFILEPICT picture{MM_ANISOTROPIC, 0, 0, CopyMetaFileW(format->old_metafile, nullptr)};
        medium->hMetaFilePict = GlobalAlloc(GMEM_MOVEABLE, sizeof picture);
        std::memcpy(GlobalLock(medium->hMetaFilePict), &picture, sizeof picture);
        GlobalUnlock(medium->hMetaFilePict);
        break;
      }
      case TYMED_ISTORAGE:
        medium->pstg = storage_of(format->bytes);
        break;
      default:
        return DV_E_TYMED;
    }
    medium->tymed = format->format.tymed;
    return S_OK;
  }
  // Counted as a request even though it is not supported.
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override {
    ++requests;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* asked) override {
    return find(*asked) ? S_OK : DV_E_FORMATETC;
  }
  // Clears ptd before reporting E_NOTIMPL, so the caller never sees an uninitialized pointer.
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  // Lists every offered format in order, the broken one included, and only for reading.
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    for (const offered_format& format : offered) formats.push_back(format.format);
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), out);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
};

// Files of 0x40000000 bytes (1 GiB) or more are refused, so the size fits ReadFile's DWORD. A
// short read fails, while an empty file succeeds with no bytes.
bool read_file(const std::wstring& path, std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool read = GetFileSizeEx(file, &size) && size.QuadPart < 0x40000000;
  if (read) {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    read = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                             got == bytes.size());
  }
  CloseHandle(file);
  return read;
}

// standin.picture, when it has pixels, takes precedence over the file src names.
bool picture_of(const std::wstring& src, bgra_picture& picture) {
  if (!standin.picture.pixels.empty()) {
    picture = standin.picture;
    return true;
  }
  std::vector<std::uint8_t> bytes;
  return read_file(src, bytes) && decode_picture(bytes, picture) == decode_result::decoded;
}

// The picture drawn into an enhanced metafile, as a drawing program's copy holds it.
HENHMETAFILE metafile_of(const bgra_picture& picture, const std::vector<std::uint8_t>& dib) {
  // dib is the CF_DIB bytes. Its pixels are taken as starting right after the header's biSize
  // bytes. A null file name gives a metafile held in memory.
  HDC drawing = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  if (!drawing) return nullptr;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  const int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
  StretchDIBits(drawing, 0, 0, width, height, 0, 0, width, height, dib.data() + info->bmiHeader.biSize, info,
                DIB_RGB_COLORS, SRCCOPY);
  return CloseEnhMetaFile(drawing);
}

// The negative height marks the rows as top-down, so pixels row 0 is the top row. The bitmap is
// screen-compatible, so its depth is the display's.
HBITMAP bitmap_of(const bgra_picture& picture) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, static_cast<int>(picture.width), static_cast<int>(picture.height));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), static_cast<LONG>(picture.width), -static_cast<LONG>(picture.height),
                    1, 32, BI_RGB, 0, 0, 0, 0, 0};
  SetDIBits(screen, bitmap, 0, picture.height, picture.pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

// The raw device rows, bmWidthBytes times bmHeight bytes, in the bitmap's own depth.
std::vector<std::uint8_t> bitmap_bits(HBITMAP bitmap) {
  BITMAP shape{};
  GetObjectW(bitmap, sizeof shape, &shape);
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(shape.bmWidthBytes) * shape.bmHeight);
  GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
  return bits;
}

// The same top-down 32-bit header as bitmap_of, drawn into a Windows metafile held in memory.
HMETAFILE old_metafile_of(const bgra_picture& picture) {
  HDC drawing = CreateMetaFileW(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), static_cast<LONG>(picture.width), -static_cast<LONG>(picture.height),
                    1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
  StretchDIBits(drawing, 0, 0, width, height, 0, 0, width, height, picture.pixels.data(), &info, DIB_RGB_COLORS,
                SRCCOPY);
  return CloseMetaFile(drawing);
}

std::vector<std::uint8_t> old_metafile_bits(HMETAFILE metafile) {
  // The first call, with no buffer, returns the size and the second fills the buffer; a size of
  // zero gives an empty vector.
  std::vector<std::uint8_t> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
  return bits;
}

std::vector<std::uint8_t> metafile_bits(HENHMETAFILE metafile) {
  std::vector<std::uint8_t> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
  return bits;
}

// Content aspect, lindex -1 for the whole data, and no target device.
FORMATETC format_of(UINT format, DWORD medium) {
  return FORMATETC{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, medium};
}

// Every format of the copy; the metafile's handle belongs to the caller.
std::vector<offered_format> formats_of(const std::wstring& src, const bgra_picture& picture) {
  std::vector<offered_format> formats(4);
  std::string html = build_html_clipboard_format(wide_to_utf8(src));
  formats[0].format = format_of(RegisterClipboardFormatA("HTML Format"), TYMED_HGLOBAL);
  // The size is one more than the string's, so the terminating NUL is included.
  formats[0].bytes.assign(html.c_str(), html.c_str() + html.size() + 1);
  formats[1].format = format_of(CF_DIB, TYMED_HGLOBAL);
  formats[1].bytes = make_dib(picture);
  formats[2].format = format_of(RegisterClipboardFormatA("PNG"), TYMED_ISTREAM);
  formats[2].bytes = make_quick_png(picture);
  formats[3].format = format_of(CF_ENHMETAFILE, TYMED_ENHMF);
  // Drawn from formats[1]'s DIB, so the DIB must be made first.
  formats[3].metafile = metafile_of(picture, formats[1].bytes);
  if (standin.copy_every_medium && standin.picture_copy == standin_picture_copy::ole) {
    formats.resize(7);
    formats[4].format = format_of(CF_BITMAP, TYMED_GDI);
    formats[4].bitmap = bitmap_of(picture);
    formats[5].format = format_of(CF_METAFILEPICT, TYMED_MFPICT);
    formats[5].old_metafile = old_metafile_of(picture);
    formats[6].format = format_of(RegisterClipboardFormatA("Embed Source"), TYMED_ISTORAGE);
    // The Embed Source storage's Contents holds the same bytes as the HTML format.
    formats[6].bytes = formats[0].bytes;
  }
  if (standin.broken_format != standin_broken_format::none) {
    offered_format broken;
    broken.format = format_of(standin_broken_clipboard_format(),
                              standin.broken_format == standin_broken_format::file_medium ? TYMED_FILE : TYMED_HGLOBAL);
    broken.broken = true;
    formats.push_back(broken);
  }
  return formats;
}

void note_made(const std::vector<offered_format>& formats) {
  // Names in formats_of's index order. The loop stops at the first broken format, which is the
  // last one, so the index stays below seven and the broken format is not recorded.
  static const char* const names[] = {"HTML Format", "CF_DIB", "PNG", "CF_ENHMETAFILE", "CF_BITMAP",
                                      "CF_METAFILEPICT", "Embed Source"};
  made.clear();
  for (std::size_t i = 0; i < formats.size() && !formats[i].broken; ++i) {
    standin_made_format format;
    format.name = names[i];
    format.medium = formats[i].format.tymed;
    // A metafile's bits, a bitmap's raw rows, an old metafile's bits, or otherwise the bytes (for
    // a storage, its Contents).
    format.bytes = formats[i].metafile       ? metafile_bits(formats[i].metafile)
                   : formats[i].bitmap       ? bitmap_bits(formats[i].bitmap)
                   : formats[i].old_metafile ? old_metafile_bits(formats[i].old_metafile)
                                             : formats[i].bytes;
    made.push_back(std::move(format));
  }
}

// Retries up to 50 times, 10 ms apart, only while the clipboard cannot be opened. If placing
// fails, the Release drops the count to zero and the destructor frees the handles.
bool put_through_ole(std::vector<offered_format> formats) {
  auto* object = new standin_data_object;
  object->offered = std::move(formats);
  HRESULT placed = E_FAIL;
  for (int attempt = 0; attempt < 50 && (placed = OleSetClipboard(object)) == CLIPBRD_E_CANT_OPEN; ++attempt)
    Sleep(10);
  if (SUCCEEDED(placed)) placed_object = object;
  object->Release();
  return SUCCEEDED(placed);
}

LRESULT CALLBACK plain_owner_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The broken format is never rendered: its reader gets nothing.
  if (message == WM_RENDERFORMAT || message == WM_RENDERALLFORMATS) return 0;
  return DefWindowProcW(window, message, wparam, lparam);
}

// The window is made once and cached, so its class is registered only on the first call.
// HWND_MESSAGE makes it message-only.
HWND plain_window() {
  if (plain_owner) return plain_owner;
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = plain_owner_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"qqsend_standin_clipboard";
  RegisterClassW(&window_class);
  plain_owner = CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                window_class.hInstance, nullptr);
  return plain_owner;
}

// The plain copy never holds the three OLE-only formats, so every format is either a metafile or
// bytes. The PNG's bytes go out as an HGLOBAL even though its entry says ISTREAM.
bool put_on_plain_clipboard(std::vector<offered_format> formats) {
  HWND window = plain_window();
  bool opened = false;
  for (int attempt = 0; attempt < 50 && !(opened = OpenClipboard(window) != FALSE); ++attempt) Sleep(10);
  if (!opened) return false;
  // EmptyClipboard makes the window the clipboard's owner, which standin_picture_copy_on_clipboard
  // checks.
  bool put = EmptyClipboard() != FALSE;
  for (offered_format& format : formats) {
    HANDLE data = format.broken ? nullptr
                  : format.metafile ? static_cast<HANDLE>(std::exchange(format.metafile, nullptr))
                                    : global_copy(format.bytes);
    // put is combined after the call, so every format is still put after one fails. A broken
    // format's null result does not count as a failure.
    put = (SetClipboardData(format.format.cfFormat, data) != nullptr || format.broken) && put;
  }
  CloseClipboard();
  // Read after closing, so the number reflects this copy. Any later change to the clipboard gives
  // a different number.
  plain_sequence = GetClipboardSequenceNumber();
  for (offered_format& format : formats)
    if (format.metafile) DeleteEnhMetaFile(format.metafile);
  return put;
}

}  // namespace

// The state is reset first, so a call that fails leaves made empty and requests at zero. note_made
// runs before putting, because putting moves the formats and hands their handles over.
bool standin_put_picture_copy(const std::wstring& src) {
  requests = 0;
  placed_object = nullptr;
  made.clear();
  bgra_picture picture;
  if (!picture_of(src, picture)) return false;
  std::vector<offered_format> formats = formats_of(src, picture);
  note_made(formats);
  if (standin.picture_copy == standin_picture_copy::ole) return put_through_ole(std::move(formats));
  return put_on_plain_clipboard(std::move(formats));
}

const std::vector<standin_made_format>& standin_picture_copy_made() { return made; }

// For OLE, the placed object must still be the current clipboard. For the plain copy, the window
// must still own the clipboard and the sequence number must be unchanged.
bool standin_picture_copy_on_clipboard() {
  if (standin.picture_copy == standin_picture_copy::ole)
    return placed_object && OleIsCurrentClipboard(placed_object) == S_OK;
  return plain_owner && GetClipboardOwner() == plain_owner && GetClipboardSequenceNumber() == plain_sequence;
}

long standin_picture_copy_requests() { return requests; }

// Registering the same name returns the same id, so the offered format and its readers agree.
UINT standin_broken_clipboard_format() { return RegisterClipboardFormatA("QQSend Stand-in Broken"); }
