#pragma once
// The main window's controls as data: kind, place, text and look, in
// stacking order, topmost first. Building and painting both read it.
#include <windows.h>

#include <cstddef>

#include "app/window_geometry.h"

// A notice label starts hidden and shows the send run's notice in place of
// the help text (caption_notice_win32.h).
enum class control_kind { picture_box, label, transparent_label, edit_box, notice_label };
enum class control_font_kind { gui, link, help };

struct control_description {
  HWND* handle;
  control_kind kind;
  const char* text;  // GBK; "" for none
  control_font_kind font;
  COLORREF text_colour;
  UINT draw_flags;  // DrawText flags of labels and transparent labels
  DWORD style;      // beyond WS_CHILD | WS_CLIPSIBLINGS
  DWORD ex_style;
};

extern const control_description control_table[];
extern const std::size_t control_count;

// The design-time texts, replaced by the created event.
extern const char design_caption[];
extern const char design_help_text[];

// The rectangle of the table's entry at this index for a window of this dpi.
design_rect control_rect(std::size_t index, int dpi);

// The entry of a control, or nullptr for any other window.
const control_description* find_control(HWND control);

// The five edit boxes in the Tab order.
HWND tab_order_box(std::size_t index);
const std::size_t tab_order_count = 5;
