// The path of a numbered picture, as the run opens it.
#include "sending/picture_path.h"

#include "runtime/text.h"

namespace {

std::u16string decimal(std::int32_t number) {
  const std::string digits = int_to_text(number);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string picture_name(std::int32_t number, const std::u16string& extension) {
  return decimal(number) + extension;
}

std::u16string picture_path(const std::u16string& directory, std::int32_t number,
                            const std::u16string& extension) {
  return directory + u'\\' + picture_name(number, extension);
}

std::u16string picture_file_name(const std::u16string& path) {
  std::size_t separator = path.rfind(u'\\');
  return separator == std::u16string::npos ? path : path.substr(separator + 1);
}

std::u16string name_as_opened(std::u16string name) {
  while (!name.empty() && (name.back() == u'.' || name.back() == u' ')) name.pop_back();
  return name;
}

std::optional<std::int32_t> picture_number_of(std::u16string_view stem) {
  if (stem.empty() || stem.size() > 10 || (stem[0] == u'0' && stem.size() > 1)) return std::nullopt;
  std::int64_t value = 0;
  for (char16_t c : stem) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  if (value > 2147483647) return std::nullopt;
  return static_cast<std::int32_t>(value);
}
