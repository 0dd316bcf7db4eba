// Draws the benchmark's picture folders: photo-like pictures (gradients,
// layered noise, soft shapes, grain) so that the codecs have real work,
// each one distinct. Host tool, built natively; bench/run makes the folders
// at bench time, nothing of it is kept in the repo.
//   make_bench_pictures OUTPUT_FOLDER
// writes OUTPUT_FOLDER/
//   jpeg-1280x960/1.jpg … 15.jpg      about 200–300 KB each
//   jpeg-4000x3000/1.jpg … 15.jpg     12 MP
//   gif-480x480/1.gif … 15.gif        animated, 8 frames, looping
//   png-alpha-800x800/1.png … 15.png  RGBA with soft transparency
// and OUTPUT_FOLDER/complete once everything is written.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gif_lib.h>

#include "resources/picture_writers.h"

namespace {

// The number of pictures in each folder. It also spreads the scenes' base hues over the colour
// circle in steps of 360 / 15 = 24 degrees.
const int kCount = 15;

// Turns three 32-bit values into one well-mixed value. The products are XORed, then alternating
// shift-XOR and multiply rounds run. Unsigned arithmetic wraps, so every overflow here is defined.
std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ z * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Keeps the low 24 bits and scales them to [0, 1]: 0 gives 0.0 and 0xFFFFFF gives 1.0. 24 bits fit
// exactly in a double.
double unit(std::uint32_t h) { return (h & 0xFFFFFF) / 16777215.0; }

// The smoothstep curve 3t² − 2t³. It gives 0 at 0, 0.5 at 0.5 and 1 at 1, with zero slope at both
// ends, so noise blended with it shows no creases at cell borders.
double smooth(double t) { return t * t * (3 - 2 * t); }

// Value noise in [0, 1] on a lattice of cell-sized squares.
double value_noise(double x, double y, std::uint32_t seed) {
  // floor, not truncation, picks the cell below for negative coordinates. Going through int64 lets
  // a negative cell number wrap into uint32 instead of converting a negative double to unsigned
  // directly.
  double fx = std::floor(x), fy = std::floor(y);
  auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(fx));
  auto iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(fy));
  double tx = smooth(x - fx), ty = smooth(y - fy);
  // Hashes the four corners of the cell and blends them bilinearly, weighted by the smoothed
  // fractions. At a cell's centre (tx = ty = 0.5) the result is the mean of the four corners.
  double a = unit(hash3(ix, iy, seed)), b = unit(hash3(ix + 1, iy, seed));
  double c = unit(hash3(ix, iy + 1, seed)), d = unit(hash3(ix + 1, iy + 1, seed));
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Five octaves: broad shapes down to texture.
double fractal(double x, double y, std::uint32_t seed) {
  // Each octave multiplies the coordinates by 2.03, halves the amplitude and shifts the seed by
  // 101, so each octave is its own noise. The weights sum to 0.96875, and dividing by that keeps
  // the result in [0, 1].
  double sum = 0, amplitude = 0.5, weight = 0;
  for (int octave = 0; octave < 5; ++octave) {
    sum += amplitude * value_noise(x, y, seed + octave * 101);
    weight += amplitude;
    x *= 2.03;
    y *= 2.03;
    amplitude *= 0.5;
  }
  return sum / weight;
}

struct rgb_colour {
  double r, g, b;
};

// A fully saturated colour at the given angle. h falls in [0, 6), and its integer part picks the
// sector. Example: 90° gives h = 1.5 and x = 1 − |1.5 − 1| = 0.5, so the result is {0.5, 1, 0}.
// Adding 360 first keeps angles down to −360 non-negative for fmod.
rgb_colour hue(double degrees) {
  double h = std::fmod(degrees + 360.0, 360.0) / 60.0, x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
  switch (static_cast<int>(h)) {
    case 0: return {1, x, 0};
    case 1: return {x, 1, 0};
    case 2: return {0, 1, x};
    case 3: return {0, x, 1};
    case 4: return {x, 0, 1};
    default: return {1, 0, x};
  }
}

