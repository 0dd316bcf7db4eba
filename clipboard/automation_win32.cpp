// Object variables and late-bound member calls through IDispatch.
#include "clipboard/automation_win32.h"

#include <vector>

#include "runtime/holders_win32.h"
#include "runtime/wide_text_win32.h"

// The self-check stops an object from clearing itself. Otherwise the old reference is released
// first, then the pointer is taken over, and other is left empty, so exactly one variable releases
// it.
com_object& com_object::operator=(com_object&& other) noexcept {
  if (this != &other) {
    clear();
    pointer = other.pointer;
    other.pointer = nullptr;
  }
  return *this;
}

void com_object::clear() {
  if (pointer) {
    // The variable is emptied before Release runs, so it already reads as empty during the
    // release.
    IUnknown* old = pointer;
    pointer = nullptr;
    old->Release();
  }
}

// The ANSI text is widened to UTF-16 first and then built by the wide overload.
automation_argument text_argument(const std::string& text) {
  return text_argument(acp_to_wide(text));
}

automation_argument text_argument(const std::wstring& text) {
  automation_argument a;
  a.type = VT_BSTR;
  a.text = text;
  return a;
}

// The value is stored as 0 or 1; call_variants turns it into VARIANT_TRUE or VARIANT_FALSE when
// the call is made.
automation_argument logical_argument(bool value) {
  automation_argument a;
  a.type = VT_BOOL;
  a.value = value ? 1 : 0;
  return a;
}

automation_argument integer_argument(std::int32_t value) {
  automation_argument a;
  a.type = VT_I4;
  a.value = value;
  return a;
}

// Only the object's address is kept, so the object must outlive the call. Its IDispatch is queried
// when the call's variants are built.
automation_argument object_reference_argument(const com_object& object) {
  automation_argument a;
  a.type = VT_DISPATCH | VT_BYREF;
  a.object = &object;
  return a;
}

namespace {

// On success the returned pointer carries the reference QueryInterface added, and the caller must
// release it. An empty object or one without IDispatch gives null.
IDispatch* dispatch_of(const com_object& object) {
  IDispatch* dispatch = nullptr;
  if (object.pointer &&
      FAILED(object.pointer->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
    dispatch = nullptr;
  return dispatch;
}

// The VARIANTs of one call and the references they borrow; released when
// the call is over.
struct call_variants {
  std::vector<VARIANT> variants;
  std::vector<IDispatch*> dispatches;  // slots for the by-reference objects

  call_variants(const call_variants&) = delete;
  call_variants& operator=(const call_variants&) = delete;

  explicit call_variants(automation_arguments arguments)
      : variants(arguments.size()), dispatches(arguments.size(), nullptr) {
    // DISPPARAMS holds the arguments last first.
    std::size_t slot = arguments.size();
    for (const automation_argument& a : arguments) {
      --slot;
      VARIANT& v = variants[slot];
      VariantInit(&v);
      v.vt = a.type;
      if (a.type == VT_BSTR) {
        v.bstrVal = SysAllocStringLen(a.text.data(), static_cast<UINT>(a.text.size()));
      } else if (a.type == VT_BOOL) {
        v.boolVal = a.value ? VARIANT_TRUE : VARIANT_FALSE;
      } else if (a.type == VT_I4) {
        v.lVal = a.value;
      } else {
        // An empty object, or one without IDispatch, is still passed by reference, as a null slot.
        dispatches[slot] = a.object ? dispatch_of(*a.object) : nullptr;
        // This points into dispatches, which is sized once in the constructor and never grows, so
        // the address stays valid for the call.
        v.ppdispVal = &dispatches[slot];
      }
    }
  }
  ~call_variants() {
    for (std::size_t i = 0; i < variants.size(); ++i) {
      // By-reference slots give back the reference dispatch_of took. Every other slot is cleared,
      // which frees its BSTR.
      if (variants[i].vt & VT_BYREF) {
        if (dispatches[i]) dispatches[i]->Release();
      } else {
        VariantClear(&variants[i]);
      }
    }
  }
};

// A VARIANT that is cleared when it goes out of scope.
struct variant_holder {
  VARIANT value;
  variant_holder() { VariantInit(&value); }
  ~variant_holder() { VariantClear(&value); }
  variant_holder(const variant_holder&) = delete;
  variant_holder& operator=(const variant_holder&) = delete;
};

}  // namespace

bool invoke_member(const com_object& target, const char* member, WORD flags,
                   automation_arguments arguments, VARIANT& result) {
  // com_reference takes over the reference from dispatch_of. The member name is then mapped to a
  // DISPID, the variants are built, and Invoke runs.
  com_reference<IDispatch> dispatch(dispatch_of(target));
  if (!dispatch) return false;
  std::wstring name = acp_to_wide(member);
  // GetIDsOfNames wants a writable name array, and name lives until the call returns.
  LPOLESTR names[] = {&name[0]};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
    return false;
  call_variants variants(arguments);
  DISPPARAMS params{};
  params.cArgs = static_cast<UINT>(variants.variants.size());
  // With no arguments, rgvarg is left null.
  params.rgvarg = params.cArgs ? variants.variants.data() : nullptr;
  HRESULT hr = dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                        &result, nullptr, nullptr);
  return SUCCEEDED(hr);
}

void call_method(const com_object& target, const char* member, automation_arguments arguments) {
  variant_holder result;
  // The result is dropped, and a failed call goes unnoticed.
  invoke_member(target, member, DISPATCH_METHOD, arguments, result.value);
}

com_object call_for_object(const com_object& target, const char* member, WORD flags,
                           automation_arguments arguments) {
  variant_holder result;
  if (!invoke_member(target, member, flags, arguments, result.value)) return com_object();
  VARTYPE type = result.value.vt;
  // Only VT_DISPATCH and VT_UNKNOWN results give an object; any other type returns an empty one.
  IUnknown* given = type == VT_DISPATCH ? result.value.pdispVal
                    : type == VT_UNKNOWN ? result.value.punkVal
                                         : nullptr;
  IUnknown* own = nullptr;
  // The returned com_object owns the reference this QueryInterface adds. The variant's own
  // reference is released when result is cleared.
  if (given && FAILED(given->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&own))))
    own = nullptr;
  return com_object(own);
}

bool call_for_logical(const com_object& target, const char* member,
                      automation_arguments arguments) {
  variant_holder result;
  if (!invoke_member(target, member, DISPATCH_METHOD, arguments, result.value)) return false;
  variant_holder logical;
  // The result is coerced to VT_BOOL; for example, a VT_I4 of 1 becomes true. A result that cannot
  // be coerced counts as false.
  if (FAILED(VariantChangeType(&logical.value, &result.value, 0, VT_BOOL))) return false;
  return logical.value.boolVal != VARIANT_FALSE;
}

bool create_object(com_object& variable, const std::string& clsid_text) {
  CLSID clsid;
  std::wstring text = acp_to_wide(clsid_text);
  if (FAILED(CLSIDFromString(&text[0], &clsid))) return false;
  IUnknown* created = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown,
                              reinterpret_cast<void**>(&created))) ||
      !created)
    return false;
  com_object fresh(created);
  // On failure, fresh releases the created object and variable keeps its old content.
  if (FAILED(OleRun(fresh.pointer))) return false;
  variable = std::move(fresh);
  return true;
}
