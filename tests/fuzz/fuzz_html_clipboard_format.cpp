// Any path builds a payload whose own offsets lead back to one <img> of it;
// any payload, however malformed, is read without faulting.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "clipboard/html_clipboard_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  html_format_has_img(input);

  const std::string payload = build_html_clipboard_format(input);
  auto fragment = html_format_fragment(payload);
  const std::string url = file_url_of_path(input);
  if (!fragment || *fragment != "<img src=\"" + url + "\">") std::abort();
  if (!html_format_has_img(payload)) std::abort();
  // Nothing in the address can end the attribute or the element.
  if (url.find_first_of("\"'<> \r\n") != std::string::npos) std::abort();
  return 0;
}