// Linear blend: t = 0 gives a and t = 1 gives b, for each channel on its own.
rgb_colour mix(const rgb_colour& a, const rgb_colour& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Channels may leave 0–255, from shading above 1 or from grain. Clamping first keeps the cast in
// range; the cast then truncates, so 254.9 becomes 254.
std::uint8_t to_byte(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); }

// One picture's look: a sky over a textured land, a few soft discs, grain.
struct bench_scene {
  // The per-picture key for every noise and grain lookup. It is the picture number times 7919.
  std::uint32_t seed;
  rgb_colour sky_top, sky_low, land_a, land_b;
  // A fraction of the height, from 0.35 to 0.55, set in the constructor.
  double horizon;
  // A soft blob blended over the scene. x, y and radius are fractions of the picture's width and
  // height.
  struct disc {
    double x, y, radius;
    rgb_colour colour;
  } discs[6];
  // The full spread of per-pixel grain in 0–255 units. A grain of 14 gives offsets within ±7.
  double grain;

  // The base hue is number × 24°. Each colour is a hue offset from it, pulled toward a fixed tone.
  // Discs land at x in [0, 1] and y in [0, 0.8], with radius 0.04–0.14, all from hashes of the
  // seed.
  bench_scene(int number, double grain_amount) : seed(static_cast<std::uint32_t>(number) * 7919u), grain(grain_amount) {
    double h = number * 360.0 / kCount;
    sky_top = mix(hue(h + 200), {0.2, 0.3, 0.6}, 0.5);
    sky_low = mix(hue(h + 30), {1, 1, 1}, 0.6);
    land_a = mix(hue(h + 90), {0.2, 0.15, 0.1}, 0.5);
    land_b = mix(hue(h + 150), {0.6, 0.5, 0.3}, 0.4);
    horizon = 0.35 + 0.2 * unit(hash3(seed, 1, 2));
    for (int i = 0; i < 6; ++i)
      discs[i] = {unit(hash3(seed, i, 3)), unit(hash3(seed, i, 4)) * 0.8,
                  0.04 + 0.1 * unit(hash3(seed, i, 5)), mix(hue(h + 60 * i), {1, 1, 1}, 0.3)};
  }

  // The colour at (u, v) in [0, 1]², with grain for pixel (px, py), 0–255.
  rgb_colour at(double u, double v, std::uint32_t px, std::uint32_t py, std::uint32_t frame = 0) const {
    // The skyline is a one-dimensional curve, since v is fixed at 0.5 in the noise. It moves the
    // horizon by at most ±0.06.
    double ridge = horizon + 0.12 * (fractal(u * 3, 0.5, seed + 7) - 0.5);
    rgb_colour colour;
    if (v < ridge) {
      // frame × 0.05 drifts the clouds sideways from one GIF frame to the next. Only cloud values
      // above 0.55 whiten the sky, by at most 0.45 × 1.5 = 0.675.
      double cloud = fractal(u * 4 + frame * 0.05, v * 8, seed + 11);
      colour = mix(mix(sky_top, sky_low, v / ridge), {1, 1, 1}, std::max(0.0, cloud - 0.55) * 1.5);
    } else {
      double t = fractal(u * 6, v * 10, seed + 23);
      double fine = fractal(u * 60, v * 45, seed + 31);
      colour = mix(land_a, land_b, t);
      // Fine texture gives 0.7–1.2, and depth below the ridge adds up to 0.3. Shade can therefore
      // exceed 1, which to_byte clamps.
      double shade = 0.7 + 0.5 * fine + 0.3 * (v - ridge);
      colour = {colour.r * shade, colour.g * shade, colour.b * shade};
    }
    for (const disc& d : discs) {
      // r is the distance in disc radii. At r ≤ 0.2 the clamp gives 1, and the weight is 0.5 ×
      // smooth(1 / 1.2) ≈ 0.463. The weight falls to 0 at r = 1.2. Each frame moves every disc
      // right by 0.01.
      double dx = u - d.x - frame * 0.01, dy = v - d.y;
      double r = std::sqrt(dx * dx + dy * dy) / d.radius;
      if (r < 1.2) colour = mix(colour, d.colour, 0.5 * smooth(std::clamp(1.2 - r, 0.0, 1.0) / 1.2));
    }
    // The grain is centred on zero and hashed per pixel and per frame. It is scaled 0.9 and 1.1 on
    // green and blue so it is faintly coloured.
    double g = (unit(hash3(px, py, seed + frame)) - 0.5) * grain;
    return {colour.r * 255 + g, colour.g * 255 + g * 0.9, colour.b * 255 + g * 1.1};
  }
};

