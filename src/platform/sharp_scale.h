// Scaling the picture by any zoom so that it stays sharp and even: enlarged
// by the largest whole number with square pixels, then to the size asked by
// linear filtering between those squares ("sharp bilinear"). Every stroke of
// every letter keeps its width to within a pixel, where plain nearest-pixel
// scaling at a zoom such as 1.6 draws some columns twice and others once.
// Shared by the window backend (its full screen) and its tests.
#pragma once
#include <cstdint>
#include <vector>

// One axis: for each output pixel the two source pixels it lies between and
// the weight of the second, in 256ths.
struct SharpAxis {
  std::vector<int> first;
  std::vector<int> second;
  std::vector<int> weight;
};

inline SharpAxis SharpAxisFor(int source, int output) {
  SharpAxis a;
  if (source <= 0 || output <= 0) return a;
  const int whole = output / source > 1 ? output / source : 1;
  const long long enlarged = static_cast<long long>(source) * whole;
  a.first.resize(output);
  a.second.resize(output);
  a.weight.resize(output);
  for (int i = 0; i < output; ++i) {
    // The output pixel's centre in the enlarged picture, in 256ths of a pixel,
    // less half a pixel: the position between two enlarged pixels' centres.
    long long at = ((2LL * i + 1) * enlarged * 256) / (2LL * output) - 128;
    if (at < 0) at = 0;
    long long cell = at / 256;
    int w = static_cast<int>(at % 256);
    long long next = cell + 1 < enlarged ? cell + 1 : cell;
    a.first[i] = static_cast<int>(cell / whole);
    a.second[i] = static_cast<int>(next / whole);
    a.weight[i] = a.first[i] == a.second[i] ? 0 : w;
  }
  return a;
}

// Scales width x height pixels of 0x00RRGGBB (rows lineRepeat times each) to
// outputWidth x outputHeight into out.
inline void SharpScale(const std::vector<uint32_t>& pixels, int width, int height, int lineRepeat, int outputWidth,
                       int outputHeight, std::vector<uint32_t>& out) {
  out.assign(static_cast<size_t>(outputWidth > 0 ? outputWidth : 0) * (outputHeight > 0 ? outputHeight : 0), 0);
  if (width <= 0 || height <= 0 || lineRepeat <= 0 || pixels.size() < static_cast<size_t>(width) * height) return;
  const SharpAxis across = SharpAxisFor(width, outputWidth);
  const SharpAxis down = SharpAxisFor(height * lineRepeat, outputHeight);
  auto mix = [](uint32_t a, uint32_t b, int w) {
    if (w == 0 || a == b) return a;
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
      result |= static_cast<uint32_t>((ca * (256 - w) + cb * w + 128) >> 8) << shift;
    }
    return result;
  };
  for (int y = 0; y < outputHeight; ++y) {
    const uint32_t* top = &pixels[static_cast<size_t>(down.first[y] / lineRepeat) * width];
    const uint32_t* bottom = &pixels[static_cast<size_t>(down.second[y] / lineRepeat) * width];
    uint32_t* row = &out[static_cast<size_t>(y) * outputWidth];
    for (int x = 0; x < outputWidth; ++x) {
      uint32_t t = mix(top[across.first[x]], top[across.second[x]], across.weight[x]);
      uint32_t b = mix(bottom[across.first[x]], bottom[across.second[x]], across.weight[x]);
      row[x] = mix(t, b, down.weight[y]);
    }
  }
}
