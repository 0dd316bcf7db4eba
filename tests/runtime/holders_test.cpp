#include "runtime/holders_win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/sending/taskbar_list_recorder_win32.h"

namespace {

static_assert(!std::is_copy_constructible<kernel_handle>::value, "one owner");
static_assert(!std::is_copy_assignable<find_handle>::value, "one owner");
static_assert(!std::is_copy_constructible<gdi_holder>::value, "one owner");
static_assert(!std::is_copy_constructible<clipboard_memory>::value, "one owner");
static_assert(!std::is_copy_constructible<com_reference<ITaskbarList3>>::value, "one owner");
static_assert(!std::is_copy_assignable<com_reference<ITaskbarList3>>::value, "one owner");

// How to make one resource of a kind, and whether one is still there.
struct resource_probe {
  void* (*make)();
  bool (*alive)(void*);
};

void* make_event() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }
bool event_alive(void* h) {
  DWORD flags = 0;
  return GetHandleInformation(h, &flags) != 0;
}
std::wstring listed_folder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + L"*";
}
void* make_listing() {
  WIN32_FIND_DATAW found;
  return FindFirstFileW(listed_folder().c_str(), &found);
}
bool listing_alive(void* h) {
  WIN32_FIND_DATAW found;
  SetLastError(0);
  return FindNextFileW(h, &found) || GetLastError() != ERROR_INVALID_HANDLE;
}
void* make_brush() { return CreateSolidBrush(RGB(1, 2, 3)); }
bool brush_alive(void* h) { return GetObjectType(h) == static_cast<DWORD>(OBJ_BRUSH); }
void* make_icon() {
  const BYTE and_mask[2] = {0xFF, 0xFF}, colour[2] = {0, 0};  // one row, word-aligned
  return CreateIcon(nullptr, 1, 1, 1, 1, and_mask, colour);
}
bool icon_alive(void* h) {
  ICONINFO info = {};
  if (!GetIconInfo(static_cast<HICON>(h), &info)) return false;
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return true;
}

// Whether the first, the second, and the first after release() are there:
// while held; once replaced by the second; the second once the holder is
// gone; a resource let go by release() after its holder is gone.
template <class Holder>
std::vector<bool> lifetimes(const resource_probe& probe) {
  using handle = typename Holder::handle_type;
  handle first = static_cast<handle>(probe.make()), second = static_cast<handle>(probe.make());
  std::vector<bool> seen;
  {
    Holder holder(first);
    seen.push_back(probe.alive(first));
    holder.reset(second);
    seen.push_back(probe.alive(first));
    seen.push_back(probe.alive(second));
  }
  seen.push_back(probe.alive(second));
  handle third = static_cast<handle>(probe.make());
  {
    Holder holder(third);
    EXPECT_EQ(holder.release(), third);
    EXPECT_FALSE(holder);
  }
  seen.push_back(probe.alive(third));
  Holder(third).reset();
  return seen;
}

TEST(Holders, FreeTheirResourceWhenReplacedAndWhenGoneButNotOnceReleased) {
  struct holder_case {
    const char* name;
    std::vector<bool> (*lifetimes)(const resource_probe&);
    resource_probe probe;
  };
  const holder_case cases[] = {
      {"kernel handle", lifetimes<kernel_handle>, {make_event, event_alive}},
      {"find handle", lifetimes<find_handle>, {make_listing, listing_alive}},
      {"gdi object", lifetimes<gdi_holder>, {make_brush, brush_alive}},
      {"icon", lifetimes<icon_holder>, {make_icon, icon_alive}},
  };
  for (const holder_case& c : cases)
    EXPECT_EQ(c.lifetimes(c.probe), (std::vector<bool>{true, false, true, false, true})) << c.name;
}

// swap hands each resource to the other holder: each is freed once, when
// the holder that has it then goes, and not while the other one lives.
TEST(Holders, SwapHandsEachResourceToTheOther) {
  HANDLE first = CreateEventW(nullptr, TRUE, FALSE, nullptr), second = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  {
    kernel_handle outer(first);
    {
      kernel_handle inner(second);
      inner.swap(outer);
      EXPECT_EQ(outer.get(), second);
      EXPECT_EQ(inner.get(), first);
    }
    EXPECT_FALSE(event_alive(first));
    EXPECT_TRUE(event_alive(second));
  }
  EXPECT_FALSE(event_alive(second));
}

