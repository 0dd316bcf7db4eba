#pragma once
// The clipboard's "HTML Format": a header of byte offsets in front of an
// HTML document whose fragment is one picture. Portable.
#include <optional>
#include <string>
#include <string_view>

// A file:/// address of a Windows path given in UTF-8: backslashes become
// slashes; every byte but letters, digits, "-._~" and the separators is
// percent-encoded, so non-ASCII names go in as percent-encoded UTF-8 and
// spaces, '#', '%', quotes and angle brackets cannot end the address or
// the attribute. A path "\\server\share\..." becomes file://server/share/...
std::string file_url_of_path(std::string_view utf8_path);

// The whole payload (no terminating zero): "Version:0.9", StartHTML,
// EndHTML, StartFragment and EndFragment as ten-digit byte offsets, and a
// fragment holding <img src="file:///..."> of the path.
std::string build_html_clipboard_format(std::string_view utf8_path);

// The fragment that the header's StartFragment and EndFragment name;
// nothing when the header lacks them or they do not fit the payload.
// A trailing zero byte, as the clipboard keeps it, is allowed.
std::optional<std::string_view> html_format_fragment(std::string_view payload);

// True when the fragment holds an <img> element (any case).
bool html_format_has_img(std::string_view payload);
