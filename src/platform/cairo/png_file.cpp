/*
 * Turns 32-bit pixels into an RGB PNG using a few reusable picture buffers that circulate between
 * two queues. take() removes a buffer from free_, filters the pixels into it and queues it on
 * taken_; pack() deflates the front one's bands, joins them, hands the buffer back and wraps the
 * stream in PNG chunks. The mutex guards the queues alone: a buffer's contents belong to the step
 * working on it. Background preparation resizes these same buffers, so take() waits for it first.
 */
#include "platform/cairo/png_file.h"

#include <zlib.h>

#include "platform/cairo/adler32_sum.h"
#include "platform/cairo/deflate_rows.h"
#include "platform/cairo/fresh_pages.h"
#include "platform/cairo/rgb_row_filter.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace velmora {

namespace {

// Enough bands to keep a few cores busy; more would only cost flush markers.
constexpr int kBands = 8;
// Pictures taken and not yet packed: one being packed while the next is taken.
constexpr int kPictures = 2;

// Most significant byte first, as PNG and zlib want: 258 becomes 0, 0, 1, 2.
void put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, size_t size) {
  put32(out, static_cast<uint32_t>(size));
  // The CRC covers the type and the data but not the length, so it starts here.
  size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + size));
  put32(out, static_cast<uint32_t>(crc));
}

// A picture of fewer than kBands rows gets one band per row, so no band is empty. The height must
// be at least 1, since bandStart() divides by this.
int bandCount(int height) { return std::min(kBands, height); }
// i may equal the band count, which gives the height, the end of the last band. Height 10 gives
// starts 0, 1, 2, 3, 5, 6, 7, 8 and the end 10.
int bandStart(int height, int i) { return height * i / bandCount(height); }
size_t rowBytes(int width) { return 1 + 3 * static_cast<size_t>(width); }

bool usable(const PixelView& p) { return p.data && p.width > 0 && p.height > 0 && p.stride >= 4 * p.width; }

// A band's filtered rows. Not cleared when made (every byte is written before it is read), its
// pages only taken (see fresh_pages.h), so that they are there for the first picture without the
// cost of writing them all twice.
struct FilteredRows {
  std::unique_ptr<unsigned char[]> bytes;
  size_t capacity = 0, size = 0;

  // Growing drops the old contents; a smaller size keeps the allocation for later pictures.
  void resize(size_t n) {
    if (n > capacity) {
      bytes.reset(new unsigned char[n]), capacity = n;
      takePages(bytes.get(), n);
    }
    size = n;
  }
  unsigned char* data() const { return bytes.get(); }
};

}  // namespace

// A picture taken: its filtered rows, band by band.
struct PngEncoder::Picture {
  int width = 0, height = 0;
  std::vector<FilteredRows> filtered = std::vector<FilteredRows>(kBands);
};

// A band's part of the deflate stream (see deflate_rows.h) and what it checksums to.
struct PngEncoder::Band {
  std::unique_ptr<unsigned char[]> out;  // not cleared: only what is written is touched
  size_t capacity = 0, size = 0;
  uLong adler = 1;

  void reserve(size_t input) {
    size_t need = deflateRowsBound(input);
    if (need > capacity) out.reset(new unsigned char[need]), capacity = need;
  }
  // The checksum is of the filtered rows before deflating, as zlib defines it. `last` is true for
  // the band that ends the whole stream.
  void pack(const FilteredRows& in, size_t rowBytes, bool last) {
    adler = adler32Sum(1, in.data(), in.size);
    reserve(in.size);
    size = deflateRows(in.data(), in.size, rowBytes, last, out.get());
  }
};

namespace {

// Each row: its filter type, then its filtered R G B.
void filter(const PixelView& p, int firstRow, int endRow, FilteredRows& filtered) {
  const size_t bytes = rowBytes(p.width);
  filtered.resize(bytes * static_cast<size_t>(endRow - firstRow));
  for (int y = firstRow; y < endRow; ++y) {
    unsigned char* out = filtered.data() + bytes * static_cast<size_t>(y - firstRow);
    // PNG filter type 1, Sub: each byte is stored less the same channel of the pixel to its left.
    out[0] = 1;
    filterRgbRow(p.data + static_cast<size_t>(y) * static_cast<size_t>(p.stride), p.width, out + 1);
  }
}

}  // namespace

PixelView pixelsOf(cairo_surface_t* surface) {
  // Cairo may hold drawing back, so it must be flushed before the pixels are read directly.
  cairo_surface_flush(surface);
  PixelView p;
  p.data = cairo_image_surface_get_data(surface);
  p.width = cairo_image_surface_get_width(surface), p.height = cairo_image_surface_get_height(surface);
  p.stride = cairo_image_surface_get_stride(surface);
  if (!usable(p)) p.data = nullptr;
  return p;
}

