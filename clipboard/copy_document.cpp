// The HTML document that the component's copy loads.
#include "clipboard/copy_document.h"

const char copy_template[] =
    "<!DOCTYPE html>\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<title>Copy Gif Image</title>\r\n"
    "</head>\r\n"
    "\r\n"
    "<body>\r\n"
    "<img src=\"[&GifFileName]\"  alt=\"\" id=\"img\" />\r\n"
    "</body>\r\n"
    "\r\n"
    "</html>\r\n";
const std::size_t copy_template_size = sizeof copy_template - 1;
const char copy_placeholder[] = "[&GifFileName]";

// The scan goes through the template only, so a path holding the
// placeholder itself goes in unchanged. The template is ASCII: each byte
// is its own UTF-16 unit.
std::u16string make_copy_document(const std::u16string& path) {
  const std::u16string source(copy_template, copy_template + copy_template_size);
  const std::u16string placeholder(copy_placeholder,
                                   copy_placeholder + sizeof copy_placeholder - 1);
  std::u16string document;
  std::size_t from = 0;
  for (std::size_t at; (at = source.find(placeholder, from)) != std::u16string::npos;
       from = at + placeholder.size())
    document.append(source, from, at - from).append(path);
  return document.append(source, from, std::u16string::npos);
}
