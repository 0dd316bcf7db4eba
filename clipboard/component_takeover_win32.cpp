// The component's copy taken over by the program's own data object.
#include "clipboard/component_takeover_win32.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <memory>
#include <vector>

#include "clipboard/clipboard_access_win32.h"
#include "runtime/holders_win32.h"
#include "runtime/runtime_win32.h"

namespace {

bool named_among(CLIPFORMAT format, const char* const* names, std::size_t count) {
  char name[64];
  if (GetClipboardFormatNameA(format, name, sizeof name) <= 0) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (std::strcmp(name, names[i]) == 0) return true;
  return false;
}

// They name the component's object, its window and how OLE keeps it: the
// program's own object brings its own.
const char* const left_out_names[] = {"DataObject", "Ole Private Data", "Wine Marshalled DataObject",
                                      "OleClipboardPersistOnFlush"};

// Tools that honour them skip the copy, so that the chat's read is the one
// heard; each holds a DWORD 0.
const char* const mark_names[] = {"CanIncludeInClipboardHistory", "CanUploadToCloudClipboard",
                                  "Clipboard Viewer Ignore", "ExcludeClipboardContentFromMonitorProcessing"};
constexpr std::size_t mark_count = sizeof mark_names / sizeof mark_names[0];
const DWORD mark_value = 0;

// The formats the system makes on request from another one on the clipboard.
bool made_by_the_system_from(CLIPFORMAT made, CLIPFORMAT from) {
  auto family = [](CLIPFORMAT format) {
    switch (format) {
      case CF_BITMAP: case CF_DIB: case CF_DIBV5: return 1;
      case CF_ENHMETAFILE: case CF_METAFILEPICT: return 2;
      case CF_TEXT: case CF_OEMTEXT: case CF_UNICODETEXT: return 3;
      default: return 0;
    }
  };
  if (made == CF_PALETTE) return from == CF_DIB || from == CF_DIBV5;
  if (made == CF_LOCALE) return family(from) == 3;
  return family(made) != 0 && family(made) == family(from);
}

// A copy put with SetClipboardData lists after its formats those that the
// system makes of them; the system makes them again of the program's copy,
// as readers ask, at no cost to the take-over.
bool made_of_a_taken_format(CLIPFORMAT format, const std::vector<FORMATETC>& taken) {
  for (const FORMATETC& earlier : taken)
    if (made_by_the_system_from(format, earlier.cfFormat)) return true;
  return false;
}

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

DWORD preferred_medium(DWORD media) {
  for (DWORD medium : {TYMED_HGLOBAL, TYMED_ISTREAM, TYMED_ISTORAGE, TYMED_GDI, TYMED_ENHMF, TYMED_MFPICT})
    if (media & medium) return medium;
  return TYMED_NULL;
}

global_memory copy_of_memory(const void* source, SIZE_T size) {
  global_memory copy(GlobalAlloc(GMEM_MOVEABLE, size ? size : 1));
  void* target = copy ? GlobalLock(copy.get()) : nullptr;
  if (!target) return global_memory();
  if (size) std::memcpy(target, source, size);
  GlobalUnlock(copy.get());
  return copy;
}

global_memory copy_of_global(HGLOBAL source) {
  SIZE_T size = GlobalSize(source);
  const void* bytes = GlobalLock(source);
  if (!bytes) return global_memory();
  global_memory copy = copy_of_memory(bytes, size);
  GlobalUnlock(source);
  return copy;
}

// The stream's bytes from its start, as OLE reads them for the plain clipboard.
global_memory bytes_of_stream(IStream& stream) {
  STATSTG status{};
  if (FAILED(stream.Stat(&status, STATFLAG_NONAME)) || status.cbSize.QuadPart > 0x7FFFFFFF) return global_memory();
  auto size = static_cast<ULONG>(status.cbSize.QuadPart);
  global_memory memory(GlobalAlloc(GMEM_MOVEABLE, size ? size : 1));
  void* target = memory ? GlobalLock(memory.get()) : nullptr;
  if (!target) return global_memory();
  LARGE_INTEGER start{};
  ULONG read = 0;
  bool whole = SUCCEEDED(stream.Seek(start, STREAM_SEEK_SET, nullptr)) &&
               (size == 0 || (SUCCEEDED(stream.Read(target, size, &read)) && read == size));
  GlobalUnlock(memory.get());
  return whole ? std::move(memory) : global_memory();
}

// A METAFILEPICT in memory of its own, naming a copy of the metafile.
global_memory copy_of_metafile_picture(HGLOBAL source) {
  const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(source));
  if (!picture) return global_memory();
  METAFILEPICT copy = *picture;
  GlobalUnlock(source);
  copy.hMF = CopyMetaFileW(copy.hMF, nullptr);
  global_memory memory = copy.hMF ? copy_of_memory(&copy, sizeof copy) : global_memory();
  if (copy.hMF && !memory) DeleteMetaFile(copy.hMF);
  return memory;
}

