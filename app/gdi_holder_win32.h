#pragma once
// Owns one GDI object (font, brush, bitmap) or one icon and deletes it
// when replaced or when the holder goes.
#include <windows.h>

#include <utility>

struct GdiHolder {
  HGDIOBJ object = nullptr;

  GdiHolder() = default;
  explicit GdiHolder(HGDIOBJ owned) : object(owned) {}
  GdiHolder(const GdiHolder&) = delete;
  GdiHolder& operator=(const GdiHolder&) = delete;
  ~GdiHolder() { reset(); }

  void reset(HGDIOBJ owned = nullptr) {
    if (object) DeleteObject(object);
    object = owned;
  }
  // Hands the object over, so that the old one can outlive its replacement
  // until nothing uses it any more.
  void swap(GdiHolder& other) { std::swap(object, other.object); }
};

struct IconHolder {
  HICON icon = nullptr;

  IconHolder() = default;
  explicit IconHolder(HICON owned) : icon(owned) {}
  IconHolder(const IconHolder&) = delete;
  IconHolder& operator=(const IconHolder&) = delete;
  ~IconHolder() { reset(); }

  void reset(HICON owned = nullptr) {
    if (icon) DestroyIcon(icon);
    icon = owned;
  }
  void swap(IconHolder& other) { std::swap(icon, other.icon); }
};
