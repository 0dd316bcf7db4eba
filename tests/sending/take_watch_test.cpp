// Each read of a copy reaches the send whose copy it was, even one made
// while the copy was being put, before its offer was known; reads of
// other offers, nested sends' among them, do not.
#include "sending/take_watch_win32.h"

#include <gtest/gtest.h>

#include "clipboard/clipboard_access_win32.h"

namespace {

// The chat window is made anew for each test; fake_processes maps only that window to chat_process
// and every other window to 0.
HWND chat = nullptr;
constexpr std::uint32_t chat_process = 1001, tool_process = 2002;
std::uint32_t fake_processes(HWND window) { return window == chat ? chat_process : 0; }

// Builds a read report for an offer serial and a reader process; delivered defaults to true, a
// read that got data.
clipboard_read read_of(std::uint32_t offer, std::uint32_t process, bool delivered = true) {
  clipboard_read read;
  read.offer = offer;
  read.reader_process = process;
  read.delivered = delivered;
  return read;
}

// SetUp makes the window before installing the lookup, and TearDown removes the lookup before
// destroying the window, so the lookup never sees a stale chat handle.
class TakeWatch : public ::testing::Test {
 protected:
  void SetUp() override {
    chat = CreateWindowExW(0, L"STATIC", L"chat", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    set_window_process_lookup(fake_processes);
  }
  void TearDown() override {
    set_window_process_lookup(nullptr);
    DestroyWindow(chat);
  }
};

TEST_F(TakeWatch, AReadAsTheCopyIsPutCountsOnceItsOfferIsKnown) {
  const struct {
    const char* name;
    bool same_offer, delivered;
    bool elsewhere;
  } cases[] = {
      {"the copy's own offer", true, true, true},
      {"another offer made meanwhile", false, true, false},
      {"a read that got nothing", true, false, false},
  };
  // The read is told before hearing_placed ties the hearing to offer, so only a delivered read of
  // that same offer may set read_elsewhere; taken stays false because pasted was never set.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    send_hearing hearing;
    hearing.chat = chat;
    take_watch watch(hearing);
    const std::uint32_t offer = new_offer_serial();
    const std::uint32_t other = new_offer_serial();
    tell_clipboard_read(read_of(c.same_offer ? offer : other, tool_process, c.delivered));
    hearing_placed(hearing, offer);
    EXPECT_EQ(hearing.read_elsewhere, c.elsewhere);
    EXPECT_FALSE(hearing.taken);
  }
}

// Outer and nested watches live at the same time. Each read reaches only the hearing whose offer
// it names, and once the nested watch is gone the outer one still hears its own reads.
TEST_F(TakeWatch, ReadsAfterThePasteReachOnlyTheSendWhoseOfferTheyRead) {
  send_hearing outer;
  outer.chat = chat;
  take_watch outer_watch(outer);
  hearing_placed(outer, new_offer_serial());
  outer.pasted = true;
  {
    send_hearing nested;
    nested.chat = chat;
    take_watch nested_watch(nested);
    hearing_placed(nested, new_offer_serial());
    nested.pasted = true;
    tell_clipboard_read(read_of(nested.offer, chat_process));
    EXPECT_TRUE(nested.taken);
    EXPECT_FALSE(outer.taken);
  }
  tell_clipboard_read(read_of(outer.offer, tool_process));
  EXPECT_TRUE(outer.read_elsewhere);
  EXPECT_FALSE(outer.taken);
  tell_clipboard_read(read_of(outer.offer, chat_process));
  EXPECT_TRUE(outer.taken);
}

}  // namespace