PngEncoder::PngEncoder(WorkerPool& pool) : pool_(pool), bands_(kBands) {
  for (int i = 0; i < kPictures; ++i) {
    pictures_.push_back(std::make_unique<Picture>());
    free_.push_back(pictures_.back().get());
  }
}

PngEncoder::~PngEncoder() {
  // The background job uses this object's buffers, so it must end before they are destroyed.
  if (prepared_) pool_.wait(prepared_);
}

void PngEncoder::prepareBand(int i, int width, int height) {
  // The job runs for kBands whatever the height, so a short picture leaves the later indices
  // nothing to do.
  if (i >= bandCount(height)) return;
  size_t input = rowBytes(width) * static_cast<size_t>(bandStart(height, i + 1) - bandStart(height, i));
  for (auto& picture : pictures_) picture->filtered[static_cast<size_t>(i)].resize(input);
  bands_[static_cast<size_t>(i)].reserve(input);
}

// Resizes the buffers of every picture, so call it only while none is waiting to be packed.
void PngEncoder::prepare(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (prepared_) pool_.wait(prepared_);
  prepared_ = pool_.start(kBands, [this, width, height](int i) { prepareBand(i, width, height); });
}

bool PngEncoder::take(const PixelView& pixels) {
  if (!usable(pixels)) return false;
  if (prepared_) pool_.wait(prepared_);
  Picture* picture;
  {
    std::unique_lock lock(mutex_);
    // Only pack() refills free_, so a thread that does both steps must pack before a third take().
    freed_.wait(lock, [this] { return !free_.empty(); });
    picture = free_.front();
    free_.pop_front();
  }
  picture->width = pixels.width, picture->height = pixels.height;
  const int h = pixels.height;
  // Runs without the lock: the picture is in neither queue now, so pack() can go on with another.
  pool_.run(
      bandCount(h),
      [&](int i) {
        filter(pixels, bandStart(h, i), bandStart(h, i + 1), picture->filtered[static_cast<size_t>(i)]);
      },
      /*urgent=*/true);
  std::lock_guard lock(mutex_);
  // Queued only once all its bands are filtered, since pack() may start on it at once.
  taken_.push_back(picture);
  return true;
}

std::vector<unsigned char> PngEncoder::pack() {
  Picture* picture;
  {
    std::lock_guard lock(mutex_);
    if (taken_.empty()) return {};
    // Stays at the front while it is packed, which is why two pack() calls must not overlap.
    picture = taken_.front();
  }
  const int n = bandCount(picture->height);
  pool_.run(n, [&](int i) {
    bands_[static_cast<size_t>(i)].pack(picture->filtered[static_cast<size_t>(i)], rowBytes(picture->width),
                                        i == n - 1);
  });

  std::vector<unsigned char> stream = {0x78, 0x01};  // deflate, 32 KiB window, fastest level
  uLong adler = 1;
  for (int i = 0; i < n; ++i) {
    const Band& b = bands_[static_cast<size_t>(i)];
    stream.insert(stream.end(), b.out.get(), b.out.get() + b.size);
    // Joins the checksums as if the rows had been summed in one go; this needs the bands in order
    // and each one's length before deflating.
    adler =
        adler32_combine(adler, b.adler, static_cast<z_off_t>(picture->filtered[static_cast<size_t>(i)].size));
  }
  // Copied out first: once the buffer is free, take() may write another picture's size into it.
  const int width = picture->width, height = picture->height;
  {
    std::lock_guard lock(mutex_);
    taken_.pop_front();
    free_.push_back(picture);
  }
  freed_.notify_one();
  put32(stream, static_cast<uint32_t>(adler));

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Signature 8, three chunks of 12 around their data and a header of 13 add 57 bytes to the
  // stream, so 64 spares regrowing.
  file.reserve(stream.size() + 64);
  std::vector<unsigned char> header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace
  chunk(file, "IHDR", header.data(), header.size());
  chunk(file, "IDAT", stream.data(), stream.size());
  chunk(file, "IEND", nullptr, 0);
  return file;
}

std::vector<unsigned char> PngEncoder::encode(const PixelView& pixels) {
  if (!take(pixels)) return {};
  return pack();
}

std::vector<unsigned char> encodePng(const PixelView& pixels, int threads) {
  // The calling thread counts as one: 4 asks for 3 helpers, and 1 or less for none.
  WorkerPool pool(std::max(threads, 1) - 1);
  return PngEncoder(pool).encode(pixels);
}

bool writeWholeFile(const std::vector<unsigned char>& bytes, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushed here so that a failure to write out buffered bytes is reported; the destructor would
  // lose it.
  return static_cast<bool>(file.flush());
}

bool writeOpaquePng(cairo_surface_t* surface, const std::string& path) {
  std::vector<unsigned char> bytes = encodePng(pixelsOf(surface), 1);
  // With no bytes the path is never opened, so a file already there is not truncated.
  return !bytes.empty() && writeWholeFile(bytes, path);
}

}  // namespace velmora
