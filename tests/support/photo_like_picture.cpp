/*
 * Draws a photo-like BGRA picture from a seed: a sky above a noisy ridge line, textured ground
 * below it, four soft bright discs, per-pixel grain, and optionally an alpha that fades outside a
 * ragged circle. hash3 gives integer noise, unit scales it to [0,1], value_noise interpolates it
 * between lattice points, and fractal sums four octaves of that. The same size and seed always
 * give the same bytes.
 */
#include "tests/support/photo_like_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ z * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// The low 24 bits scaled to [0,1]: 0 gives 0.0, 0xFFFFFF gives 1.0.
double unit(std::uint32_t h) { return (h & 0xFFFFFF) / 16777215.0; }

// A cubic with zero slope at 0 and 1; 0.5 stays 0.5.
double smooth(double t) { return t * t * (3 - 2 * t); }

double value_noise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  // Going through int64 lets a negative floor wrap to a consistent unsigned lattice coordinate.
  const auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(fx));
  const auto iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(fy));
  // For x = 2.25, ix is 2 and tx is smooth(0.25) = 0.15625.
  const double tx = smooth(x - fx), ty = smooth(y - fy);
  const double a = unit(hash3(ix, iy, seed)), b = unit(hash3(ix + 1, iy, seed));
  const double c = unit(hash3(ix, iy + 1, seed)), d = unit(hash3(ix + 1, iy + 1, seed));
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double fractal(double x, double y, std::uint32_t seed) {
  // Amplitudes 0.5, 0.25, 0.125, 0.0625 sum to 0.9375; dividing by it keeps the result in [0,1].
  double sum = 0, amplitude = 0.5, weight = 0;
  for (int octave = 0; octave < 4; ++octave) {
    sum += amplitude * value_noise(x, y, seed + octave * 101);
    weight += amplitude;
    x *= 2.03;
    y *= 2.03;
    amplitude *= 0.5;
  }
  return sum / weight;
}

// Clamped then truncated: 300 gives 255, -5 gives 0, 12.9 gives 12.
std::uint8_t to_byte(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); }

}  // namespace

bgra_picture photo_like_picture(std::uint32_t width, std::uint32_t height, std::uint32_t seed,
                                bool soft_alpha) {
  bgra_picture picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
  const double tint = unit(hash3(seed, 0, 1));
  // The horizon lies between 0.35 and 0.55 of the height.
  const double horizon = 0.35 + 0.2 * unit(hash3(seed, 1, 2));
  double disc[4][3];
  // Disc centres span the full width and the top 0.8 of the height, with radii 0.05 to 0.15.
  for (int i = 0; i < 4; ++i)
    disc[i][0] = unit(hash3(seed, i, 3)), disc[i][1] = unit(hash3(seed, i, 4)) * 0.8,
    disc[i][2] = 0.05 + 0.1 * unit(hash3(seed, i, 5));
  std::uint8_t* at = picture.pixels.data();
  for (std::uint32_t y = 0; y < height; ++y) {
    const double v = (y + 0.5) / height;
    for (std::uint32_t x = 0; x < width; ++x, at += 4) {
      const double u = (x + 0.5) / width;
      double r, g, b;
      const double ridge = horizon + 0.1 * (fractal(u * 3, 0.5, seed + 7) - 0.5);
      if (v < ridge) {
        const double cloud = std::max(0.0, fractal(u * 4, v * 8, seed + 11) - 0.5) * 2;
        r = 90 + 100 * v + 150 * cloud * tint;
        g = 120 + 80 * v + 130 * cloud;
        b = 200 - 40 * v + 50 * cloud;
      } else {
        const double t = fractal(u * 6, v * 10, seed + 23), fine = fractal(u * 60, v * 45, seed + 31);
        const double shade = 0.6 + 0.6 * fine;
        r = (80 + 90 * t + 60 * tint) * shade;
        g = (90 + 70 * t) * shade;
        b = (40 + 50 * t - 30 * tint) * shade;
      }
      for (const auto& d : disc) {
        const double dx = u - d[0], dy = v - d[1], k = std::sqrt(dx * dx + dy * dy) / d[2];
        // Within 1.2 radii the pixel moves toward the disc colour; within 0.2 radii the weight is
        // flat at 0.5 × smooth(1/1.2) ≈ 0.46.
        if (k < 1.2) {
          const double w = 0.5 * smooth(std::clamp(1.2 - k, 0.0, 1.0) / 1.2);
          r += (240 - r) * w, g += (200 * tint - g) * w, b += (120 - b) * w;
        }
      }
      // Grain spans ±7 and is scaled a little differently per channel.
      const double grain = (unit(hash3(x, y, seed)) - 0.5) * 14;
      at[0] = to_byte(b + grain * 1.1);
      at[1] = to_byte(g + grain * 0.9);
      at[2] = to_byte(r + grain);
      double alpha = 1.0;
      if (soft_alpha) {
        const double dx = u - 0.5, dy = v - 0.5;
        const double edge = 0.42 + 0.08 * fractal(u * 5, v * 5, seed + 41);
        // The alpha ramps from 1 to 0 over 1/12 of the picture inside the edge radius of 0.42 to
        // 0.50: the centre is opaque, the corners clear.
        alpha = std::clamp((edge - std::sqrt(dx * dx + dy * dy)) * 12, 0.0, 1.0);
      }
      // Adding 0.5 rounds, so an alpha of 1.0 gives 255.
      at[3] = to_byte(alpha * 255 + 0.5);
    }
  }
  return picture;
}
