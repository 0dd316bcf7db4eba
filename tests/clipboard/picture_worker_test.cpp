#include "clipboard/picture_worker_win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>
#include <thread>

#include "clipboard/own_clipboard_copy_win32.h"
#include "clipboard/picture_decoder_win32.h"
#include "clipboard/prepared_bitmaps_win32.h"
#include "runtime/runtime_win32.h"
#include "runtime/wide_text_win32.h"
#include "tests/clipboard/picture_fixtures_win32.h"

namespace {

std::string folder;
std::string path_of(const std::string& name) { return folder + "\\" + name; }
std::wstring wide_path_of(const std::string& name) { return acp_to_wide(path_of(name)); }

// The decoder as the worker runs it: counted, and held while a test asks.
std::atomic<int> decodes{0};
std::atomic<int> decodes_done{0};
HANDLE hold = nullptr;  // while not set, a decode waits
decode_result counted_decode(const std::vector<std::uint8_t>& bytes, bgra_picture& picture) {
  ++decodes;
  if (hold) WaitForSingleObject(hold, 10000);
  decode_result result = decode_picture(bytes, picture);
  ++decodes_done;
  return result;
}
decode_result out_of_memory_result(const std::vector<std::uint8_t>&, bgra_picture&) {
  ++decodes;
  return decode_result::out_of_memory;
}
decode_result throws_bad_alloc(const std::vector<std::uint8_t>&, bgra_picture&) {
  ++decodes;
  throw std::bad_alloc();
}
// As a decoder of a photo too many for a 32-bit process: more than its
// address space can give, asked through operator new and so through the
// program's out-of-memory handler, which ends the program outside a
// picture's allocation.
decode_result allocates_beyond_the_address_space(const std::vector<std::uint8_t>&, bgra_picture&) {
  ++decodes;
  volatile std::size_t huge = static_cast<std::size_t>(0xF0000000u);
  ::operator delete(::operator new(huge));
  return decode_result::decoded;
}

// Waits until the worker has begun that many decodes; false after 5 s.
bool decodes_reach(int count) {
  for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(1))
    if (decodes >= count) return true;
  return false;
}

// Waits until the worker's decode of the picture file is kept whole in the
// cache; false after 5 s.
bool picture_kept(const std::string& name) {
  picture_file file;
  if (!find_picture_file(wide_path_of(name), file)) return false;
  for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(1)) {
    loaded_picture picture;
    send_skip why = send_skip::none;
    if (find_loaded_picture(file, picture, why) && why == send_skip::none && picture.pixels) return true;
  }
  return false;
}

// Whether the cache holds a PNG of the picture file that a reader of "PNG"
// would get without an encode.
bool png_kept_for(const std::string& name) {
  loaded_picture picture;
  picture.key = wide_to_utf8(wide_path_of(name));
  return stamp_of_file(wide_path_of(name), picture.stamp) && png_at_hand(picture) != nullptr;
}

class PictureWorker : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    folder = fixture_folder("qqsend_picture_worker_test");
  }
  static void TearDownTestSuite() { OleUninitialize(); }
  void SetUp() override {
    clear_picture_cache();
    drop_prepared_bitmaps();
    decodes = 0;
    decodes_done = 0;
    set_picture_decoder(counted_decode);
    put_text_on_clipboard(L"the user's text");
  }
  void TearDown() override {
    if (hold) {
      SetEvent(hold);
      end_picture_worker();
      CloseHandle(hold);
      hold = nullptr;
    }
    set_picture_decoder(nullptr);
  }
  // A first send needs the program's own copy, which switches work ahead on.
  static void first_send() {
    write_file(path_of("first.png"), png_of(solid_picture(2, 2, 1, 1, 1)));
    ASSERT_EQ(copy_picture_ourselves(wide_path_of("first.png")), send_skip::none);
  }
  // Work ahead as a send hands it over: the next draw's picture, once the
  // send (of first.png again, kept) has asked for its own.
  static void read_ahead(const std::string& name) {
    prepare_picture_after_this_one(wide_path_of(name));
    ASSERT_EQ(copy_picture_ourselves(wide_path_of("first.png")), send_skip::none);
  }
};

struct failure_case {
  const char* name;
  bytes (*file)();
  bytes (*other_file)();  // the same name rewritten, still no picture
  send_skip why;
};

class PictureWorkerFailure : public PictureWorker, public ::testing::WithParamInterface<failure_case> {};

