// The browser component's copy of a picture through an HTML document.
#include "clipboard/component_copy_win32.h"

#include "clipboard/automation_win32.h"
#include "clipboard/copy_document.h"
#include "runtime/wide_text_win32.h"

namespace {
const char html_document_class[] = "{25336920-03F9-11CF-8FD0-00AA00686F13}";
}

// No step looks at the outcome of an earlier one: a missing object makes
// every later call on it fail quietly, and the result is execCommand's.
// Declared so that scope lets go of the text, then the document, the range
// and the element, in this order, after the copy.
bool copy_image_to_clipboard(const std::wstring& path) {
  com_object element, range, document;
  std::wstring text = wide_of(make_copy_document(utf16_of(path)));
  create_object(document, html_document_class);
  call_method(document, "write", {text_argument(text)});
  {
    com_object body = call_for_object(document, "body", DISPATCH_PROPERTYGET);
    range = call_for_object(body, "createControlRange", DISPATCH_METHOD);
  }
  element = call_for_object(document, "getElementById", DISPATCH_METHOD, {text_argument("img")});
  call_method(range, "add", {object_reference_argument(element)});
  bool copied = call_for_logical(range, "execCommand",
                                 {text_argument("copy"), logical_argument(false), integer_argument(0)});
  return copied;
}
