// The first bytes of the picture files chats show.
#include "clipboard/picture_signature.h"

#include <cstring>

namespace {

// True only when size covers at + length bytes, so a head shorter than a signature (a file of
// fewer bytes than it needs) is never read past; at lets a tag be matched further in, as WebP's
// second one is at offset 8.
bool starts_with(const std::uint8_t* head, std::size_t size, const char* signature, std::size_t length,
                 std::size_t at = 0) {
  return size >= at + length && std::memcmp(head + at, signature, length) == 0;
}

}  // namespace

// A null head is no picture. Each check is an exact byte prefix; WebP needs RIFF at 0 and WEBP at
// 8, so 12 bytes in all.
bool has_picture_signature(const std::uint8_t* head, std::size_t size) {
  if (!head) return false;
  return starts_with(head, size, "\xFF\xD8\xFF", 3) ||                      // JPEG
         starts_with(head, size, "\x89PNG\r\n\x1A\n", 8) ||                 // PNG
         starts_with(head, size, "GIF87a", 6) || starts_with(head, size, "GIF89a", 6) ||
         starts_with(head, size, "BM", 2) ||                                // BMP
         (starts_with(head, size, "RIFF", 4) && starts_with(head, size, "WEBP", 4, 8));
}
