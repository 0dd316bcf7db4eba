// The component's copy taken over by the program's own data object.
#include "clipboard/component_takeover_win32.h"

#include <windows.h>

#include <cstring>
#include <utility>
#include <vector>

#include "clipboard/clipboard_access_win32.h"
#include "runtime/holders_win32.h"
#include "runtime/runtime_win32.h"

namespace {

// One format as the component offered it, and its data as the program now
// holds it: bytes (served in global memory or a stream), a storage, a GDI
// object, an enhanced metafile or a metafile picture.
struct taken_format {
  FORMATETC offered{};               // ptd points into target_device
  std::vector<BYTE> target_device;
  DWORD held = TYMED_NULL;
  global_memory bytes;
  SIZE_T size = 0;
  com_reference<IStorage> storage;
  gdi_holder gdi;
  enhanced_metafile enhanced;
  metafile_picture picture;
  bool mark = false;  // read by clipboard tools, not by a chat taking the picture
};

// They name the component's object, its window and how OLE keeps it: the
// program's own object brings its own.
bool is_left_out(CLIPFORMAT format) {
  static const char* const names[] = {"DataObject", "Ole Private Data", "Wine Marshalled DataObject",
                                      "OleClipboardPersistOnFlush"};
  char name[64];
  int length = GetClipboardFormatNameA(format, name, sizeof name);
  if (length <= 0) return false;
  for (const char* left_out : names)
    if (std::strcmp(name, left_out) == 0) return true;
  return false;
}

// Tools that honour them skip the copy, so that the chat's read is the one
// heard; each holds a DWORD 0.
const char* const mark_names[] = {"CanIncludeInClipboardHistory", "CanUploadToCloudClipboard",
                                  "Clipboard Viewer Ignore", "ExcludeClipboardContentFromMonitorProcessing"};

bool is_mark(CLIPFORMAT format) {
  for (const char* name : mark_names)
    if (format == RegisterClipboardFormatA(name)) return true;
  return false;
}

constexpr DWORD byte_media = TYMED_HGLOBAL | TYMED_ISTREAM;

// A format offered without a medium (Wine lists some of the plain
// clipboard's that way) is read in the one the plain clipboard keeps it in.
DWORD offered_media(const FORMATETC& format) {
  if (format.tymed != TYMED_NULL) return format.tymed;
  switch (format.cfFormat) {
    case CF_BITMAP: case CF_PALETTE: return TYMED_GDI;
    case CF_ENHMETAFILE: return TYMED_ENHMF;
    case CF_METAFILEPICT: return TYMED_MFPICT;
    default: return TYMED_HGLOBAL;
  }
}

DWORD medium_to_take(DWORD offered) {
  for (DWORD medium : {TYMED_HGLOBAL, TYMED_ISTREAM, TYMED_ISTORAGE, TYMED_GDI, TYMED_ENHMF, TYMED_MFPICT})
    if (offered & medium) return medium;
  return TYMED_NULL;
}

global_memory copy_of_memory(const void* source, SIZE_T size) {
  global_memory copy(GlobalAlloc(GMEM_MOVEABLE, size ? size : 1));
  if (!copy) return copy;
  void* target = GlobalLock(copy.get());
  if (!target) return global_memory();
  if (size) std::memcpy(target, source, size);
  GlobalUnlock(copy.get());
  return copy;
}

global_memory copy_of_global(HGLOBAL source, SIZE_T size) {
  const void* bytes = GlobalLock(source);
  if (!bytes && size) return global_memory();
  global_memory copy = copy_of_memory(bytes, size);
  if (bytes) GlobalUnlock(source);
  return copy;
}

// The stream's bytes from its start, as OLE reads them for the plain clipboard.
bool read_stream(IStream& stream, taken_format& taken) {
  STATSTG status{};
  if (FAILED(stream.Stat(&status, STATFLAG_NONAME)) || status.cbSize.QuadPart > 0x7FFFFFFF) return false;
  auto size = static_cast<ULONG>(status.cbSize.QuadPart);
  global_memory memory(GlobalAlloc(GMEM_MOVEABLE, size ? size : 1));
  void* target = memory ? GlobalLock(memory.get()) : nullptr;
  if (!target) return false;
  LARGE_INTEGER start{};
  ULONG read = 0;
  bool whole = SUCCEEDED(stream.Seek(start, STREAM_SEEK_SET, nullptr)) &&
               (size == 0 || (SUCCEEDED(stream.Read(target, size, &read)) && read == size));
  GlobalUnlock(memory.get());
  if (!whole) return false;
  taken.bytes = std::move(memory);
  taken.size = size;
  return true;
}

// A METAFILEPICT in memory of its own, naming a copy of the metafile.
HGLOBAL copy_of_metafile_picture(HGLOBAL source) {
  const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(source));
  if (!picture) return nullptr;
  METAFILEPICT copy = *picture;
  GlobalUnlock(source);
  copy.hMF = CopyMetaFileW(copy.hMF, nullptr);
  if (!copy.hMF) return nullptr;
  metafile_picture held(copy_of_memory(&copy, sizeof copy).release());
  if (!held) DeleteMetaFile(copy.hMF);
  return held.release();
}

