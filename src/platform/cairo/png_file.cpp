#include "platform/cairo/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <thread>

namespace velmora {

namespace {

// Enough bands to keep a few cores busy; more would only cost flush markers.
constexpr int kBands = 8;

void put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, size_t size) {
  put32(out, static_cast<uint32_t>(size));
  size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + size));
  put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

struct PngEncoder::Band {
  const PngPixels* pixels = nullptr;
  int firstRow = 0, endRow = 0;
  bool last = false;
  std::vector<unsigned char> filtered;
  std::vector<unsigned char> packed;
  uLong adler = 1;
  bool ok = false;
};

// Each row: filter type 1 (each byte less the one of the pixel on its left), then R G B from
// the native-endian 0xAARRGGBB words. Flat runs become zeros, which run-length matching packs.
namespace {

using Band = PngEncoder::Band;

void filter(Band& b) {
  // Locals, so that the writes through `out` (which may alias anything) do not reload them.
  const int w = b.pixels->width;
  const size_t stride = static_cast<size_t>(b.pixels->stride);
  const unsigned char* pixels = b.pixels->bytes.data();
  const size_t rowBytes = 1 + 3 * static_cast<size_t>(w);
  b.filtered.resize(rowBytes * static_cast<size_t>(b.endRow - b.firstRow));
  unsigned char* out = b.filtered.data();
  for (int y = b.firstRow; y < b.endRow; ++y) {
    *out++ = 1;
    const unsigned char* row = pixels + static_cast<size_t>(y) * stride;
    uint32_t left = 0;
    for (int x = 0; x < w; ++x) {
      uint32_t px;
      std::memcpy(&px, row + 4 * x, 4);
      *out++ = static_cast<unsigned char>((px >> 16) - (left >> 16));
      *out++ = static_cast<unsigned char>((px >> 8) - (left >> 8));
      *out++ = static_cast<unsigned char>(px - left);
      left = px;
    }
  }
}

// A raw deflate stream of its own: the last band ends the stream, the others end on a byte
// boundary with an empty stored block, so that the next band's blocks simply follow.
void pack(Band& b) {
  filter(b);
  b.adler = adler32(1, b.filtered.data(), static_cast<uInt>(b.filtered.size()));
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
  b.packed.resize(deflateBound(&z, static_cast<uLong>(b.filtered.size())) + 16);
  z.next_in = b.filtered.data();
  z.avail_in = static_cast<uInt>(b.filtered.size());
  z.next_out = b.packed.data();
  z.avail_out = static_cast<uInt>(b.packed.size());
  int status = deflate(&z, b.last ? Z_FINISH : Z_SYNC_FLUSH);
  b.packed.resize(z.total_out);
  deflateEnd(&z);
  b.ok = b.last ? status == Z_STREAM_END : status == Z_OK && z.avail_in == 0;
}

}  // namespace

bool takePixels(cairo_surface_t* surface, PngPixels& pixels) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data || w <= 0 || h <= 0 || stride < 4 * w) return false;
  pixels.width = w, pixels.height = h, pixels.stride = stride;
  pixels.bytes.assign(data, data + static_cast<size_t>(stride) * static_cast<size_t>(h));
  return true;
}

PngEncoder::PngEncoder(int threads) : threads_(threads) {}
PngEncoder::~PngEncoder() = default;

std::vector<unsigned char> PngEncoder::encode(const PngPixels& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0 || pixels.stride < 4 * pixels.width) return {};
  if (pixels.bytes.size() < static_cast<size_t>(pixels.stride) * static_cast<size_t>(pixels.height))
    return {};
  const int bandCount = std::min(kBands, pixels.height);
  std::vector<Band>& bands = bands_;
  bands.resize(static_cast<size_t>(bandCount));
  for (int i = 0; i < bandCount; ++i) {
    Band& b = bands[static_cast<size_t>(i)];
    b.pixels = &pixels;
    b.firstRow = pixels.height * i / bandCount;
    b.endRow = pixels.height * (i + 1) / bandCount;
    b.last = i == bandCount - 1;
    b.ok = false;
  }
  // This thread packs bands too; helpers take every n-th band.
  const int n = std::clamp(threads_, 1, bandCount);
  std::vector<std::thread> helpers;
  for (int t = 1; t < n; ++t) {
    helpers.emplace_back([&bands, t, n] {
      for (size_t i = static_cast<size_t>(t); i < bands.size(); i += static_cast<size_t>(n)) pack(bands[i]);
    });
  }
  for (size_t i = 0; i < bands.size(); i += static_cast<size_t>(n)) pack(bands[i]);
  for (auto& h : helpers) h.join();

  std::vector<unsigned char> stream = {0x78, 0x01};  // deflate, 32 KiB window, fastest level
  uLong adler = 1;
  for (const Band& b : bands) {
    if (!b.ok) return {};
    stream.insert(stream.end(), b.packed.begin(), b.packed.end());
    adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.filtered.size()));
  }
  put32(stream, static_cast<uint32_t>(adler));

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  file.reserve(stream.size() + 64);
  std::vector<unsigned char> header;
  put32(header, static_cast<uint32_t>(pixels.width));
  put32(header, static_cast<uint32_t>(pixels.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace
  chunk(file, "IHDR", header.data(), header.size());
  chunk(file, "IDAT", stream.data(), stream.size());
  chunk(file, "IEND", nullptr, 0);
  return file;
}

std::vector<unsigned char> encodePng(const PngPixels& pixels, int threads) {
  return PngEncoder(threads).encode(pixels);
}

bool writeWholeFile(const std::vector<unsigned char>& bytes, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

bool writeOpaquePng(cairo_surface_t* surface, const std::string& path) {
  PngPixels pixels;
  if (!takePixels(surface, pixels)) return false;
  std::vector<unsigned char> bytes = encodePng(pixels, 1);
  return !bytes.empty() && writeWholeFile(bytes, path);
}

}  // namespace velmora
