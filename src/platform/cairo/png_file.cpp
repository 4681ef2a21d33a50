#include "platform/cairo/png_file.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace velmora {

namespace {

void put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(std::ofstream& file, const char type[4], const unsigned char* data, size_t size) {
  std::vector<unsigned char> head;
  put32(head, static_cast<uint32_t>(size));
  head.insert(head.end(), type, type + 4);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::vector<unsigned char> tail;
  put32(tail, static_cast<uint32_t>(crc));
  file.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  file.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
}

}  // namespace

bool writeOpaquePng(cairo_surface_t* surface, const std::string& path) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  if (!pixels || w <= 0 || h <= 0) return false;

  // Each row: filter type 1 (each byte less the one of the pixel on its left), then R G B from
  // the native-endian 0xAARRGGBB words. Flat runs become zeros, which run-length matching packs.
  const size_t rowBytes = 1 + 3 * static_cast<size_t>(w);
  std::vector<unsigned char> raw(rowBytes * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    unsigned char* out = &raw[rowBytes * static_cast<size_t>(y)];
    *out++ = 1;
    const unsigned char* row = pixels + static_cast<ptrdiff_t>(y) * stride;
    uint32_t left = 0;
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      std::memcpy(&p, row + 4 * x, 4);
      *out++ = static_cast<unsigned char>((p >> 16) - (left >> 16));
      *out++ = static_cast<unsigned char>((p >> 8) - (left >> 8));
      *out++ = static_cast<unsigned char>(p - left);
      left = p;
    }
  }

  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
  std::vector<unsigned char> packed(deflateBound(&z, static_cast<uLong>(raw.size())));
  z.next_in = raw.data();
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  int status = deflate(&z, Z_FINISH);
  size_t packedSize = z.total_out;
  deflateEnd(&z);
  if (status != Z_STREAM_END) return false;

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  file.write(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
  std::vector<unsigned char> header;
  put32(header, static_cast<uint32_t>(w));
  put32(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace
  chunk(file, "IHDR", header.data(), header.size());
  chunk(file, "IDAT", packed.data(), packedSize);
  chunk(file, "IEND", nullptr, 0);
  return static_cast<bool>(file.flush());
}

}  // namespace velmora