com_reference<IStorage> copy_of_storage(IStorage& source) {
  com_reference<ILockBytes> bytes;
  com_reference<IStorage> storage;
  if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.out())) ||
      FAILED(StgCreateDocfileOnILockBytes(bytes.get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                          storage.out())) ||
      FAILED(source.CopyTo(0, nullptr, nullptr, storage.get())))
    storage.reset();
  return storage;
}

// A copy of from's data of the program's own in to: bytes in memory, or in
// a stream when wanted is TYMED_ISTREAM; a storage, a GDI object or a
// metafile as itself. False when no copy could be made.
bool duplicate(const STGMEDIUM& from, CLIPFORMAT format, DWORD wanted, STGMEDIUM& to) {
  to = STGMEDIUM{};
  switch (from.tymed) {
    case TYMED_HGLOBAL:
    case TYMED_ISTREAM: {
      global_memory bytes = from.tymed == TYMED_HGLOBAL ? copy_of_global(from.hGlobal)
                            : from.pstm                 ? bytes_of_stream(*from.pstm)
                                                        : global_memory();
      if (!bytes) return false;
      if (wanted == TYMED_ISTREAM) {
        if (FAILED(CreateStreamOnHGlobal(bytes.get(), TRUE, &to.pstm))) return false;
        bytes.release();  // the stream's now
        to.tymed = TYMED_ISTREAM;
        return true;
      }
      to.hGlobal = bytes.release();
      break;
    }
    case TYMED_ISTORAGE:
      if (com_reference<IStorage> storage = from.pstg ? copy_of_storage(*from.pstg) : com_reference<IStorage>()) {
        to.pstg = storage.get();
        to.pstg->AddRef();
      }
      break;
    case TYMED_GDI:
      to.hBitmap = static_cast<HBITMAP>(OleDuplicateData(from.hBitmap, format, 0));
      break;
    case TYMED_ENHMF:
      to.hEnhMetaFile = CopyEnhMetaFileW(from.hEnhMetaFile, nullptr);
      break;
    case TYMED_MFPICT:
      to.hMetaFilePict = copy_of_metafile_picture(from.hMetaFilePict).release();
      break;
    default:
      return false;
  }
  if (!to.hGlobal) return false;  // the union's handle, whichever the medium
  to.tymed = from.tymed == TYMED_ISTREAM ? DWORD{TYMED_HGLOBAL} : from.tymed;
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

// Wine's OLE reads no CF_DIB, CF_DIBV5 or CF_METAFILEPICT of a copy put
// with SetClipboardData; the plain clipboard, still holding the component's
// copy, gives them as that copy holds them, when that is a medium offered.
bool take_from_plain_clipboard(CLIPFORMAT format, DWORD media, storage_medium& held) {
  STGMEDIUM data{};
  data.tymed = offered_media(FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_NULL});
  if (!(data.tymed & media)) return false;
  clipboard_open clipboard;
  data.hGlobal = clipboard.is_open() ? GetClipboardData(format) : nullptr;
  return data.hGlobal && duplicate(data, format, TYMED_HGLOBAL, *held.out());
}

