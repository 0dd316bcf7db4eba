// Line breaks of a notice.
#include "app/notice_lines.h"

namespace {

bool break_after(char16_t c) { return c == u'：' || c == u'，' || c == u'、' || c == u'；' || c == u' '; }

// Marks that close what stands before them: no line starts with one.
bool closing_mark(char16_t c) {
  return c == u'：' || c == u'，' || c == u'、' || c == u'；' || c == u'。' || c == u'）' || c == u')';
}

bool high_surrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }

// The units of the next line out of the rest of length units, of which
// fitting fit.
std::size_t line_length(const char16_t* rest, std::size_t length, std::size_t fitting) {
  if (fitting >= length) return length;
  for (std::size_t end = fitting; end > 0; --end)
    if (break_after(rest[end - 1])) return end;
  std::size_t end = fitting;
  while (end > 1 && closing_mark(rest[end])) --end;
  if (end > 0 && high_surrogate(rest[end - 1])) --end;
  if (end == 0) end = high_surrogate(rest[0]) && length > 1 ? 2 : 1;
  return end;
}

}  // namespace

std::vector<std::u16string> notice_lines(const std::u16string& notice, int width,
                                         text_fit_function fit, void* context) {
  std::vector<std::u16string> lines;
  for (std::size_t at = 0; at < notice.size();) {
    const char16_t* rest = notice.data() + at;
    std::size_t length = notice.size() - at;
    std::size_t taken = line_length(rest, length, fit(rest, length, width, context));
    lines.emplace_back(rest, taken);
    at += taken;
  }
  return lines;
}
