// A reader of the clipboard in a process of its own, for the tests of the
// take-over: writes what it got of every format to OUT.
//   clipboard_reader plain OUT [--no-window]   every format through the
//                     plain clipboard, opened with a window of its own or none
//   clipboard_reader ole OUT                   every format OleGetClipboard's
//                     data object lists, through GetData in the medium listed
//   clipboard_reader marks OUT                 only the marks for clipboard
//                     tools and the history, through the plain clipboard
//   clipboard_reader hold MS                   holds the clipboard open MS ms
// OUT: "pid N\n", then per format "NAME MEDIUM SIZE\n", SIZE bytes and "\n".
// NAME is the registered name or CF_ and the standard one's name; MEDIUM the
// TYMED value it came in (1 for the plain clipboard's memory). The bytes:
// memory and streams as they are, a metafile's bits, a bitmap's pixels,
// a storage's stream "Contents".
// Exit code 0, or 1 when the clipboard or the data object was not to be had.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string name_of(UINT format) {
  static const struct {
    UINT format;
    const char* name;
  } standard[] = {{CF_TEXT, "CF_TEXT"},       {CF_BITMAP, "CF_BITMAP"},   {CF_METAFILEPICT, "CF_METAFILEPICT"},
                  {CF_OEMTEXT, "CF_OEMTEXT"}, {CF_DIB, "CF_DIB"},         {CF_PALETTE, "CF_PALETTE"},
                  {CF_UNICODETEXT, "CF_UNICODETEXT"}, {CF_ENHMETAFILE, "CF_ENHMETAFILE"},
                  {CF_LOCALE, "CF_LOCALE"},   {CF_DIBV5, "CF_DIBV5"}};
  for (const auto& known : standard)
    if (known.format == format) return known.name;
  char name[256];
  int length = GetClipboardFormatNameA(format, name, sizeof name);
  return length > 0 ? std::string(name, length) : "#" + std::to_string(format);
}

std::vector<unsigned char> global_bytes(HGLOBAL memory) {
  std::vector<unsigned char> bytes(GlobalSize(memory));
  if (const void* source = GlobalLock(memory)) {
    std::memcpy(bytes.data(), source, bytes.size());
    GlobalUnlock(memory);
  }
  return bytes;
}

std::vector<unsigned char> metafile_bytes(HENHMETAFILE metafile) {
  std::vector<unsigned char> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}

std::vector<unsigned char> old_metafile_bytes(HGLOBAL picture_memory) {
  std::vector<unsigned char> bytes;
  if (auto* picture = static_cast<METAFILEPICT*>(GlobalLock(picture_memory))) {
    bytes.resize(GetMetaFileBitsEx(picture->hMF, 0, nullptr));
    GetMetaFileBitsEx(picture->hMF, static_cast<UINT>(bytes.size()), bytes.data());
    GlobalUnlock(picture_memory);
  }
  return bytes;
}

std::vector<unsigned char> bitmap_bytes(HBITMAP bitmap) {
  BITMAP shape{};
  GetObjectW(bitmap, sizeof shape, &shape);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(shape.bmWidthBytes) * shape.bmHeight);
  GetBitmapBits(bitmap, static_cast<LONG>(bytes.size()), bytes.data());
  return bytes;
}

std::vector<unsigned char> stream_bytes(IStream* stream) {
  STATSTG status{};
  stream->Stat(&status, STATFLAG_NONAME);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(status.cbSize.QuadPart));
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  ULONG read = 0;
  if (!bytes.empty()) stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  bytes.resize(read);
  return bytes;
}

// The storage's stream "Contents".
std::vector<unsigned char> storage_contents(IStorage* storage) {
  IStream* contents = nullptr;
  if (FAILED(storage->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &contents))) return {};
  std::vector<unsigned char> bytes = stream_bytes(contents);
  contents->Release();
  return bytes;
}

void write_record(FILE* out, UINT format, DWORD medium, const std::vector<unsigned char>& bytes) {
  std::fprintf(out, "%s %lu %lu\n", name_of(format).c_str(), static_cast<unsigned long>(medium),
               static_cast<unsigned long>(bytes.size()));
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fputc('\n', out);
}