// offered's data into held; offered's media become those the program's
// object serves: bytes as memory or a stream, the rest as they came.
takeover_failure take_format(IDataObject& source, FORMATETC& offered, storage_medium& held) {
  DWORD media = offered_media(offered);
  FORMATETC asked = offered;
  asked.tymed = preferred_medium(media);
  if (asked.tymed == TYMED_NULL) return takeover_failure::format_unreadable;
  storage_medium data;
  HRESULT got = with_clipboard_tries([&] { return source.GetData(&asked, data.out()); });
  if (got == CLIPBRD_E_CANT_OPEN) return takeover_failure::clipboard_busy;
  const STGMEDIUM& medium = data.get();
  if (SUCCEEDED(got) && medium.tymed == TYMED_HGLOBAL && !medium.pUnkForRelease && medium.hGlobal)
    *held.out() = data.release();  // handed to the caller: kept as it is
  else if (!(SUCCEEDED(got) && duplicate(medium, offered.cfFormat, TYMED_HGLOBAL, *held.out())) &&
           !take_from_plain_clipboard(offered.cfFormat, media, held))
    return takeover_failure::format_unreadable;
  DWORD servable = held.get().tymed == TYMED_HGLOBAL ? TYMED_HGLOBAL | TYMED_ISTREAM : held.get().tymed;
  offered.tymed = (media & servable) ? (media & servable) : held.get().tymed;
  return takeover_failure::none;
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
// by its destructor, so never left dangling.
taken_copy* last_copy = nullptr;
std::uint32_t last_offer = 0;
bool flushing = false;

// Lives as long as anyone holds a reference: OLE while the clipboard holds
// it, a request while it runs. The marks come last.
class taken_copy final : public IDataObject {
 public:
  taken_copy(std::vector<FORMATETC> offered, std::unique_ptr<storage_medium[]> held, std::size_t picture_formats,
             std::uint32_t serial)
      : formats(std::move(offered)), data(std::move(held)), marks_from(picture_formats), offer(serial) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = iid == IID_IUnknown || iid == IID_IDataObject ? static_cast<IDataObject*>(this) : nullptr;
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references;
    if (left == 0) delete this;
    return left;
  }

  // A fresh copy in the first of the media asked for that it is offered in.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* asked, STGMEDIUM* medium) override {
    if (!asked || !medium) return E_INVALIDARG;
    *medium = STGMEDIUM{};
    std::size_t index = 0;
    HRESULT found = find(*asked, index);
    if (FAILED(found)) return found;
    AddRef();
    DWORD wanted = preferred_medium(asked->tymed & formats[index].tymed);
    bool served = duplicate(data[index].get(), asked->cfFormat, wanted, *medium);
    tell(index, served);
    Release();
    return served ? S_OK : E_OUTOFMEMORY;
  }

  // Into the caller's medium: memory large enough, a stream, a storage.
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* asked, STGMEDIUM* medium) override {
    if (!asked || !medium) return E_INVALIDARG;
    std::size_t index = 0;
    HRESULT found = find(*asked, index);
    if (FAILED(found)) return found;
    if (!(medium->tymed & formats[index].tymed)) return DV_E_TYMED;
    AddRef();
    HRESULT served = write_into(data[index].get(), *medium);
    tell(index, SUCCEEDED(served));
    Release();
    return served;
  }

  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* asked) override {
    std::size_t index = 0;
    return asked ? find(*asked, index) : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* asked, FORMATETC* out) override {
    if (!asked || !out) return E_INVALIDARG;
    *out = *asked;
    out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), out);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  ~taken_copy() {
    if (last_copy == this) last_copy = nullptr;
  }

  HRESULT find(const FORMATETC& asked, std::size_t& index) const {
    HRESULT result = DV_E_FORMATETC;
    for (index = 0; index < formats.size(); ++index) {
      const FORMATETC& offered = formats[index];
      if (offered.cfFormat != asked.cfFormat || offered.dwAspect != asked.dwAspect ||
          (asked.lindex != -1 && asked.lindex != offered.lindex))
        continue;
      if (asked.tymed & offered.tymed) return S_OK;
      result = DV_E_TYMED;
    }
    return result;
  }

  static HRESULT write_into(const STGMEDIUM& held, STGMEDIUM& target) {
    if (target.tymed == TYMED_ISTORAGE)
      return held.tymed == TYMED_ISTORAGE && target.pstg ? held.pstg->CopyTo(0, nullptr, nullptr, target.pstg)
                                                         : DV_E_TYMED;
    if (held.tymed != TYMED_HGLOBAL || !target.hGlobal) return DV_E_TYMED;
    SIZE_T size = GlobalSize(held.hGlobal);
    if (target.tymed == TYMED_HGLOBAL && GlobalSize(target.hGlobal) < size) return STG_E_MEDIUMFULL;
    const void* bytes = GlobalLock(held.hGlobal);
    if (!bytes) return E_OUTOFMEMORY;
    HRESULT written = DV_E_TYMED;
    ULONG count = 0;
    if (target.tymed == TYMED_ISTREAM) {
      written = target.pstm->Write(bytes, static_cast<ULONG>(size), &count);
      if (SUCCEEDED(written) && count != size) written = STG_E_MEDIUMFULL;
    } else if (void* into = GlobalLock(target.hGlobal)) {
      std::memcpy(into, bytes, size);
      GlobalUnlock(target.hGlobal);
      written = S_OK;
    }
    GlobalUnlock(held.hGlobal);
    return written;
  }

  void tell(std::size_t index, bool delivered) const {
    if (index >= marks_from || flushing) return;
    clipboard_read read;
    read.offer = offer;
    read.reader_process = requesting_process();
    read.delivered = delivered;
    tell_clipboard_read(read);
  }

  ULONG references = 1;
  const std::vector<FORMATETC> formats;  // as offered, without a target device
  const std::unique_ptr<storage_medium[]> data;
  const std::size_t marks_from;
  const std::uint32_t offer;
};

