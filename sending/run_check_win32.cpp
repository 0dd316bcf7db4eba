// The check before a run: its numbers, and a picture in the folder.
#include "sending/run_check_win32.h"

#include <windows.h>

#include <optional>

#include "runtime/holders_win32.h"
#include "runtime/long_path_win32.h"
#include "runtime/run_directory.h"
#include "runtime/text.h"
#include "runtime/wide_text_win32.h"
#include "sending/picture_path.h"
#include "sending/run_check.h"
#include "sending/send_notice.h"

namespace {

// "\" and "/" lead into another folder, ":" into a file's stream.
bool reaches_beyond_folder(const std::wstring& extension) {
  return extension.find_first_of(L"\\/:") != std::wstring::npos;
}

bool names_picture(const std::wstring& name, number_range reach, const std::wstring& suffix) {
  if (name.size() <= suffix.size()) return false;
  const std::size_t stem = name.size() - suffix.size();
  if (!suffix.empty() &&
      CompareStringOrdinal(name.data() + stem, static_cast<int>(suffix.size()), suffix.data(),
                           static_cast<int>(suffix.size()), TRUE) != CSTR_EQUAL)
    return false;
  std::optional<std::int32_t> number = picture_number_of(utf16_of(name.substr(0, stem)));
  return number && *number >= reach.low && *number <= reach.high;
}

}  // namespace

bool folder_has_picture(const std::wstring& folder, number_range reach,
                        const std::wstring& extension) {
  if (reaches_beyond_folder(extension)) return true;
  const std::wstring suffix = wide_of(name_as_opened(utf16_of(extension)));
  WIN32_FIND_DATAW found;
  find_handle listing(FindFirstFileW(long_path_form(folder + L"\\*").c_str(), &found));
  if (!listing) {
    DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES;
  }
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        names_picture(found.cFileName, reach, suffix))
      return true;
  } while (FindNextFileW(listing.get(), &found));
  return false;
}

std::u16string run_check_notice(const run_settings& settings) {
  const std::string& low = settings.low;
  const std::string& high = settings.high;
  run_refusal why = check_run_numbers(settings.count, settings.interval, low, high);
  if (why != run_refusal::none) return refusal_notice(why);
  const number_range reach = random_range_reach(text_to_int(low), text_to_int(high));
  const std::wstring& extension = settings.extension;
  if (folder_has_picture(wide_of(run_directory()), reach, extension)) return {};
  return no_picture_notice(reach, utf16_of(extension));
}