// A folder that already exists counts as made, so a rerun writes into the same folders.
bool make_folder(const std::string& path) {
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// The row callback fills width × 3 bytes of RGB. u and v run over [0, 1) from the pixel's column
// and row.
bool write_jpeg(const std::string& path, int width, int height, const bench_scene& scene, int quality) {
  return write_jpeg_file(path, width, height, quality, [&](int y, std::uint8_t* row) {
    for (int x = 0; x < width; ++x) {
      rgb_colour c = scene.at(static_cast<double>(x) / width, static_cast<double>(y) / height, x, y);
      row[x * 3] = to_byte(c.r);
      row[x * 3 + 1] = to_byte(c.g);
      row[x * 3 + 2] = to_byte(c.b);
    }
  });
}

// Opaque in the middle, fading to clear at a ragged edge.
bool write_png_alpha(const std::string& path, int size, const bench_scene& scene) {
  // The alpha edge sits 0.42–0.50 from the centre, made ragged by noise. Alpha fades over 1/12 of
  // the side: at the centre (edge − 0) × 12 ≥ 5 clamps to 1, and at the edge itself it is 0.
  return write_png_file(path, size, size, true, -1, [&](int y, std::uint8_t* row) {
    for (int x = 0; x < size; ++x) {
      double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
      rgb_colour c = scene.at(u, v, x, y);
      double dx = u - 0.5, dy = v - 0.5;
      double edge = 0.42 + 0.08 * fractal(u * 5, v * 5, scene.seed + 41);
      double alpha = std::clamp((edge - std::sqrt(dx * dx + dy * dy)) * 12, 0.0, 1.0);
      row[x * 4] = to_byte(c.r);
      row[x * 4 + 1] = to_byte(c.g);
      row[x * 4 + 2] = to_byte(c.b);
      row[x * 4 + 3] = to_byte(alpha * 255);
    }
  });
}

// A 6 x 7 x 6 colour cube; pixels reach it through ordered dithering.
std::vector<GifColorType> cube_palette() {
  // 6 × 7 × 6 = 252 entries at index (r × 7 + g) × 6 + b; the last 4 of the 256 stay black. Red
  // and blue step by 51. Green steps by 255 / 6 in integers, so g = 1 gives 42 and g = 6 gives
  // 255.
  std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 7; ++g)
      for (int b = 0; b < 6; ++b)
        colours[(r * 7 + g) * 6 + b] = {static_cast<GifByteType>(r * 51), static_cast<GifByteType>(g * 255 / 6),
                                        static_cast<GifByteType>(b * 51)};
  return colours;
}