// Put with their data as soon as the object is on the clipboard: a tool
// that reads a mark makes no request of the program's object.
void put_marks_at_once() {
  clipboard_open clipboard;
  if (!clipboard.is_open()) return;
  for (const char* name : mark_names)
    set_clipboard_bytes(RegisterClipboardFormatA(name), &mark_value, sizeof mark_value);
}

}  // namespace

takeover_result take_over_component_copy() {
  com_reference<IDataObject> source;
  HRESULT got = with_clipboard_tries([&] { return OleGetClipboard(source.out()); });
  com_reference<IEnumFORMATETC> listed;
  if (SUCCEEDED(got) && source)
    got = with_clipboard_tries([&] { return source->EnumFormatEtc(DATADIR_GET, listed.out()); });
  if (got == CLIPBRD_E_CANT_OPEN) return {takeover_failure::clipboard_busy, 0};
  if (FAILED(got) || !listed) return {takeover_failure::nothing_to_take, 0};

  // The list of a copy put through OLE is its object's own.
  const bool plain_copy = !IsClipboardFormatAvailable(RegisterClipboardFormatA("Ole Private Data"));
  std::vector<FORMATETC> formats;
  FORMATETC format{};
  ULONG count = 0;
  while (listed->Next(1, &format, &count) == S_OK && count == 1) {
    if (format.ptd) CoTaskMemFree(format.ptd);
    format.ptd = nullptr;
    if (!named_among(format.cfFormat, left_out_names, sizeof left_out_names / sizeof left_out_names[0]) &&
        !named_among(format.cfFormat, mark_names, mark_count) &&
        !(plain_copy && made_of_a_taken_format(format.cfFormat, formats)))
      formats.push_back(format);
  }
  listed.reset();
  const std::size_t picture_formats = formats.size();
  if (picture_formats == 0) return {takeover_failure::nothing_to_take, 0};

  std::unique_ptr<storage_medium[]> held(new storage_medium[picture_formats + mark_count]);
  for (std::size_t i = 0; i < picture_formats; ++i) {
    takeover_failure failure = take_format(*source.get(), formats[i], held[i]);
    if (failure != takeover_failure::none) return {failure, 0};
  }
  source.reset();
  for (std::size_t i = 0; i < mark_count; ++i) {
    formats.push_back(FORMATETC{static_cast<CLIPFORMAT>(RegisterClipboardFormatA(mark_names[i])), nullptr,
                                DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    STGMEDIUM* mark = held[picture_formats + i].out();
    mark->hGlobal = copy_of_memory(&mark_value, sizeof mark_value).release();
    mark->tymed = mark->hGlobal ? TYMED_HGLOBAL : TYMED_NULL;
  }

  std::uint32_t offer = new_offer_serial();
  com_reference<taken_copy> copy(new taken_copy(std::move(formats), std::move(held), picture_formats, offer));
  HRESULT placed = with_clipboard_tries([&] { return OleSetClipboard(copy.get()); });
  if (placed == CLIPBRD_E_CANT_OPEN) return {takeover_failure::clipboard_busy, 0};
  if (FAILED(placed)) return {takeover_failure::offer_refused, 0};
  last_copy = copy.get();
  last_offer = offer;
  register_exit_routine(flush_taken_over_copy);
  put_marks_at_once();
  return {takeover_failure::none, offer};
}

bool taken_over_copy_on_clipboard() { return last_copy && OleIsCurrentClipboard(last_copy) == S_OK; }

std::uint32_t taken_over_offer_on_clipboard() { return taken_over_copy_on_clipboard() ? last_offer : 0; }

void flush_taken_over_copy() {
  if (!taken_over_copy_on_clipboard()) return;
  flushing = true;
  with_clipboard_tries([] { return OleFlushClipboard(); });
  flushing = false;
}
