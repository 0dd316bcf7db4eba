#pragma once
// What the realistic bench and its paste reader (another process) share: a
// named file mapping holding the reader's window and one record per paste
// read. The bench posts paste_read_request to the reader's window on every
// Ctrl+V; the reader opens the clipboard, reads its one format and appends
// a record. Only the reader writes records; it bumps `reads` after each.
#include <cstddef>
#include <cstdint>

// wParam: the paste's number, from 1.
constexpr unsigned paste_read_request = 0x8000 + 0x4D;  // WM_APP + 0x4D

enum paste_read_outcome : std::int32_t {
  read_picture = 0,       // the format was there and held a picture
  read_open_failed = 1,   // the clipboard stayed closed for 200 ms of tries
  read_format_absent = 2,
  read_data_null = 3,     // offered, but GetClipboardData gave nothing
  read_not_a_picture = 4, // data that is no DIB, PNG or <img>, or a listed file no picture
};

struct paste_read_record {
  std::int32_t paste;
  std::int32_t outcome;
  std::uint32_t bytes;
  std::int32_t width, height;  // 0 for the HTML Format
  float open_ms;  // from the request's arrival until the clipboard opened
  float data_ms;  // GetClipboardData: the program renders the format meanwhile
  double asked_at_ms;  // when GetClipboardData was called, on the performance counter (ms)
  // The file reader only: the listed file's number (its name's digits) and
  // an FNV-1a hash of the bytes read from it, as a chat uploads them.
  std::int32_t file_number;
  std::uint32_t file_hash;
};

// FNV-1a over bytes, continued from hash.
inline std::uint32_t paste_file_hash(const unsigned char* bytes, std::size_t size,
                                     std::uint32_t hash = 2166136261u) {
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

constexpr int paste_read_records = 65536;

struct paste_reader_shared {
  std::uint32_t reader_window;  // the reader's HWND, valid in every process
  volatile std::int32_t reads;  // records written (counts past the table's end)
  paste_read_record records[paste_read_records];
};