GifByteType cube_index(const rgb_colour& c, int x, int y) {
  // A 4 × 4 ordered-dither threshold, d, in about [−0.47, 0.47]. It shifts the rounding of each
  // channel so neighbouring pixels round to different levels.
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  double d = (bayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
  auto level = [d](double v, int steps) {
    return std::clamp(static_cast<int>(std::floor(v / 255.0 * (steps - 1) + 0.5 + d)), 0, steps - 1);
  };
  // The same index formula as cube_palette, so each index names the palette entry of those levels.
  return static_cast<GifByteType>((level(c.r, 6) * 7 + level(c.g, 7)) * 6 + level(c.b, 6));
}

// Each step is chained through ok, so the first failure skips the later writes. The palette is
// still freed and the file still closed.
bool write_gif(const std::string& path, int size, const bench_scene& scene, int frames) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) return false;
  std::vector<GifColorType> colours = cube_palette();
  ColorMapObject* palette = GifMakeMapObject(256, colours.data());
  bool ok = palette && EGifPutScreenDesc(gif, size, size, 8, 0, palette) == GIF_OK;
  // NETSCAPE2.0: loop for ever.
  static const GifByteType loop[3] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
       EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  std::vector<GifByteType> line(size);
  for (int frame = 0; ok && frame < frames; ++frame) {
    // A delay of 10 in GIF hundredths of a second gives 100 ms per frame. Each frame covers the
    // whole screen.
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, 10, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, size, size, false, nullptr) == GIF_OK;
    // Passing the frame moves the clouds and discs and changes the grain, so the frames differ.
    for (int y = 0; ok && y < size; ++y) {
      for (int x = 0; x < size; ++x)
        line[x] = cube_index(scene.at(static_cast<double>(x) / size, static_cast<double>(y) / size, x, y,
                                      static_cast<std::uint32_t>(frame)),
                             x, y);
      ok = EGifPutLine(gif, line.data(), size) == GIF_OK;
    }
  }
  if (palette) GifFreeMapObject(palette);
  // Success needs both a clean close and every write having succeeded.
  return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

// One output folder: write makes the picture with the given number, 1 to 15, at the given path.
struct picture_set {
  const char* folder;
  bool (*write)(const std::string& path, int number);
  const char* extension;
};

// Offsets of 0, 40, 80 and 120 on the number give each folder its own scenes. For example,
// 4000x3000/1.jpg is scene 41.
const picture_set kSets[] = {
    {"jpeg-1280x960", [](const std::string& p, int n) { return write_jpeg(p, 1280, 960, bench_scene(n, 14), 88); }, ".jpg"},
    {"jpeg-4000x3000", [](const std::string& p, int n) { return write_jpeg(p, 4000, 3000, bench_scene(n + 40, 14), 88); },
     ".jpg"},
    {"gif-480x480", [](const std::string& p, int n) { return write_gif(p, 480, bench_scene(n + 80, 10), 8); }, ".gif"},
    {"png-alpha-800x800", [](const std::string& p, int n) { return write_png_alpha(p, 800, bench_scene(n + 120, 10)); },
     ".png"},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bench_pictures OUTPUT_FOLDER\n");
    return 2;
  }
  std::string out = argv[1];
  // The marker is removed before any writing and created only after the last file. A run that
  // stops part way therefore leaves no marker.
  std::remove((out + "/complete").c_str());
  if (!make_folder(out)) {
    std::fprintf(stderr, "make_bench_pictures: cannot make %s\n", out.c_str());
    return 1;
  }
  for (const picture_set& set : kSets) {
    std::string folder = out + "/" + set.folder;
    if (!make_folder(folder)) {
      std::fprintf(stderr, "make_bench_pictures: cannot make %s\n", folder.c_str());
      return 1;
    }
    for (int n = 1; n <= kCount; ++n) {
      std::string path = folder + "/" + std::to_string(n) + set.extension;
      if (!set.write(path, n)) {
        std::fprintf(stderr, "make_bench_pictures: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  // An empty file serves as the marker. The exit code is 0 only if it was created and closed.
  FILE* done = std::fopen((out + "/complete").c_str(), "w");
  return done && std::fclose(done) == 0 ? 0 : 1;
}
