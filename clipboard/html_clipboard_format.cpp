// "HTML Format": building its payload and finding an <img> in one.
#include "clipboard/html_clipboard_format.h"

#include <cstdint>

namespace {

// The bytes copied into an address as they are: letters, digits and "-._~". Any other byte except
// a separator is percent-encoded.
bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Two uppercase hex digits follow '%', high nibble first: a space (0x20) becomes "%20" and the
// UTF-8 byte 0xC3 becomes "%C3".
void append_encoded(std::string& out, unsigned char c) {
  static const char digits[] = "0123456789ABCDEF";
  out += '%';
  out += digits[c >> 4];
  out += digits[c & 15];
}

// A leading "C:" is copied as it is, so the colon does not become "%3A" in the address.
bool drive_letter_at_start(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// At least ten decimal digits, zero-padded. Written by hand: printf's
// formatter would bring the C runtime's whole number formatting into the
// program for this one use.
std::string ten_digits(std::size_t value) {
  std::string text;
  // A do-while, so a value of 0 still yields the digit "0" before padding. 105 becomes "105", then
  // "0000000105".
  do {
    text.insert(text.begin(), static_cast<char>('0' + value % 10));
    value /= 10;
  } while (value != 0);
  if (text.size() < 10) text.insert(0, 10 - text.size(), '0');
  return text;
}

// Each offset is a placeholder exactly ten digits wide. Replacing it with ten digits keeps the
// header's length, so offsets measured while building stay true.
const char header_template[] =
    "Version:0.9\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\n"
    "StartFragment:0000000000\r\nEndFragment:0000000000\r\n";
const char html_start[] = "<html><body>\r\n<!--StartFragment-->";
const char html_end[] = "<!--EndFragment-->\r\n</body></html>";

// The number after "Name:" on a header line. The header is the lines
// before the first one that starts with '<'.
std::optional<std::size_t> header_number(std::string_view payload, std::string_view name) {
  std::size_t line = 0;
  // Scans the payload line by line and stops at the first line starting with '<', where the HTML
  // begins.
  while (line < payload.size() && payload[line] != '<') {
    std::size_t next = payload.find('\n', line);
    std::string_view text = payload.substr(line, next == std::string_view::npos ? next : next - line);
    if (text.size() > name.size() && text.compare(0, name.size(), name) == 0 &&
        text[name.size()] == ':') {
      std::uint64_t value = 0;
      int digits = 0;
      for (std::size_t at = name.size() + 1; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // More than ten digits is refused, so the value can neither overflow nor take a size the
        // header never writes.
        if (++digits > 10) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
      }
      // A name with no digits after its colon, or an offset past the payload's end, counts as
      // missing.
      if (digits == 0 || value > payload.size()) return std::nullopt;
      return static_cast<std::size_t>(value);
    }
    if (next == std::string_view::npos) break;
    line = next + 1;
  }
  return std::nullopt;
}

bool is_tag_end(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string file_url_of_path(std::string_view utf8_path) {
  std::string out = "file:";
  std::string_view rest = utf8_path;
  if (rest.size() >= 2 && (rest[0] == '\\' || rest[0] == '/') && (rest[1] == '\\' || rest[1] == '/')) {
    out += "//";
    rest.remove_prefix(2);
  } else {
    out += "///";
    if (drive_letter_at_start(rest)) {
      out += rest.substr(0, 2);
      rest.remove_prefix(2);
    }
  }
  for (char c : rest) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '/')
      out += '/';
    else if (unreserved(byte))
      out += c;
    else
      append_encoded(out, byte);
  }
  return out;
}

std::string build_html_clipboard_format(std::string_view utf8_path) {
  std::string fragment = "<img src=\"" + file_url_of_path(utf8_path) + "\">";
  std::string out = header_template;
  std::size_t start_html = out.size();
  out += html_start;
  std::size_t start_fragment = out.size();
  out += fragment;
  std::size_t end_fragment = out.size();
  out += html_end;
  std::size_t end_html = out.size();
  // Each offset's ten digits sit after its "Name:" in the header.
  auto put = [&out](const char* name, std::size_t value) {
    // The ten placeholder digits right after the name are overwritten. The header holds each name
    // once, so find lands on the right line.
    std::size_t at = out.find(name) + std::char_traits<char>::length(name);
    out.replace(at, 10, ten_digits(value));
  };
  put("StartHTML:", start_html);
  put("EndHTML:", end_html);
  put("StartFragment:", start_fragment);
  put("EndFragment:", end_fragment);
  return out;
}

std::optional<std::string_view> html_format_fragment(std::string_view payload) {
  // A payload read from the clipboard may end in its terminating zero. It is dropped so the
  // offsets are checked against the text alone.
  if (!payload.empty() && payload.back() == '\0') payload.remove_suffix(1);
  auto start = header_number(payload, "StartFragment");
  auto end = header_number(payload, "EndFragment");
  // The fragment must satisfy start <= end <= size. Otherwise substr would throw or take the wrong
  // span.
  if (!start || !end || *start > *end || *end > payload.size()) return std::nullopt;
  return payload.substr(*start, *end - *start);
}

bool html_format_has_img(std::string_view payload) {
  auto fragment = html_format_fragment(payload);
  if (!fragment) return false;
  std::string_view text = *fragment;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    // at + 4 < size guarantees a character after "<img". "<IMG src=" and "<img>" match, while
    // "<image" does not, since 'a' ends no tag.
    if (at + 4 < text.size() && lower(text[at + 1]) == 'i' && lower(text[at + 2]) == 'm' &&
        lower(text[at + 3]) == 'g' && is_tag_end(text[at + 4]))
      return true;
  }
  return false;
}
