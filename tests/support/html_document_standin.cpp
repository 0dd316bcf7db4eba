#include "tests/support/html_document_standin.h"

#include "runtime/wide_text_win32.h"
#include "clipboard/html_clipboard_format.h"
#include "tests/support/standin_picture_copy_win32.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <cwchar>

// The one class id that register_standin_class and standin_class_object answer for.
const CLSID html_document_clsid = {
    0x25336920, 0x03F9, 0x11CF, {0x8F, 0xD0, 0x00, 0xAA, 0x00, 0x68, 0x6F, 0x13}};

// Read at each call, so a test may change it at any time before the component acts.
standin_settings standin;

namespace {

std::vector<recorded_call> calls;
long live_references = 0;
long live_objects = 0;
long documents_created = 0;
struct standin_object;
// Raw pointers to every object not yet destroyed; as_standin only compares against them.
std::vector<standin_object*> live;  // to tell our objects from foreign ones

struct member_name {
  const char* kind;
  const wchar_t* name;
};
// A member's DISPID is its position here plus one.
const member_name members[] = {
    {"document", L"write"},  {"document", L"body"},      {"document", L"getElementById"},
    {"body", L"createControlRange"}, {"range", L"add"}, {"range", L"execCommand"},
};

// Declared ahead because the destructor logs its "released" call.
void append_to_log(const recorded_call& call);

// COM asks for these; the objects of one kind differ only in their members.
struct standin_object : IDispatch, IRunnableObject {
  std::string kind;
  // The creator's reference; the constructor counts it in live_references too.
  ULONG references = 1;
  std::wstring written;                  // document: what "write" received
  std::wstring src;                      // element: its src value
  // Each holds a reference taken in "add" and dropped in the destructor.
  std::vector<standin_object*> added;    // range: elements, one reference each

  explicit standin_object(const char* k) : kind(k) {
    ++live_objects;
    ++live_references;
    live.push_back(this);
  }
  // "released" is recorded before the added elements are released, so a range's entry comes before
  // those of elements it frees.
  virtual ~standin_object() {
    recorded_call gone;
    gone.object = kind;
    gone.member = "released";
    calls.push_back(gone);
    append_to_log(gone);
    for (standin_object* element : added) element->Release();
    --live_objects;
    live.erase(std::find(live.begin(), live.end(), this));
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // IRunnableObject is offered only for a document with refuse_run set, so OleRun reaches Run
    // below and gets E_FAIL.
    if (iid == IID_IUnknown || iid == IID_IDispatch)
      *out = static_cast<IDispatch*>(this);
    else if (iid == IID_IRunnableObject && kind == "document" && standin.refuse_run)
      *out = static_cast<IRunnableObject*>(this);
    else
      return E_NOINTERFACE;
    // Every successful query hands the caller its own reference.
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    ++live_references;
    return ++references;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    --live_references;
    ULONG left = --references;
    // The count reaches zero only after live_references has dropped too, so both counters agree
    // after delete.
    if (left == 0) delete this;
    return left;
  }

  // No type information, so callers must resolve members through GetIDsOfNames.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO*, UINT*) override;