com_reference<IStorage> new_storage() {
  com_reference<ILockBytes> bytes;
  com_reference<IStorage> storage;
  if (SUCCEEDED(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.out())))
    StgCreateDocfileOnILockBytes(bytes.get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                 storage.out());
  return storage;
}

// The medium's data into taken, in a copy of the program's own: the
// component's object and whatever its medium points into go right after.
bool hold_medium(const STGMEDIUM& medium, CLIPFORMAT format, taken_format& taken) {
  switch (medium.tymed) {
    case TYMED_HGLOBAL:
      taken.size = GlobalSize(medium.hGlobal);
      taken.bytes = copy_of_global(medium.hGlobal, taken.size);
      return static_cast<bool>(taken.bytes);
    case TYMED_ISTREAM:
      return medium.pstm && read_stream(*medium.pstm, taken);
    case TYMED_ISTORAGE:
      taken.storage = new_storage();
      return medium.pstg && taken.storage && SUCCEEDED(medium.pstg->CopyTo(0, nullptr, nullptr, taken.storage.get()));
    case TYMED_GDI:
      taken.gdi.reset(static_cast<HGDIOBJ>(OleDuplicateData(medium.hBitmap, format, 0)));
      return static_cast<bool>(taken.gdi);
    case TYMED_ENHMF:
      taken.enhanced.reset(CopyEnhMetaFileW(medium.hEnhMetaFile, nullptr));
      return static_cast<bool>(taken.enhanced);
    case TYMED_MFPICT:
      taken.picture.reset(copy_of_metafile_picture(medium.hMetaFilePict));
      return static_cast<bool>(taken.picture);
    default:
      return false;
  }
}

// Wine's OLE reads no CF_DIB, CF_DIBV5 or CF_METAFILEPICT of a copy put
// with SetClipboardData; the plain clipboard, still holding the component's
// copy, gives them as that copy holds them.
bool take_from_plain_clipboard(CLIPFORMAT format, taken_format& taken) {
  clipboard_open clipboard;
  HANDLE data = clipboard.is_open() ? GetClipboardData(format) : nullptr;
  if (!data) return false;
  STGMEDIUM medium{};
  switch (format) {
    case CF_BITMAP: case CF_PALETTE: medium.tymed = TYMED_GDI; break;
    case CF_ENHMETAFILE: medium.tymed = TYMED_ENHMF; break;
    case CF_METAFILEPICT: medium.tymed = TYMED_MFPICT; break;
    default: medium.tymed = TYMED_HGLOBAL;
  }
  medium.hGlobal = data;
  if (!hold_medium(medium, format, taken)) return false;
  taken.held = medium.tymed;
  return true;
}

// A call that needs the clipboard, tried again while another program holds it.
template <typename Call>
HRESULT with_clipboard_tries(Call call) {
  HRESULT result = CLIPBRD_E_CANT_OPEN;
  for (int attempt = 0; result == CLIPBRD_E_CANT_OPEN && clipboard_retry_pause(attempt); ++attempt)
    result = call();
  return result;
}

takeover_failure take_format(IDataObject& source, const FORMATETC& offered, taken_format& taken) {
  DWORD media = offered_media(offered);
  DWORD medium = medium_to_take(media);
  if (medium == TYMED_NULL) return takeover_failure::format_unreadable;
  FORMATETC asked = offered;
  asked.tymed = medium;
  storage_medium data;
  HRESULT got = with_clipboard_tries([&] { return source.GetData(&asked, data.out()); });
  if (got == CLIPBRD_E_CANT_OPEN) return takeover_failure::clipboard_busy;
  if (SUCCEEDED(got) && hold_medium(data.get(), offered.cfFormat, taken))
    taken.held = data.get().tymed;
  else if (!take_from_plain_clipboard(offered.cfFormat, taken))
    return takeover_failure::format_unreadable;
  // Offered again in the media it was offered in that the program can serve
  // from what it holds: bytes as memory or a stream, the rest as they came.
  DWORD servable = taken.held == TYMED_HGLOBAL || taken.held == TYMED_ISTREAM ? byte_media : taken.held;
  taken.offered.tymed = (media & servable) ? (media & servable) : taken.held;
  return takeover_failure::none;
}

