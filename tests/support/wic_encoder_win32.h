#pragma once
// Pictures encoded by the system's imaging component (WIC), for the tests'
// and the benchmarks' picture files.
#include <atomic>
#include <cstdint>
#include <vector>

#include "clipboard/clipboard_bitmaps.h"

// The picture in WIC's container format (a GUID such as
// GUID_ContainerFormatPng); false when the system cannot encode it, or
// when cancel turned true meanwhile (checked between strips of rows).
struct _GUID;
bool encode_picture(const bgra_picture& picture, const _GUID& container,
                    std::vector<std::uint8_t>& bytes, const std::atomic<bool>* cancel = nullptr);