TEST(Holders, KernelAndFindHoldersTakeAFailedOpenAsEmpty) {
  EXPECT_FALSE(kernel_handle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(kernel_handle(nullptr));
  EXPECT_FALSE(find_handle(INVALID_HANDLE_VALUE));
  WIN32_FIND_DATAW found;
  EXPECT_FALSE(find_handle(FindFirstFileW(L"C:\\qqsend no such folder\\*", &found)));
}

TEST(ComReference, ReleasesItsReferenceOnceWhenReplacedOrDestroyed) {
  taskbar_list_recorder first, second;
  {
    com_reference<ITaskbarList3> holder;
    holder.reset(&first);  // takes over the recorder's one reference
    holder.reset(&second);
    EXPECT_EQ(first.references, 0);
    EXPECT_EQ(second.references, 1);
  }
  EXPECT_EQ(second.references, 0);
}

// out() lets the reference held go before a call writes a new one into it,
// which the holder then releases once.
TEST(ComReference, OutReleasesTheOldReferenceBeforeTheCallFillsIt) {
  taskbar_list_recorder first, second;
  {
    com_reference<ITaskbarList3> holder(&first);
    ITaskbarList3** slot = holder.out();
    EXPECT_EQ(first.references, 0);
    EXPECT_EQ(*slot, nullptr);
    *slot = &second;  // as a call that hands out a reference
    EXPECT_EQ(holder.get(), &second);
    EXPECT_EQ(second.references, 1);
  }
  EXPECT_EQ(second.references, 0);
}

TEST(GdiHolder, DeletesItsObjectWhenReplacedAndWhenGone) {
  HGDIOBJ first = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ second = CreateSolidBrush(RGB(4, 5, 6));
  {
    gdi_holder holder(first);
    holder.reset(second);
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BRUSH));
  }
  EXPECT_EQ(GetObjectType(second), 0u);
}

TEST(IconHolder, DestroysItsIconWhenReplacedAndWhenGone) {
  const BYTE and_mask[2] = {0xFF, 0xFF}, colour[2] = {0, 0};  // one row, word-aligned
  HICON first = CreateIcon(nullptr, 1, 1, 1, 1, and_mask, colour);
  HICON second = CopyIcon(first);
  ICONINFO info = {};
  {
    icon_holder holder(first);
    holder.reset(second);
    EXPECT_FALSE(GetIconInfo(first, &info));
    ASSERT_TRUE(GetIconInfo(second, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
  EXPECT_FALSE(GetIconInfo(second, &info));
}

// The memory is the clipboard's once it took it, and freed when it did not.
TEST(ClipboardMemory, IsHandedOverOnceTakenAndFreedOtherwise) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL kept = nullptr;
  {
    clipboard_memory memory(4);
    ASSERT_TRUE(memory.write([](unsigned char* bytes) { std::memcpy(bytes, "abc", 4); }));
    kept = memory.get();
    EXPECT_TRUE(memory.hand_to_clipboard(CF_TEXT));
  }
  EXPECT_EQ(GetClipboardData(CF_TEXT), kept);
  ASSERT_TRUE(CloseClipboard());
  HGLOBAL refused = nullptr;
  {
    clipboard_memory memory(4);
    refused = memory.get();
    EXPECT_FALSE(memory.hand_to_clipboard(CF_TEXT));  // the clipboard is not open
  }
  EXPECT_EQ(GlobalFlags(refused), static_cast<UINT>(GMEM_INVALID_HANDLE));
  ASSERT_TRUE(OpenClipboard(nullptr));
  const char* text = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)));
  ASSERT_TRUE(text);
  EXPECT_STREQ(text, "abc");
  GlobalUnlock(GetClipboardData(CF_TEXT));
  EmptyClipboard();
  CloseClipboard();
}

}  // namespace