void keep_target_device(const FORMATETC& offered, taken_format& taken) {
  taken.offered = offered;
  taken.offered.ptd = nullptr;
  if (!offered.ptd || offered.ptd->tdSize < sizeof(DVTARGETDEVICE)) return;
  const auto* first = reinterpret_cast<const BYTE*>(offered.ptd);
  taken.target_device.assign(first, first + offered.ptd->tdSize);
  taken.offered.ptd = reinterpret_cast<DVTARGETDEVICE*>(taken.target_device.data());
}

struct target_device_release {
  DVTARGETDEVICE* device;
  ~target_device_release() {
    if (device) CoTaskMemFree(device);
  }
};

takeover_failure take_formats(std::vector<taken_format>& formats) {
  com_reference<IDataObject> source;
  HRESULT got = with_clipboard_tries([&] { return OleGetClipboard(source.out()); });
  com_reference<IEnumFORMATETC> offered;
  if (SUCCEEDED(got) && source)
    got = with_clipboard_tries([&] { return source->EnumFormatEtc(DATADIR_GET, offered.out()); });
  if (got == CLIPBRD_E_CANT_OPEN) return takeover_failure::clipboard_busy;
  if (FAILED(got) || !offered) return takeover_failure::nothing_to_take;
  FORMATETC format{};
  ULONG count = 0;
  while (offered->Next(1, &format, &count) == S_OK && count == 1) {
    target_device_release device{format.ptd};
    if (is_left_out(format.cfFormat) || is_mark(format.cfFormat)) continue;
    formats.emplace_back();
    taken_format& taken = formats.back();
    keep_target_device(format, taken);
    takeover_failure failure = take_format(*source.get(), format, taken);
    if (failure != takeover_failure::none) return failure;
  }
  return formats.empty() ? takeover_failure::nothing_to_take : takeover_failure::none;
}

const DWORD mark_value = 0;

void add_marks(std::vector<taken_format>& formats) {
  for (const char* name : mark_names) {
    taken_format mark;
    mark.offered = FORMATETC{static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name)), nullptr, DVASPECT_CONTENT, -1,
                             TYMED_HGLOBAL};
    mark.held = TYMED_HGLOBAL;
    mark.size = sizeof mark_value;
    mark.bytes = copy_of_memory(&mark_value, sizeof mark_value);
    mark.mark = true;
    formats.push_back(std::move(mark));
  }
}

// Put with their data as soon as the object is on the clipboard: a tool
// that reads a mark makes no request of the program's object.
void put_marks_at_once() {
  clipboard_open clipboard;
  if (!clipboard.is_open()) return;
  for (const char* name : mark_names)
    set_clipboard_bytes(RegisterClipboardFormatA(name), &mark_value, sizeof mark_value);
}

// The reader of a request. Inside a render for the plain clipboard (a
// message sent by the reader's thread), the process of the window that
// holds the clipboard open; for a call through COM, the calling thread's
// process (Windows; Wine implements no CoGetCallerTID, and such a reader
// stays unknown); for a reader on this thread, the window holding the
// clipboard open.
std::uint32_t requesting_process() {
  if (InSendMessage()) return clipboard_reader_process();
  DWORD thread = 0;
  HRESULT caller = CoGetCallerTID(&thread);
  if ((caller == S_OK || caller == S_FALSE) && thread != 0 && thread != static_cast<DWORD>(-1)) {
    kernel_handle handle(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, thread));
    if (handle)
      if (DWORD process = GetProcessIdOfThread(handle.get())) return process;
  }
  return clipboard_reader_process();
}

class taken_copy;
// The copy taken over last while it lives, for the flush at exit; cleared
// by its destructor, so never a dangling pointer.
taken_copy* last_copy = nullptr;
bool flushing = false;

class format_list;

// Lives as long as anyone holds a reference: OLE while the clipboard holds
// it, a reader's call while it runs, an enumerator of its formats.
class taken_copy final : public IDataObject {
 public:
  taken_copy(std::vector<taken_format> taken, std::uint32_t serial) : formats(std::move(taken)), offer(serial) {}

