// A web-engine chat gets the picture's file undecoded: only a file whose
// first bytes are a picture's may go.
#include "clipboard/picture_signature.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct signature_case {
  const char* name;
  std::string head;
  bool picture;
};

TEST(PictureSignature, OnlyThePicturesChatsShow) {
  // Each head must match a picture format's opening bytes in full: a WAV shares WebP's RIFF start
  // but not its form type, and shortened PNG and JPEG heads or another GIF version must fail.
  const signature_case cases[] = {
      {"JPEG (JFIF)", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), true},
      {"JPEG (Exif)", std::string("\xFF\xD8\xFF\xE1", 4), true},
      {"PNG", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), true},
      {"GIF89a", "GIF89a\x01\x00", true},
      {"GIF87a", "GIF87a", true},
      {"BMP", "BM6\x00", true},
      {"WebP", std::string("RIFF\x24\0\0\0WEBPVP8 ", 16), true},
      {"WAV is RIFF but no picture", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), false},
      {"text renamed .jpg", "hello, group", false},
      {"PNG cut short", "\x89PNG\r\n", false},
      {"JPEG's first two bytes only", "\xFF\xD8", false},
      {"GIF of another version", "GIF90a", false},
      {"empty file", "", false},
  };
  // The case name labels any failure.
  for (const signature_case& c : cases)
    EXPECT_EQ(has_picture_signature(reinterpret_cast<const std::uint8_t*>(c.head.data()), c.head.size()),
              c.picture)
        << c.name;
  // A null pointer with length zero must also give false, as the empty string does.
  EXPECT_FALSE(has_picture_signature(nullptr, 0));
}

}  // namespace
