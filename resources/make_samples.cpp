// Draws the numbered sample pictures that `scripts/run --demo` and the
// end-to-end test send: 1.png … 15.png and 1.jpg … 15.jpg. Each number has
// its own colour and its own size, and shows its number in large digits,
// so that a picture that arrived can be told from every other one.
// Host tool, built natively; rerun it to remake the committed files:
//   cmake --preset native -B build/native && cmake --build build/native --target make_samples
//   build/native/resources/make_samples resources/samples
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "resources/picture_writers.h"

namespace {

const int kCount = 15;

struct sample_picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows top first, 3 bytes a pixel
  void put(int x, int y, const std::uint8_t colour[3]) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    p[0] = colour[0];
    p[1] = colour[1];
    p[2] = colour[2];
  }
};

// Digits 0-9 on a 3 x 5 grid, one row per three bits, top row first.
const std::uint16_t kDigits[10] = {
    0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF,
};

bool digit_bit(int digit, int column, int row) {
  return (kDigits[digit] >> (14 - (row * 3 + column))) & 1;
}

// Hue around the colour circle, full saturation, three quarters value.
void hue_colour(double hue, std::uint8_t out[3]) {
  double h = std::fmod(hue, 360.0) / 60.0, x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  out[0] = static_cast<std::uint8_t>(std::lround(r * 190 + 30));
  out[1] = static_cast<std::uint8_t>(std::lround(g * 190 + 30));
  out[2] = static_cast<std::uint8_t>(std::lround(b * 190 + 30));
}

sample_picture draw(int number) {
  sample_picture picture;
  picture.width = 96 + 4 * number;
  picture.height = 72 + 2 * number;
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  std::uint8_t face[3], edge[3], white[3] = {255, 255, 255};
  hue_colour(number * 360.0 / kCount, face);
  for (int i = 0; i < 3; ++i) edge[i] = static_cast<std::uint8_t>(face[i] / 2);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      bool border = x < 4 || y < 4 || x >= picture.width - 4 || y >= picture.height - 4;
      // Faint diagonal bands, so that the picture is not one flat colour.
      bool band = ((x + y) / 12) % 2 == 0;
      std::uint8_t shade[3];
      for (int i = 0; i < 3; ++i)
        shade[i] = static_cast<std::uint8_t>(band ? face[i] : face[i] * 7 / 8);
      picture.put(x, y, border ? edge : shade);
    }
  std::string text = std::to_string(number);
  const int scale = 8, advance = 4 * scale;
  int left = (picture.width - (static_cast<int>(text.size()) * advance - scale)) / 2;
  int top = (picture.height - 5 * scale) / 2;
  for (std::size_t d = 0; d < text.size(); ++d)
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 3; ++column)
        if (digit_bit(text[d] - '0', column, row))
          for (int sy = 0; sy < scale; ++sy)
            for (int sx = 0; sx < scale; ++sx)
              picture.put(left + static_cast<int>(d) * advance + column * scale + sx,
                          top + row * scale + sy, white);
  return picture;
}

bool write_png(const std::string& path, const sample_picture& picture) {
  return write_png_file(path, picture.width, picture.height, false, 9, [&](int y, std::uint8_t* row) {
    std::memcpy(row, &picture.rgb[static_cast<std::size_t>(y) * picture.width * 3], picture.width * 3);
  });
}

bool write_jpeg(const std::string& path, const sample_picture& picture) {
  return write_jpeg_file(path, picture.width, picture.height, 90, [&](int y, std::uint8_t* row) {
    std::memcpy(row, &picture.rgb[static_cast<std::size_t>(y) * picture.width * 3], picture.width * 3);
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : ".";
  for (int n = 1; n <= kCount; ++n) {
    sample_picture picture = draw(n);
    std::string base = folder + "/" + std::to_string(n);
    if (!write_png(base + ".png", picture) || !write_jpeg(base + ".jpg", picture)) {
      std::fprintf(stderr, "make_samples: cannot write %s.png or .jpg\n", base.c_str());
      return 1;
    }
  }
  return 0;
}