// A file that gives no picture is decoded once, not at every send; once
// it is rewritten it is tried again.
TEST_P(PictureWorkerFailure, CostsOneDecodeUntilTheFileChanges) {
  write_file(path_of("bad.jpg"), GetParam().file());
  for (int send = 0; send < 3; ++send)
    EXPECT_EQ(copy_picture_ourselves(wide_path_of("bad.jpg")), GetParam().why) << send;
  EXPECT_EQ(decodes, 1);
  EXPECT_EQ(clipboard_unicode_text(), L"the user's text");
  write_file(path_of("bad.jpg"), GetParam().other_file());
  EXPECT_EQ(copy_picture_ourselves(wide_path_of("bad.jpg")), GetParam().why);
  EXPECT_EQ(copy_picture_ourselves(wide_path_of("bad.jpg")), GetParam().why);
  EXPECT_EQ(decodes, 2);
  write_file(path_of("bad.jpg"), jpeg_of(solid_picture(4, 4, 9, 9, 9)));
  EXPECT_EQ(copy_picture_ourselves(wide_path_of("bad.jpg")), send_skip::none);
  EXPECT_EQ(decodes, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureWorkerFailure,
    ::testing::Values(
        failure_case{"Corrupt", [] { return bytes{'n', 'o', 't'}; }, [] { return bytes{'n', 'o', 'p', 'e'}; },
                     send_skip::unreadable_picture},
        failure_case{"Oversized", [] { return png_of(solid_picture(largest_picture_side + 1, 1, 0, 0, 0)); },
                     [] { return png_of(solid_picture(largest_picture_side + 2, 1, 0, 0, 0)); },
                     send_skip::picture_too_large}),
    [](const auto& info) { return std::string(info.param.name); });

struct memory_case {
  const char* name;
  picture_decoder_function decoder;
};

class PictureWorkerOutOfMemory : public PictureWorker, public ::testing::WithParamInterface<memory_case> {};

// Running out of memory skips the send for memory and leaves the clipboard
// alone, with the program's own out-of-memory handler in place; it is not
// held against the file, which decodes once there is room.
int no_box(HWND, const std::string&, const std::string&, UINT) { return IDOK; }

TEST_P(PictureWorkerOutOfMemory, SkipsForMemoryAndTriesAgainLater) {
  set_message_box_seam(no_box);  // the program's end, were it reached, ends the test at once
  set_out_of_memory_handler();
  write_file(path_of("big.png"), png_of(solid_picture(3, 3, 5, 5, 5)));
  set_picture_decoder(GetParam().decoder);
  EXPECT_EQ(copy_picture_ourselves(wide_path_of("big.png")), send_skip::out_of_memory);
  EXPECT_EQ(copy_picture_ourselves(wide_path_of("big.png")), send_skip::out_of_memory);
  std::set_new_handler(nullptr);
  set_message_box_seam(nullptr);
  EXPECT_EQ(decodes, 2);
  EXPECT_EQ(clipboard_unicode_text(), L"the user's text");
  set_picture_decoder(counted_decode);
  EXPECT_EQ(copy_picture_ourselves(wide_path_of("big.png")), send_skip::none);
}

INSTANTIATE_TEST_SUITE_P(Decoders, PictureWorkerOutOfMemory,
                         ::testing::Values(memory_case{"CodecOutOfMemory", out_of_memory_result},
                                           memory_case{"BadAlloc", throws_bad_alloc},
                                           memory_case{"BeyondTheAddressSpace", allocates_beyond_the_address_space}),
                         [](const auto& info) { return std::string(info.param.name); });

// The picture read ahead is what the send then takes: no second decode.
TEST_F(PictureWorker, APictureReadAheadIsReadyForItsSend) {
  first_send();
  write_file(path_of("next.png"), png_of(solid_picture(5, 5, 1, 2, 3)));
  read_ahead("next.png");
  put_text_on_clipboard(L"the user's text");
  ASSERT_TRUE(decodes_reach(2));
  EXPECT_EQ(copy_picture_ourselves(wide_path_of("next.png")), send_skip::none);
  EXPECT_EQ(decodes, 2);
  // next.png's pixels, not first.png's: 5 wide, the first pixel blue 1, green 2, red 3.
  bytes dib = clipboard_bytes(CF_DIB);
  ASSERT_GE(dib.size(), 43u);
  EXPECT_EQ(dib[4], 5);
  EXPECT_EQ(bytes(dib.begin() + 40, dib.begin() + 43), (bytes{1, 2, 3}));
}

// A picture gone between the work ahead and its send is a missing file
// for that send, though its pixels are kept: nothing is pasted from a
// file that is not there.
TEST_F(PictureWorker, APictureGoneAfterItWasReadAheadIsAMissingFile) {
  first_send();
  write_file(path_of("gone.png"), png_of(solid_picture(5, 5, 1, 2, 3)));
  read_ahead("gone.png");
  put_text_on_clipboard(L"the user's text");
  ASSERT_TRUE(decodes_reach(2));
  ASSERT_TRUE(picture_kept("gone.png"));
  ASSERT_TRUE(DeleteFileA(path_of("gone.png").c_str()));
  EXPECT_EQ(copy_picture_ourselves(wide_path_of("gone.png")), send_skip::missing_file);
  EXPECT_EQ(clipboard_unicode_text(), L"the user's text");
}

// The worker ends with the program: the decode under way finishes, the
// work not started is dropped, and a later send starts a new worker.
TEST_F(PictureWorker, EndingDropsWorkNotStartedAndWaitsForTheDecodeUnderWay) {
  first_send();
  for (const char* name : {"a.png", "b.png", "c.png"})
    write_file(path_of(name), png_of(solid_picture(3, 3, 7, 7, 7)));
  hold = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  read_ahead("a.png");
  ASSERT_TRUE(decodes_reach(2));
  read_ahead("b.png");
  std::thread release([] {
    Sleep(100);
    SetEvent(hold);
  });
  end_picture_worker();  // waits for "a", drops "b"
  EXPECT_EQ(decodes_done, 2) << "the worker ended before the decode under way";
  release.join();
  EXPECT_EQ(decodes, 2);
  EXPECT_EQ(copy_picture_ourselves(wide_path_of("c.png")), send_skip::none);
  EXPECT_EQ(decodes, 3);
}

// A send pays only for what its reader reads: offering the picture
// encodes nothing, a CF_DIB reader gets the bitmap, and only a reader of
// "PNG" makes the program encode one (and from then on, ahead).
TEST_F(PictureWorker, APngIsEncodedOnlyForAReaderOfPng) {
  png_readers_seen = false;  // as in a program that has met no reader of "PNG"
  write_file(path_of("photo.jpg"), jpeg_of(solid_picture(8, 8, 40, 80, 120)));
  write_file(path_of("ahead.jpg"), jpeg_of(solid_picture(8, 8, 120, 80, 40)));
  ASSERT_EQ(copy_picture_ourselves(wide_path_of("photo.jpg")), send_skip::none);
  bytes dib = clipboard_bytes(CF_DIB);
  EXPECT_GE(dib.size(), 40u + 8 * 24);
  EXPECT_FALSE(png_kept_for("photo.jpg")) << "a PNG was encoded with no reader of it";
  bytes png = clipboard_bytes(RegisterClipboardFormatA("PNG"));
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(bytes(png.begin(), png.begin() + 8), (bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  EXPECT_TRUE(png_kept_for("photo.jpg"));
  // From then on the worker encodes the next picture's PNG ahead.
  prepare_picture_after_this_one(wide_path_of("ahead.jpg"));
  ASSERT_EQ(copy_picture_ourselves(wide_path_of("photo.jpg")), send_skip::none);
  bool ahead = false;
  for (DWORD start = GetTickCount(); !ahead && GetTickCount() - start < 5000; Sleep(5))
    ahead = png_kept_for("ahead.jpg");
  EXPECT_TRUE(ahead) << "no PNG encoded ahead once a reader of PNG was seen";
  png_readers_seen = false;
}

// The IHDR's colour type: 2 for RGB (the compact PNG of an opaque
// picture), 6 for RGBA (the quick one, any picture).
int png_colour_type(const bytes& png) { return png.size() > 25 ? png[25] : -1; }

// Once a reader has asked for "PNG", the worker makes the compact PNG of
// each picture it loads, and the next copy offers that.
TEST_F(PictureWorker, OnceReadTheCompactPngIsMadeOnTheWorker) {
  png_readers_seen = true;
  write_file(path_of("compact.jpg"), jpeg_of(solid_picture(40, 30, 40, 80, 120)));
  ASSERT_EQ(copy_picture_ourselves(wide_path_of("compact.jpg")), send_skip::none);
  // The worker works in order: this copy's load comes after that PNG.
  ASSERT_EQ(copy_picture_ourselves(wide_path_of("compact.jpg")), send_skip::none);
  bytes png = clipboard_bytes(RegisterClipboardFormatA("PNG"));
  EXPECT_EQ(png_colour_type(png), 2);
  bgra_picture decoded;
  ASSERT_EQ(decode_picture(png, decoded), decode_result::decoded);
  EXPECT_EQ(decoded.width, 40u);
  EXPECT_EQ(decoded.height, 30u);
  png_readers_seen = false;
}

// A reader that asks before the compact PNG is made is answered at once:
// a small picture with the quick PNG, a large one with none (its bitmaps
// stay offered).
TEST_F(PictureWorker, AReaderBeforeTheCompactPngGetsTheQuickOneOrNone) {
  struct size_case {
    const char* name;
    std::uint32_t width, height;
    bool quick;
  };
  const size_case cases[] = {{"1280 x 1024", 1280, 1024, true}, {"1281 x 1024", 1281, 1024, false}};
  for (const size_case& c : cases) {
    SCOPED_TRACE(c.name);
    png_readers_seen = false;
    clear_picture_cache();
    write_file(path_of("early.bmp"), bmp_of(solid_picture(c.width, c.height, 9, 8, 7)));
    ASSERT_EQ(copy_picture_ourselves(wide_path_of("early.bmp")), send_skip::none);
    bytes png = clipboard_bytes(RegisterClipboardFormatA("PNG"));
    if (c.quick) {
      EXPECT_EQ(png_colour_type(png), 6);
    } else {
      EXPECT_TRUE(png.empty());
    }
    EXPECT_TRUE(png_readers_seen);
    EXPECT_GE(clipboard_bytes(CF_DIB).size(), 40u + std::size_t{c.width} * 3 * c.height);
  }
  png_readers_seen = false;
}

// Once a reader has read CF_DIB, the worker lays out the next draw's
// CF_DIB ahead, and the render hands that memory over: the bitmap of the
// picture's pixels.
TEST_F(PictureWorker, TheNextDrawsBitmapIsLaidOutAheadAndHandedOver) {
  first_send();
  ASSERT_GE(clipboard_bytes(CF_DIB).size(), 40u);  // a reader of CF_DIB
  drop_prepared_bitmaps();
  const bgra_picture pixels = solid_picture(30, 20, 1, 2, 3);
  write_file(path_of("next.bmp"), bmp_of(pixels));
  read_ahead("next.bmp");
  const std::size_t laid_out = dib_size(pixels);
  bool ready = false;
  for (DWORD start = GetTickCount(); !ready && GetTickCount() - start < 5000; Sleep(1))
    ready = prepared_bitmap_bytes() == laid_out;
  ASSERT_TRUE(ready) << prepared_bitmap_bytes();
  ASSERT_EQ(copy_picture_ourselves(wide_path_of("next.bmp")), send_skip::none);
  bytes dib = clipboard_bytes(CF_DIB);
  ASSERT_GE(dib.size(), laid_out);
  dib.resize(laid_out);
  EXPECT_EQ(dib, make_dib(pixels));
  EXPECT_EQ(prepared_bitmap_bytes(), 0u);
  drop_prepared_bitmaps();
}

// Waits until the bitmaps held ahead come to bytes; false after 5 s.
bool prepared_bytes_reach(std::size_t bytes_held) {
  for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(1))
    if (prepared_bitmap_bytes() == bytes_held) return true;
  return false;
}

// A file rewritten between the bitmap's laying out and its send (same
// name, same size, a later time) is another picture: its own pixels are
// pasted, never the bitmap laid out for the old one.
TEST_F(PictureWorker, ABitmapLaidOutForAFileRewrittenSinceIsNotPasted) {
  first_send();
  ASSERT_GE(clipboard_bytes(CF_DIB).size(), 40u);  // a reader of CF_DIB
  drop_prepared_bitmaps();
  const bgra_picture old_pixels = solid_picture(30, 20, 1, 2, 3), new_pixels = solid_picture(30, 20, 200, 100, 50);
  write_file(path_of("rewritten.bmp"), bmp_of(old_pixels));
  read_ahead("rewritten.bmp");
  ASSERT_TRUE(prepared_bytes_reach(dib_size(old_pixels)));
  Sleep(20);  // a later last-write time
  write_file(path_of("rewritten.bmp"), bmp_of(new_pixels));
  ASSERT_EQ(copy_picture_ourselves(wide_path_of("rewritten.bmp")), send_skip::none);
  bytes dib = clipboard_bytes(CF_DIB);
  ASSERT_GE(dib.size(), dib_size(new_pixels));
  dib.resize(dib_size(new_pixels));
  EXPECT_EQ(dib, make_dib(new_pixels));
  drop_prepared_bitmaps();
}

// Bitmaps are held for two pictures at most (the one on offer and the
// next): a third one laid out lets the oldest go.
TEST_F(PictureWorker, BitmapsAreHeldForTwoPicturesAtMost) {
  first_send();
  ASSERT_GE(clipboard_bytes(CF_DIB).size(), 40u);
  drop_prepared_bitmaps();
  const bgra_picture a = solid_picture(10, 10, 1, 1, 1), b = solid_picture(20, 10, 2, 2, 2),
                     c = solid_picture(30, 10, 3, 3, 3);
  write_file(path_of("held_a.bmp"), bmp_of(a));
  write_file(path_of("held_b.bmp"), bmp_of(b));
  write_file(path_of("held_c.bmp"), bmp_of(c));
  read_ahead("held_a.bmp");
  ASSERT_TRUE(prepared_bytes_reach(dib_size(a)));
  read_ahead("held_b.bmp");
  ASSERT_TRUE(prepared_bytes_reach(dib_size(a) + dib_size(b)));
  read_ahead("held_c.bmp");
  EXPECT_TRUE(prepared_bytes_reach(dib_size(b) + dib_size(c))) << prepared_bitmap_bytes();
  drop_prepared_bitmaps();
}

}  // namespace