int read_marks(FILE* out) {
  if (!OpenClipboard(nullptr)) return 1;
  for (const char* name : {"CanIncludeInClipboardHistory", "CanUploadToCloudClipboard", "Clipboard Viewer Ignore",
                           "ExcludeClipboardContentFromMonitorProcessing"}) {
    UINT format = RegisterClipboardFormatA(name);
    HANDLE data = GetClipboardData(format);
    write_record(out, format, data ? TYMED_HGLOBAL : TYMED_NULL, data ? global_bytes(data) : std::vector<unsigned char>());
  }
  CloseClipboard();
  return 0;
}

int read_plain(FILE* out, bool with_window) {
  HWND window = with_window ? CreateWindowExW(0, L"STATIC", L"reader", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                              nullptr, nullptr)
                            : nullptr;
  bool opened = false;
  for (int attempt = 0; attempt < 100 && !(opened = OpenClipboard(window) != FALSE); ++attempt) Sleep(10);
  if (!opened) return 1;
  for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
    HANDLE data = GetClipboardData(format);
    std::vector<unsigned char> bytes;
    if (data && format == CF_ENHMETAFILE) bytes = metafile_bytes(static_cast<HENHMETAFILE>(data));
    else if (data && format == CF_METAFILEPICT) bytes = old_metafile_bytes(data);
    else if (data && format == CF_BITMAP) bytes = bitmap_bytes(static_cast<HBITMAP>(data));
    else if (data && format != CF_PALETTE) bytes = global_bytes(data);
    write_record(out, format, data ? TYMED_HGLOBAL : TYMED_NULL, bytes);
  }
  CloseClipboard();
  return 0;
}

int read_ole(FILE* out) {
  OleInitialize(nullptr);
  IDataObject* data = nullptr;
  IEnumFORMATETC* formats = nullptr;
  if (FAILED(OleGetClipboard(&data)) || !data || FAILED(data->EnumFormatEtc(DATADIR_GET, &formats)) || !formats)
    return 1;
  FORMATETC format;
  ULONG count = 0;
  while (formats->Next(1, &format, &count) == S_OK && count == 1) {
    STGMEDIUM medium{};
    std::vector<unsigned char> bytes;
    if (SUCCEEDED(data->GetData(&format, &medium))) {
      if (medium.tymed == TYMED_HGLOBAL) bytes = global_bytes(medium.hGlobal);
      if (medium.tymed == TYMED_ISTREAM) bytes = stream_bytes(medium.pstm);
      if (medium.tymed == TYMED_ENHMF) bytes = metafile_bytes(medium.hEnhMetaFile);
      if (medium.tymed == TYMED_MFPICT) bytes = old_metafile_bytes(medium.hMetaFilePict);
      if (medium.tymed == TYMED_GDI && format.cfFormat == CF_BITMAP) bytes = bitmap_bytes(medium.hBitmap);
      if (medium.tymed == TYMED_ISTORAGE) bytes = storage_contents(medium.pstg);
      write_record(out, format.cfFormat, medium.tymed, bytes);
      ReleaseStgMedium(&medium);
    } else {
      write_record(out, format.cfFormat, TYMED_NULL, bytes);
    }
    if (format.ptd) CoTaskMemFree(format.ptd);
  }
  formats->Release();
  data->Release();
  OleUninitialize();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  if (mode == "hold") {
    // With a window: Wine lets a second opener without one in.
    HWND window = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    bool opened = false;
    for (int attempt = 0; attempt < 200 && !(opened = OpenClipboard(window) != FALSE); ++attempt) Sleep(10);
    if (!opened) return 1;
    Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    CloseClipboard();
    return 0;
  }
  FILE* out = std::fopen(argv[2], "wb");
  if (!out) return 2;
  std::fprintf(out, "pid %lu\n", GetCurrentProcessId());
  int result = mode == "ole"     ? read_ole(out)
               : mode == "marks" ? read_marks(out)
                                 : read_plain(out, !(argc > 3 && std::strcmp(argv[3], "--no-window") == 0));
  std::fclose(out);
  return result;
}