  // IRunnableObject, offered only when OleRun is to fail.
  HRESULT STDMETHODCALLTYPE GetRunningClass(LPCLSID clsid) override {
    if (clsid) *clsid = html_document_clsid;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Run(LPBINDCTX) override { return E_FAIL; }
  BOOL STDMETHODCALLTYPE IsRunning() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE LockRunning(BOOL, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetContainedObject(BOOL) override { return S_OK; }
};

// The stand-in object behind an interface pointer, when it is one of ours.
standin_object* as_standin(IDispatch* dispatch) {
  for (standin_object* o : live)
    if (static_cast<IDispatch*>(o) == dispatch) return o;
  return nullptr;
}

recorded_argument record_argument(const VARIANT& v) {
  recorded_argument a;
  a.type = v.vt;
  // VT_BYREF is stripped to pick the field; a by-reference argument with a null pointer records
  // empty text, 0 or no object.
  VARTYPE base = v.vt & ~VT_BYREF;
  bool by_reference = (v.vt & VT_BYREF) != 0;
  if (base == VT_BSTR) {
    BSTR text = by_reference ? (v.pbstrVal ? *v.pbstrVal : nullptr) : v.bstrVal;
    if (text) a.text.assign(text, SysStringLen(text));
  } else if (base == VT_I4) {
    a.value = by_reference ? (v.plVal ? *v.plVal : 0) : v.lVal;
  } else if (base == VT_BOOL) {
    a.value = by_reference ? (v.pboolVal ? *v.pboolVal : 0) : v.boolVal;
  } else if (base == VT_DISPATCH) {
    IDispatch* d = by_reference ? (v.ppdispVal ? *v.ppdispVal : nullptr) : v.pdispVal;
    if (standin_object* o = as_standin(d)) a.object = o->kind;
  }
  return a;
}

void append_to_log(const recorded_call& call) {
  if (standin.log_path.empty()) return;
  // Opened in append mode and closed for each call, so every line is written before the next call;
  // an unopenable path drops the line silently.
  if (FILE* f = std::fopen(standin.log_path.c_str(), "ab")) {
    std::string line = format_call(call) + "\n";
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  }
}

std::wstring src_in_document(const std::wstring& document) {
  // Only a lowercase, double-quoted src is found, and entities stay encoded: L"<img id=p
  // src=\"C:\\1.jpg\">" gives C:\1.jpg, src='…' gives empty.
  std::size_t start = document.find(L"src=\"");
  if (start == std::wstring::npos) return L"";
  start += 5;
  std::size_t end = document.find(L'"', start);
  if (end == std::wstring::npos) return L"";
  return document.substr(start, end - start);
}

bool put_bytes(UINT format, const void* data, std::size_t bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return false;
  std::memcpy(GlobalLock(memory), data, bytes);
  GlobalUnlock(memory);
  // Once SetClipboardData accepts the memory the system owns it; only on failure is it freed here.
  if (SetClipboardData(format, memory)) return true;
  GlobalFree(memory);
  return false;
}

// The picture's name as text, so that a paste shows it, and, as the real
// component does for a selected image, an "HTML Format" with the element.
// Tried again for a moment, as Wine's own clipboard export may hold it.
bool open_clipboard() {
  // At most 50 tries 10 ms apart, about half a second, then nothing is put.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(10);
  }
  return false;
}

void put_copy_on_clipboard(const std::wstring& src, bool name_text, bool html_format) {
  if (!open_clipboard()) return;
  // Emptied first, so the clipboard then holds only the formats put below.
  EmptyClipboard();
  if (name_text) {
    std::wstring text = picture_name_of_src(src);
    // The terminating null is included: "1.jpg" takes 6 wide characters.
    put_bytes(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  }
  if (html_format) {
    std::string html = build_html_clipboard_format(wide_to_utf8(src));
    put_bytes(RegisterClipboardFormatA("HTML Format"), html.c_str(), html.size() + 1);
  }
  CloseClipboard();
}

void return_object(VARIANT* result, standin_object* object) {
  // The creation reference passes to the caller's VARIANT; without one it is released at once,
  // which destroys the object and records "released".
  if (result) {
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
  } else {
    object->Release();
  }
}

HRESULT run_member(standin_object& self, const std::string& member,
                   const recorded_call& call, DISPPARAMS* params, VARIANT* result) {
  if (member == "write") {
    // rgvarg holds arguments last first, so back() is the first argument of the call; later
    // arguments are not used.
    if (!call.arguments.empty()) self.written += call.arguments.back().text;
  } else if (member == "body") {
    return_object(result, new standin_object("body"));
  } else if (member == "createControlRange") {
    return_object(result, new standin_object("range"));
  } else if (member == "getElementById") {
    auto* element = new standin_object("element");
    element->src = src_in_document(self.written);
    return_object(result, element);
  } else if (member == "add") {
    // A foreign or null element is ignored and "add" still succeeds.
    if (params->cArgs < 1) return DISP_E_BADPARAMCOUNT;
    const VARIANT& v = params->rgvarg[0];
    IDispatch* d = (v.vt & VT_BYREF) ? (v.ppdispVal ? *v.ppdispVal : nullptr) : v.pdispVal;
    if (standin_object* element = as_standin(d)) {
      element->AddRef();
      self.added.push_back(element);
    }
  } else if (member == "execCommand") {
    // The call has already been recorded by Invoke, so a failing execCommand still shows in calls.
    if (FAILED(standin.exec_command_result)) return standin.exec_command_result;
    // The command name is the first argument, hence arguments[2] of three: execCommand("copy",
    // false, 0) arrives as I4:0 BOOL:0 BSTR:"copy".
    bool copy = params->cArgs == 3 && call.arguments[2].text == L"copy";
    if (copy && standin.copy_milliseconds > 0) Sleep(standin.copy_milliseconds);
    // Only the first added element is copied; a picture copy takes precedence over the name, and
    // the name over HTML alone.
    if (copy && standin.copy_succeeds && !self.added.empty()) {
      const std::wstring& src = self.added.front()->src;
      if (standin.picture_copy != standin_picture_copy::none)
        standin_put_picture_copy(src);
      else if (standin.copy_puts_picture_name)
        put_copy_on_clipboard(src, true, standin.copy_offers_html);
      else if (standin.copy_puts_picture_html)
        put_copy_on_clipboard(src, false, true);
    }
    // Reports copy_succeeds for any command, not only "copy".
    if (result) {
      result->vt = VT_BOOL;
      result->boolVal = standin.copy_succeeds ? VARIANT_TRUE : VARIANT_FALSE;
    }
  }
  return S_OK;
}

HRESULT standin_object::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  // Only names[0] is resolved; names of named arguments are never given ids.
  if (!names || !ids || count < 1) return E_INVALIDARG;
  ids[0] = DISPID_UNKNOWN;
  for (std::size_t i = 0; i < sizeof members / sizeof members[0]; ++i) {
    if (kind == members[i].kind && std::wcscmp(names[0], members[i].name) == 0 &&
        wide_to_utf8(members[i].name) != standin.missing_member) {
      ids[0] = static_cast<DISPID>(i + 1);
      return S_OK;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT standin_object::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO*, UINT*) {
  constexpr DISPID member_count = sizeof members / sizeof members[0];
  // An id of another kind fails: DISPID 4 on a document is refused.
  if (id < 1 || id > member_count || kind != members[id - 1].kind) return DISP_E_MEMBERNOTFOUND;
  if (!params) return E_INVALIDARG;
  recorded_call call;
  call.object = kind;
  call.member = wide_to_utf8(members[id - 1].name);
  // The flags are recorded but not checked, so a property get and a method call run alike.
  call.flags = flags;
  call.named_arguments = params->cNamedArgs;
  for (UINT i = 0; i < params->cArgs; ++i) call.arguments.push_back(record_argument(params->rgvarg[i]));
  calls.push_back(call);
  append_to_log(call);
  return run_member(*this, call.member, call, params, result);
}

// The one class object; its QueryInterface takes no reference, as AddRef and Release keep no
// count.
struct standin_factory : IClassFactory {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // One static object for the life of the module: no count to keep.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (standin.refuse_creation) return CLASS_E_CLASSNOTAVAILABLE;
    // The document starts with one reference, the query adds the caller's, and the Release drops
    // the first; when the query fails the object is destroyed at once, yet documents_created still
    // counts it.
    auto* document = new standin_object("document");
    ++documents_created;
    HRESULT hr = document->QueryInterface(iid, out);
    document->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

standin_factory factory;

std::string format_argument(const recorded_argument& a) {
  // A by-reference I4 of 0 prints as BYREF I4:0; a type without a case prints its number.
  std::string out = (a.type & VT_BYREF) ? "BYREF " : "";
  switch (a.type & ~VT_BYREF) {
    case VT_BSTR: {
      std::string text;
      for (char c : wide_to_utf8(a.text)) text += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
      return out + "BSTR:\"" + text + "\"";
    }
    case VT_I4: return out + "I4:" + std::to_string(a.value);
    case VT_BOOL: return out + "BOOL:" + std::to_string(a.value);
    case VT_DISPATCH: return out + "DISPATCH:" + (a.object.empty() ? "?" : a.object);
    default: return out + "VT:" + std::to_string(a.type);
  }
}

}  // namespace

const std::vector<recorded_call>& standin_calls() { return calls; }
long standin_live_references() { return live_references; }
long standin_live_objects() { return live_objects; }
long standin_documents_created() { return documents_created; }

void standin_reset() {
  calls.clear();
  documents_created = 0;
  // The live counters are left alone, since they follow objects that may still exist.
  standin = standin_settings();
}

std::wstring picture_name_of_src(const std::wstring& src) {
  std::size_t slash = src.find_last_of(L"\\/");
  return slash == std::wstring::npos ? src : src.substr(slash + 1);
}

HRESULT register_standin_class(DWORD* cookie) {
  // REGCLS_MULTIPLEUSE lets one registration serve each CoCreateInstance on this thread until it
  // is revoked with the cookie.
  return CoRegisterClassObject(html_document_clsid, &factory, CLSCTX_INPROC_SERVER,
                               REGCLS_MULTIPLEUSE, cookie);
}

HRESULT standin_class_object(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != html_document_clsid) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(iid, object);
}

std::string format_call(const recorded_call& call) {
  std::string line = call.object + "." + call.member + " " + std::to_string(call.flags);
  for (const recorded_argument& a : call.arguments) line += " " + format_argument(a);
  return line;
}