  const std::vector<taken_format>& offered() const { return formats; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
      *out = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* asked, STGMEDIUM* medium) override {
    if (!asked || !medium) return E_INVALIDARG;
    *medium = STGMEDIUM{};
    com_reference<taken_copy> alive(kept());
    const taken_format* format = nullptr;
    HRESULT found = find(*asked, format);
    if (FAILED(found)) return found;
    HRESULT served = serve(*format, asked->tymed & format->offered.tymed, *medium);
    tell(*format, SUCCEEDED(served));
    return served;
  }

  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* asked, STGMEDIUM* medium) override {
    if (!asked || !medium) return E_INVALIDARG;
    com_reference<taken_copy> alive(kept());
    const taken_format* format = nullptr;
    HRESULT found = find(*asked, format);
    if (FAILED(found)) return found;
    HRESULT served = serve_into(*format, *medium);
    tell(*format, SUCCEEDED(served));
    return served;
  }

  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* asked) override {
    if (!asked) return E_INVALIDARG;
    const taken_format* format = nullptr;
    return find(*asked, format);
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* asked, FORMATETC* out) override {
    if (!asked || !out) return E_INVALIDARG;
    *out = *asked;
    out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  ~taken_copy() {
    if (last_copy == this) last_copy = nullptr;
  }

  taken_copy* kept() {
    AddRef();
    return this;
  }

  HRESULT find(const FORMATETC& asked, const taken_format*& found) const {
    bool format_offered = false;
    for (const taken_format& format : formats) {
      const FORMATETC& offered = format.offered;
      if (offered.cfFormat != asked.cfFormat || offered.dwAspect != asked.dwAspect ||
          (asked.lindex != -1 && asked.lindex != offered.lindex))
        continue;
      format_offered = true;
      if (asked.tymed & offered.tymed) {
        found = &format;
        return S_OK;
      }
    }
    return format_offered ? DV_E_TYMED : DV_E_FORMATETC;
  }

  void tell(const taken_format& format, bool delivered) const {
    if (format.mark || flushing) return;
    clipboard_read read;
    read.offer = offer;
    read.reader_process = requesting_process();
    read.delivered = delivered;
    tell_clipboard_read(read);
  }

  // A fresh copy in one of the media asked for.
  static HRESULT serve(const taken_format& format, DWORD media, STGMEDIUM& medium) {
    if (format.bytes && (media & TYMED_HGLOBAL)) {
      global_memory copy = copy_of_global(format.bytes.get(), format.size);
      if (!copy) return E_OUTOFMEMORY;
      medium.tymed = TYMED_HGLOBAL;
      medium.hGlobal = copy.release();
      return S_OK;
    }
    if (format.bytes && (media & TYMED_ISTREAM)) {
      com_reference<IStream> stream;
      if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out()))) return E_OUTOFMEMORY;
      HRESULT written = write_bytes(format, *stream.get());
      LARGE_INTEGER start{};
      if (FAILED(written) || FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return STG_E_MEDIUMFULL;
      medium.tymed = TYMED_ISTREAM;
      medium.pstm = stream.get();
      medium.pstm->AddRef();
      return S_OK;
    }
    if (format.storage && (media & TYMED_ISTORAGE)) {
      com_reference<IStorage> storage = new_storage();
      if (!storage || FAILED(format.storage->CopyTo(0, nullptr, nullptr, storage.get()))) return E_OUTOFMEMORY;
      medium.tymed = TYMED_ISTORAGE;
      medium.pstg = storage.get();
      medium.pstg->AddRef();
      return S_OK;
    }
    if (format.gdi && (media & TYMED_GDI)) {
      medium.hBitmap = static_cast<HBITMAP>(OleDuplicateData(format.gdi.get(), format.offered.cfFormat, 0));
      medium.tymed = medium.hBitmap ? TYMED_GDI : TYMED_NULL;
      return medium.hBitmap ? S_OK : E_OUTOFMEMORY;
    }
    if (format.enhanced && (media & TYMED_ENHMF)) {
      medium.hEnhMetaFile = CopyEnhMetaFileW(format.enhanced.get(), nullptr);
      medium.tymed = medium.hEnhMetaFile ? TYMED_ENHMF : TYMED_NULL;
      return medium.hEnhMetaFile ? S_OK : E_OUTOFMEMORY;
    }
    if (format.picture && (media & TYMED_MFPICT)) {
      medium.hMetaFilePict = copy_of_metafile_picture(format.picture.get());
      medium.tymed = medium.hMetaFilePict ? TYMED_MFPICT : TYMED_NULL;
      return medium.hMetaFilePict ? S_OK : E_OUTOFMEMORY;
    }
    return DV_E_TYMED;
  }

  static HRESULT write_bytes(const taken_format& format, IStream& stream) {
    const void* bytes = GlobalLock(format.bytes.get());
    if (!bytes && format.size) return E_OUTOFMEMORY;
    ULONG written = 0;
    HRESULT result = format.size ? stream.Write(bytes, static_cast<ULONG>(format.size), &written) : S_OK;
    if (bytes) GlobalUnlock(format.bytes.get());
    return SUCCEEDED(result) && written == format.size ? S_OK : STG_E_MEDIUMFULL;
  }

  // Into the medium the caller made, which must be one offered.
  static HRESULT serve_into(const taken_format& format, STGMEDIUM& medium) {
    if (!(medium.tymed & format.offered.tymed)) return DV_E_TYMED;
    if (medium.tymed == TYMED_HGLOBAL && format.bytes && medium.hGlobal) {
      if (GlobalSize(medium.hGlobal) < format.size) return STG_E_MEDIUMFULL;
      const void* source = GlobalLock(format.bytes.get());
      void* target = GlobalLock(medium.hGlobal);
      if (target && source) std::memcpy(target, source, format.size);
      if (target) GlobalUnlock(medium.hGlobal);
      if (source) GlobalUnlock(format.bytes.get());
      return target && (source || !format.size) ? S_OK : E_OUTOFMEMORY;
    }
    if (medium.tymed == TYMED_ISTREAM && format.bytes && medium.pstm) return write_bytes(format, *medium.pstm);
    if (medium.tymed == TYMED_ISTORAGE && format.storage && medium.pstg)
      return format.storage->CopyTo(0, nullptr, nullptr, medium.pstg);
    return DV_E_TYMED;
  }

  ULONG references = 1;
  const std::vector<taken_format> formats;
  const std::uint32_t offer;
};

