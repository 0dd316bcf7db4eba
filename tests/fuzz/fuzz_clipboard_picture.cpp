// What another program puts on the clipboard is read without faults: a DIB
// block is read only within its size, and the "HTML Format" readers stay
// inside their text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/clipboard_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bgra_picture picture;
  if (picture_of_dib(data, size, picture)) {
    if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
      std::abort();
    colour_hash(picture);
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  path_of_file_url(first_img_src(std::string(html_format_fragment(text).value_or(""))));
  // The address the program writes for a drive path leads back to it
  // ('/' is read back as the Windows separator, so it is left out here).
  const std::string path = "C:\\" + text;
  if (text.find('/') == std::string::npos && path_of_file_url(file_url_of_path(path)) != path)
    std::abort();
  return 0;
}