// The offered formats in order; each ptd handed out is the caller's copy.
class format_list final : public IEnumFORMATETC {
 public:
  format_list(taken_copy* copy, std::size_t start) : owner(copy), next(start) { owner->AddRef(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IEnumFORMATETC) {
      *out = static_cast<IEnumFORMATETC*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE Next(ULONG wanted, FORMATETC* out, ULONG* fetched) override {
    if (!out || (wanted > 1 && !fetched)) return E_INVALIDARG;
    const std::vector<taken_format>& formats = owner->offered();
    ULONG given = 0;
    while (given < wanted && next < formats.size()) {
      const taken_format& format = formats[next++];
      out[given] = format.offered;
      if (!format.target_device.empty()) {
        void* device = CoTaskMemAlloc(format.target_device.size());
        if (device) std::memcpy(device, format.target_device.data(), format.target_device.size());
        out[given].ptd = static_cast<DVTARGETDEVICE*>(device);
      }
      ++given;
    }
    if (fetched) *fetched = given;
    return given == wanted ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    std::size_t size = owner->offered().size();
    next = count > size - next ? size : next + count;
    return next < size || count == 0 ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override {
    if (!out) return E_INVALIDARG;
    *out = new format_list(owner, next);
    return S_OK;
  }

 private:
  ~format_list() { owner->Release(); }

  ULONG references = 1;
  taken_copy* owner;
  std::size_t next;
};

HRESULT STDMETHODCALLTYPE taken_copy::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (direction != DATADIR_GET) return E_NOTIMPL;
  *out = new format_list(this, 0);
  return S_OK;
}

}  // namespace

takeover_result take_over_component_copy() {
  std::vector<taken_format> formats;
  takeover_failure failure = take_formats(formats);
  if (failure != takeover_failure::none) return {failure, 0};
  add_marks(formats);
  std::uint32_t offer = new_offer_serial();
  com_reference<taken_copy> copy(new taken_copy(std::move(formats), offer));
  HRESULT placed = with_clipboard_tries([&] { return OleSetClipboard(copy.get()); });
  if (placed == CLIPBRD_E_CANT_OPEN) return {takeover_failure::clipboard_busy, 0};
  if (FAILED(placed)) return {takeover_failure::offer_refused, 0};
  last_copy = copy.get();
  register_exit_routine(flush_taken_over_copy);
  put_marks_at_once();
  return {takeover_failure::none, offer};
}

bool taken_over_copy_on_clipboard() { return last_copy && OleIsCurrentClipboard(last_copy) == S_OK; }

void flush_taken_over_copy() {
  if (!taken_over_copy_on_clipboard()) return;
  flushing = true;
  with_clipboard_tries([] { return OleFlushClipboard(); });
  flushing = false;
}
